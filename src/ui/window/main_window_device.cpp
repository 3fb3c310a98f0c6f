// The device workflows and commands as the window's slots: each hands its request to
// the workflows part and does what only the window can (undo steps, differences, the
// start timer).

#include "ui/window/main_window.h"

#include "files/config_file.h"
#include "ui/pages/device/device_panel.h"
#include "ui/pages/outputs/clock_panel.h"
#include "ui/window/image_steps.h"
#include "ui/window/page_area.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

namespace zel {

namespace {
// The question is translated only when the box is built in askFactoryConfig, so the context
// "MainWindowDevice" must match there for a translation to be found.
const char* const kFactoryConfigQuestion =
    QT_TRANSLATE_NOOP("MainWindowDevice", "Восстановить заводскую конфигурацию контроллера? Текущая конфигурация контроллера будет стёрта.");
} // namespace

// Forwards the step to the workflows part and returns its integer result unchanged.
int TForm1::runLinkStep(BytePort& port, const LinkRequest& request, const LinkCallbacks& callbacks)
{
    return workflows_->runLinkStep(port, request, callbacks);
}

QLabel* TForm1::actionLabel() const
{
    // These accessors look the widget up by object name on page 0's panel at each call, so they
    // return null if no child has that name.
    return panelOfPage(0)->findChild<QLabel*>(QStringLiteral("ActionName"));
}

QProgressBar* TForm1::transferProgress() const
{
    return panelOfPage(0)->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
}

QCheckBox* TForm1::clearSaveAreaBox() const
{
    return panelOfPage(0)->findChild<QCheckBox*>(QStringLiteral("CheckBoxClearSaveArea"));
}

QString TForm1::hiddenReportText() const
{
    return workflows_->hiddenReportText();
}

void TForm1::reportAction(const QString& text, ReportColour colour)
{
    workflows_->reportAction(text, colour);
}

void TForm1::ShowIdentity(const IdentityTexts& identity)
{
    workflows_->showIdentity(identity);
}

void TForm1::setDeviceActionsEnabled(bool on)
{
    if (on)
        EnableDeviceActions();
    else
        DisableDeviceActions();
}

void TForm1::awaitRestart()
{
    // Timer2 fires after 3000 ms. Calling start() on a running QTimer restarts the count, so a
    // second request pushes the wait out again.
    Timer2->setInterval(3000);
    Timer2->start();
}

void TForm1::noteAreaTransfer(const LinkRequest& request, int result)
{
    // Without the undo steps part the transfer is not noted at all.
    if (steps_)
        steps_->noteAreaTransfer(request, result);
}

void TForm1::ReadConfExecute()
{
    // The scope makes the read one undo step. It closes when `step` leaves scope at the end of the
    // function, after the status text and baseline below have been set.
    ImageStepScope step(*this, QCoreApplication::translate("MainWindowDevice", "Считать конфигурацию"));
    // On an invalid configuration, the first status field shows the default configuration file
    // name, and area 1 becomes the baseline that the modified marks compare against.
    if (workflows_->read().outcome == SequenceOutcome::InvalidConfiguration) {
        setStatusText(0, QString::fromLatin1(kDefaultConfigFileName));
        setBaselineArea(1);
    }
}

void TForm1::ProgrammExecute()
{
    // The two write commands differ only in the flag they pass to write.
    workflows_->write(true);
}

void TForm1::ReconfigurateExecute()
{
    workflows_->write(false);
}

void TForm1::CompareConfExecute()
{
    // Differences show only when compare returns a controller image; an empty optional shows
    // nothing.
    if (const std::optional<DeviceImage> controller = workflows_->compare())
        showControllerDifferences(*controller);
}

void TForm1::ResetExecute()
{
    workflows_->restart();
}

void TForm1::ReadIMEICodeExecute()
{
    workflows_->readImei();
}

bool TForm1::askFactoryConfig()
{
    QMessageBox box(QMessageBox::Warning, FactoryConfig->text(), QCoreApplication::translate("MainWindowDevice", kFactoryConfigQuestion),
                    QMessageBox::Yes | QMessageBox::No, this);
    // Both the default button and Escape answer No, so pressing Enter or Escape alone never erases
    // the configuration.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TForm1::FactoryConfigExecute()
{
    // It erases the controller's configuration: nothing is sent before the user agrees.
    if (!askFactoryConfig())
        return;
    // The step opens only after the user agrees, so a declined question leaves no undo step.
    ImageStepScope step(*this, QCoreApplication::translate("MainWindowDevice", "Восстановить заводскую конфигурацию"));
    workflows_->factoryConfiguration();
}

std::optional<DeviceImage> TForm1::readControllerCopy(BytePort& port, int area)
{
    return workflows_->readControllerCopy(port, area);
}

void TForm1::RunDeviceControl(const QByteArray& payload)
{
    workflows_->deviceControl(payload);
}

bool TForm1::RunSetClock(const QByteArray& payload)
{
    return workflows_->setClock(payload);
}

void TForm1::wireDeviceCommands()
{
    // Each connection needs the page's panel to be of the expected type; otherwise the cast gives
    // null and that signal stays unconnected.
    if (auto* device = qobject_cast<DevicePanel*>(panelOfPage(0)))
        connect(device, &DevicePanel::deviceCommandRequested, this, &TForm1::RunDeviceControl);
    if (auto* clock = qobject_cast<ClockSchedulerPanel*>(panelOfPage(14))) {
        // The pending clock text is cleared only when RunSetClock reports success, so after a
        // failed set it stays for another try.
        connect(clock, &ClockSchedulerPanel::setClockRequested, this, [this, clock](const QByteArray& payload) {
            if (RunSetClock(payload))
                clock->clearPendingClockText();
        });
        // Synchronising ignores the result, so it never clears the pending clock text.
        connect(clock, &ClockSchedulerPanel::synchroniseClockRequested, this,
                [this](const QByteArray& payload) { RunSetClock(payload); });
    }
}

} // namespace zel
