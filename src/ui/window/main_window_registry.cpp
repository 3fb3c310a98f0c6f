// The window's part of the registry of units: the recorder its workflows write through,
// the dock, the choice of location and the site name of the controller on the line.
#include "ui/window/main_window.h"

#include "image/field_diff.h"
#include "provision/provision_station.h"
#include "ui/pages/device/device_panel.h"
#include "ui/docks/registry_dock.h"
#include "ui/window/device_workflows.h"
#include "ui/window/differences_window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zel {

namespace {
const char* const kRegistryItem = QT_TRANSLATE_NOOP("MainWindowRegistry", "Журнал контроллеров...");
const char* const kRegistryCaption = QT_TRANSLATE_NOOP("MainWindowRegistry", "Журнал контроллеров");
// Prompt text only; setLocationText decides which location texts it accepts.
const char* const kLocationPrompt = QT_TRANSLATE_NOOP("MainWindowRegistry", "Файл журнала, postgresql://пользователь@сервер:порт/база или none:");
const char* const kSiteText = QT_TRANSLATE_NOOP("MainWindowRegistry", "Объект: %1");
const char* const kInterruptedText = QT_TRANSLATE_NOOP("MainWindowRegistry", "последняя запись прервана %1");
const char* const kNoDifferences = QT_TRANSLATE_NOOP("MainWindowRegistry", "Различий нет");
} // namespace

void TForm1::installRegistry()
{
    // The workflows write their events through this registry, and its signals drive the status-bar
    // label below.
    registry_ = new WindowRegistry({}, this);
    workflows_->setRecorder(registry_);
    // Each recorded event looks the unit up again, which refreshes the label.
    connect(registry_, &WindowRegistry::recorded, this, &TForm1::showRegistryUnit);
    connect(registry_, &WindowRegistry::unitLookedUp, this, [this](const WindowRegistry::UnitLookup& found) {
        // A late answer about a controller no longer on the line is dropped.
        if (found.imei != registryUnitLabel_->property("imei").toString())
            return;
        QStringList parts;
        const std::optional<registry::UnitRow>& unit = found.unit;
        // A unit counts as interrupted only when a row was found and its state says so.
        const bool interrupted = unit && unit->state == registry::UnitState::Interrupted;
        if (unit && !unit->site.isEmpty())
            parts << QCoreApplication::translate("MainWindowRegistry", kSiteText).arg(unit->site);
        if (interrupted)
            parts << QCoreApplication::translate("MainWindowRegistry", kInterruptedText)
                         .arg(QDateTime::fromMSecsSinceEpoch(unit->interruptedMs).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        // The device page gets only the site and interruption, and only if its IMEI label still
        // shows this controller. The unavailable note is appended afterwards, so it appears only
        // in the status bar.
        if (auto* device = qobject_cast<DevicePanel*>(panelOfPage(0)); device && device->iGSMIMEILabel->text().trimmed() == found.imei)
            device->showRegistryUnit(parts.join(QStringLiteral("; ")), interrupted);
        if (!found.unavailable.isEmpty())
            parts << found.unavailable;
        registryUnitLabel_->setText(parts.join(QStringLiteral("; ")));
        // Red text marks an interrupted last record; otherwise the default style comes back.
        registryUnitLabel_->setStyleSheet(interrupted ? QStringLiteral("color: #c00000") : QString());
        // With no site, no interruption and no unavailable note, the label is hidden.
        registryUnitLabel_->setVisible(!parts.isEmpty());
    });
    // Every identification, the live monitor's and the workflows', shows on the device page.
    if (auto* device = qobject_cast<DevicePanel*>(panelOfPage(0))) {
        connect(device, &DevicePanel::identityShown, this, [this, device](const QString& imei) {
            // Built once. Example: "12345678" matches, while "1234567" or an empty text does not
            // and clears the display.
            static const QRegularExpression digits(QStringLiteral("^[0-9]{8,}$"));
            if (!digits.match(imei).hasMatch()) {
                // No controller: nothing of the last one stays on show.
                registryUnitLabel_->setProperty("imei", QString());
                registryUnitLabel_->clear();
                registryUnitLabel_->hide();
                device->showRegistryUnit(QString(), false);
                return;
            }
            // The monitor identifies every cycle: one look-up per controller is enough,
            // and each recorded event looks again.
            if (imei != registryUnitLabel_->property("imei").toString())
                showRegistryUnit(imei);
        });
    }

    registryUnitLabel_ = new QLabel(StatusBar1);
    registryUnitLabel_->setObjectName(QStringLiteral("RegistryUnitLabel"));
    registryUnitLabel_->setTextFormat(Qt::PlainText);
    // Hidden before it joins the status bar, which lays itself out at once: a label
    // hidden afterwards would still count in the bar's width until the window shows.
    registryUnitLabel_->hide();
    StatusBar1->addPermanentWidget(registryUnitLabel_);

    // Each menu item is added only if the menu bar has a menu with that object name; otherwise the
    // entry does not appear.
    if (QMenu* controller = menuBar()->findChild<QMenu*>(QStringLiteral("N9"))) {
        auto* item = controller->addAction(QCoreApplication::translate("MainWindowRegistry", kRegistryItem));
        item->setObjectName(QStringLiteral("Registry1"));
        connect(item, &QAction::triggered, this, [this] {
            // The dock and its actions are built on first use and kept afterwards.
            if (!registryDock_) {
                RegistryDockActions actions;
                actions.open = [this](const DeviceImage& image, const QString& label) {
                    // Opening a stored version is one undo step named `label`. Only the
                    // configuration area is taken from it; the current page is then shown again,
                    // and area 1 becomes the baseline.
                    ImageStepScope step(*this, label);
                    image_.setSlice(kConfigurationOffset, image.slice(kConfigurationOffset, kConfigurationSize));
                    UnpackPage(currentPage());
                    setBaselineArea(1);
                };
                actions.compareWithWindow = [this](const DeviceImage& image, const QString& title) {
                    settleCurrentPage();
                    DeviceImage other = image_;
                    // `other` is the window's image with only the configuration area replaced, so
                    // the list shows only configuration differences.
                    other.setSlice(kConfigurationOffset, image.slice(kConfigurationOffset, kConfigurationSize));
                    differences().showFor(DifferencesWindow::Source::File, other, title);
                };
                actions.compare = [this](const DeviceImage& a, const DeviceImage& b, const QString& title) {
                    // The differences window lists against the window's own image; two
                    // stored versions are listed here, field by field, read only.
                    QStringList lines;
                    // Example lines: a field with caption "Name", key "k" and values 1 and 2 gives
                    // "Name (k): 1 -> 2". A difference without an entry gives "#120: 1 -> 2".
                    for (const FieldDifference& d : diffImages(a, b, 1))
                        lines << (d.entry ? QStringLiteral("%1 (%2): %3 -> %4").arg(d.entry->caption.trimmed(), d.entry->key, d.a, d.b)
                                          : QStringLiteral("#%1: %2 -> %3").arg(d.offset).arg(d.a, d.b));
                    auto* dialog = new QDialog(this);
                    dialog->setObjectName(QStringLiteral("RegistryCompareDialog"));
                    // Each comparison opens a new non-modal dialog that deletes itself when
                    // closed.
                    dialog->setAttribute(Qt::WA_DeleteOnClose);
                    dialog->setWindowTitle(title);
                    auto* text = new QPlainTextEdit(dialog);
                    text->setReadOnly(true);
                    text->setPlainText(lines.isEmpty() ? QCoreApplication::translate("MainWindowRegistry", kNoDifferences) : lines.join(QLatin1Char('\n')));
                    (new QVBoxLayout(dialog))->addWidget(text);
                    dialog->resize(600, 400);
                    dialog->show();
                };
                registryDock_ = new RegistryDock(*registry_, std::move(actions), this);
                addDockWidget(Qt::RightDockWidgetArea, registryDock_);
                registryDock_->setFloating(true);
                registryDock_->resize(760, 520);
            }
            registryDock_->show();
            registryDock_->raise();
            // Each time the dock is opened, the registry retries its location and the list is
            // refreshed.
            registry_->retry();
            registryDock_->refresh();
        });
    }
    if (QMenu* settings = menuBar()->findChild<QMenu*>(QStringLiteral("N8"))) {
        auto* item = settings->addAction(QCoreApplication::translate("MainWindowRegistry", kRegistryItem));
        item->setObjectName(QStringLiteral("RegistrySettings1"));
        connect(item, &QAction::triggered, this, [this] {
            bool ok = false;
            const QString text = QInputDialog::getText(this, QCoreApplication::translate("MainWindowRegistry", kRegistryCaption), QCoreApplication::translate("MainWindowRegistry", kLocationPrompt),
                                                       QLineEdit::Normal, registry_->locationText(), &ok);
            // Cancelling leaves the location unchanged.
            if (!ok)
                return;
            QString error;
            // When the text is rejected, its error is shown and the dock is not refreshed.
            if (!registry_->setLocationText(text, &error)) {
                showWarning(QCoreApplication::translate("MainWindowRegistry", kRegistryCaption), error);
                return;
            }
            // The location was accepted; a note that it is unavailable is shown as a warning, and
            // the dock is still refreshed.
            const QString unavailable = registry_->unavailableText();
            if (!unavailable.isEmpty())
                showWarning(QCoreApplication::translate("MainWindowRegistry", kRegistryCaption), unavailable);
            if (registryDock_)
                registryDock_->refresh();
        });
    }
}

void TForm1::recordProvision(const ProvisionRecord& record)
{
    // Provisioning records go through the same registry, so they also raise `recorded` and refresh
    // the unit label.
    registry_->record(ProvisionRegistryEvent(record));
}

void TForm1::showRegistryUnit(const QString& imei)
{
    // The property is set before lookUp, so the answer's IMEI check matches this request.
    registryUnitLabel_->setProperty("imei", imei);
    registry_->lookUp(imei);
}

} // namespace zel
