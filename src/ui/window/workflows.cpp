// The device workflows of the main window (read, program, reconfigure, compare,
// restart, factory configuration, IMEI) and the device commands. Each step runs in a
// TReadData; the window waits for it in a local event loop that repaints but takes no
// user input, so the progress bar and ActionName move while nothing can re-enter.

#include "files/config_file.h"
#include "image/configuration.h"
#include "link/frame.h"
#include "link/readdata.h"
#include "link/sequences.h"
#include "link/serial_port.h"
#include "monitor/main_panel_control.h"
#include "ui/dialogs/clear_config_dialog.h"
#include "ui/window/live_monitor_control.h"
#include "ui/window/main_window.h"
#include "ui/pages/device/device_panel.h"
#include "ui/pages/outputs/clock_panel.h"
#include "ui/pages/section_panel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>

#include <algorithm>

namespace zel {

namespace {

// Added in runLinkStep after a failed open when the port names an access group; `%1` is filled
// with that group through QString::arg.
const char* const kPortAccessNote =
    "Нет доступа к порту: добавьте пользователя в группу %1 и войдите в систему заново.";
// The body of askFactoryConfig's Yes/No box, which is shown before anything is sent to the
// controller.
const char* const kFactoryConfigQuestion =
    "Восстановить заводскую конфигурацию контроллера? Текущая конфигурация контроллера будет стёрта.";

// The window's port: a serial port by name that applies the after-open rule.
class WindowPort : public BytePort {
public:
    // `name` is what SerialBytePort opens; `displayName` is only what the status bar shows once
    // the port is open.
    WindowPort(TForm1* window, const QString& name, const QString& displayName)
        : window_(window), port_(name), displayName_(displayName)
    {
    }
    QString name() const override { return port_.name(); }
    // Only a successful open posts the status text; a failed open leaves the status bar as it was.
    bool open() override
    {
        if (!port_.open())
            return false;
        // Opened on a worker or monitor thread; the panel belongs to the UI thread.
        QMetaObject::invokeMethod(
            window_, [w = window_, text = displayName_] { w->setStatusText(1, text); }, Qt::QueuedConnection);
        return true;
    }
    // The remaining members hand straight through to the serial port; only open adds behaviour.
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }
    bool clear() override { return port_.clear(); }
    bool write(const std::uint8_t* data, int n) override { return port_.write(data, n); }
    int read(std::uint8_t* data, int n) override { return port_.read(data, n); }
    int readAvailable(std::uint8_t* data, int max, int waitMs) override
    {
        return port_.readAvailable(data, max, waitMs);
    }
    QString accessGroup() const override { return port_.accessGroup(); }

private:
    TForm1* window_;
    SerialBytePort port_;
    QString displayName_;
};

// Turns the rgb a worker reports back into a ReportColour by comparing it with reportRgb of Blue
// and of Red; any other value becomes Black, so reportRgb(Red) gives Red and an unknown colour
// gives Black.
ReportColour colourOfRgb(quint32 rgb)
{
    if (rgb == reportRgb(ReportColour::Blue))
        return ReportColour::Blue;
    if (rgb == reportRgb(ReportColour::Red))
        return ReportColour::Red;
    return ReportColour::Black;
}

} // namespace

// Each call builds a new WindowPort on the current portName_ and wraps it for tracing into
// traceLog_, so a changed port name is used from the next action on.
std::unique_ptr<BytePort> TForm1::makePort()
{
    return TracedPort(std::make_unique<WindowPort>(this, portName_, portDisplayName()), traceLog_);
}

// Runs one exchange to its end on a TReadData thread while the UI thread sits in a local event
// loop, then returns the worker's result, where 0 means success (as the checks below assume); the
// outcome is also kept in lastOutcome_.
int TForm1::runLinkStep(BytePort& port, const LinkRequest& request, const LinkCallbacks& callbacks)
{
    QString lastText; // outlives the worker and its reports
    // Operation codes 0 to 2 address a memory area and use the constructor with base address and
    // area; every other code uses the plain size-and-buffer form.
    const bool area = request.operation >= 0 && request.operation <= 2;
    std::unique_ptr<TReadData> worker;
    if (area)
        worker = std::make_unique<TReadData>(port, request.baseAddress, request.size, request.buffer, request.area,
                                             request.operation);
    else
        worker = std::make_unique<TReadData>(port, request.size, request.buffer, request.operation);
    worker->setStatusTexts(callbacks.texts);
    worker->setLastChanceMs(callbacks.lastChanceMs);
    // Kept for the caller after the worker has ended (the wait orders the hand-over).
    LinkOutcome outcome;
    // `outcome` is captured by reference; it is read only after worker->wait() below, and the
    // caller's own finished callback is still called with the same outcome.
    worker->setFinished([&outcome, finished = callbacks.finished](const LinkOutcome& o) {
        outcome = o;
        if (finished)
            finished(o);
    });
    // A bar left where the last transfer stopped must not look like this one running.
    if (area && callbacks.progress)
        callbacks.progress(0, std::max(request.size, 1));
    // Emitted on the worker thread, delivered here in order and before the end.
    if (callbacks.report)
        connect(worker.get(), &TReadData::reported, this,
                [report = callbacks.report, &lastText](const QString& text, quint32 rgb) {
                    // The last plain text is what the retry note and the port-access check below
                    // are built on.
                    lastText = text;
                    report(text, colourOfRgb(rgb));
                });
    if (callbacks.progress)
        connect(worker.get(), &TReadData::progressed, this, [progress = callbacks.progress](int position, int maximum) {
            progress(position, maximum);
        });
    // The quit is queued, so it runs inside exec; ExcludeUserInputEvents keeps clicks and keys out
    // while repaints and the queued reports still get through.
    QEventLoop loop;
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start(QThread::NormalPriority);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Waits for the thread to be fully done before its result is read and the worker is destroyed.
    worker->wait();
    const int result = worker->result();
    // Kept for callers that need chunk counts after the step, as FactoryConfigExecute does when a
    // write fails.
    lastOutcome_ = outcome;
    // Moves the baseline only for a successful read or program of the window's own image.
    noteAreaTransfer(request, result);
    // A transfer that got through only by asking again says so beside its blue text.
    if (result == 0 && outcome.health.retries > 0 && callbacks.report && !lastText.isEmpty())
        callbacks.report(lastText + RetryNote(outcome.health.retries), ReportColour::Blue);
    // A port the user may not open: say what would let them (the port has told the group).
    if (result != 0 && callbacks.report && lastText == linkText(callbacks.texts, TextCannotOpen) + port.name()) {
        const QString group = port.accessGroup();
        if (!group.isEmpty())
            callbacks.report(lastText + QLatin1Char('\n') + QString::fromUtf8(kPortAccessNote).arg(group),
                             ReportColour::Red);
    }
    return result;
}

// Page 0 holds the device panel; the three getters below find its widgets by object name, and
// findChild gives nullptr when a name is not there.
QWidget* TForm1::devicePage() const
{
    return panelOfPage(0);
}

QLabel* TForm1::actionLabel() const
{
    return devicePage()->findChild<QLabel*>(QStringLiteral("ActionName"));
}

QProgressBar* TForm1::transferProgress() const
{
    return devicePage()->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
}

QCheckBox* TForm1::clearSaveAreaBox() const
{
    return devicePage()->findChild<QCheckBox*>(QStringLiteral("CheckBoxClearSaveArea"));
}

void TForm1::reportAction(const QString& text, ReportColour colour)
{
    // When page 0 is not a DevicePanel the cast gives nullptr and the report is dropped; the
    // helpers below do the same.
    if (auto* device = qobject_cast<DevicePanel*>(devicePage()))
        device->setActionText(text, reportRgb(colour));
}

void TForm1::beginDeviceAction()
{
    if (auto* device = qobject_cast<DevicePanel*>(devicePage()))
        device->beginAction();
}

void TForm1::reportIncompleteWrite(int chunksWritten, int chunksPlanned)
{
    if (auto* device = qobject_cast<DevicePanel*>(devicePage()))
        device->addActionLine(IncompleteWriteText(chunksWritten, chunksPlanned));
}

void TForm1::reportHidden(const QString& text)
{
    // Kept even without a panel, because RunDeviceControl and RunSetClock copy it into status slot
    // 3 afterwards.
    tmpLabelText_ = text;
    if (auto* device = qobject_cast<DevicePanel*>(devicePage()))
        device->TMPLabel->setText(text);
}

void TForm1::ShowIdentity(const IdentityTexts& identity)
{
    if (auto* device = qobject_cast<DevicePanel*>(devicePage()))
        device->showIdentity(identity);
    // The version goes to status slot 2 whether or not the panel was found.
    setStatusText(2, identity.version);
}

bool TForm1::liveMonitorAnswered() const
{
    // Gives true when there is no monitor or it is not a TMainPanelControl; the factory countdown
    // negates this as its condition.
    const auto* monitor = qobject_cast<const TMainPanelControl*>(liveMonitor_);
    return !monitor || monitor->answered();
}

// One exchange with the window's texts. `hidden` sends the texts to the TMP label instead of the
// action line, and lastStepText_ is cleared first, so afterwards it holds only this step's last
// text, or nothing.
int TForm1::runStep(BytePort& port, LinkOperation op, int area, std::uint8_t* buffer, int size, bool hidden)
{
    LinkCallbacks cb;
    cb.texts = texts_.LinkStatusTexts;
    cb.report = [this, hidden](const QString& text, ReportColour colour) {
        lastStepText_ = text;
        if (hidden)
            reportHidden(text);
        else
            reportAction(text, colour);
    };
    // Only area transfers drive the bar; commands (area 0) leave it where it is.
    if (area != 0)
        if (QProgressBar* bar = transferProgress())
            cb.progress = [bar](int position, int maximum) {
                bar->setMaximum(maximum);
                bar->setValue(position);
            };
    lastStepText_.clear();
    return runLinkStep(port, LinkRequest{int(op), area, buffer, size, 0}, cb);
}

// The bundle the Sequence functions run with; `runner` sends each of their steps through
// runLinkStep, so they get the same event loop, retry note and port-access note.
SequenceHooks TForm1::workflowHooks(BytePort& port)
{
    SequenceHooks hooks;
    hooks.port = &port;
    hooks.texts = texts_.LinkStatusTexts;
    hooks.report = [this](const QString& text, ReportColour colour) { reportAction(text, colour); };
    hooks.hiddenReport = [this](const QString& text, ReportColour) { reportHidden(text); };
    if (QProgressBar* bar = transferProgress())
        hooks.progress = [bar](int position, int maximum) {
            bar->setMaximum(maximum);
            bar->setValue(position);
        };
    hooks.showIdentity = [this](const IdentityTexts& identity) {
        ShowIdentity(identity);
        // Draws the new identity at once instead of waiting for the event loop.
        repaint();
    };
    hooks.runner = [this](BytePort& p, const LinkRequest& request, const LinkCallbacks& callbacks) {
        return runLinkStep(p, request, callbacks);
    };
    return hooks;
}

// The monitor is stopped before the port is used and the page switch comes before the actions are
// disabled; closeWorkflow undoes both, and every workflow must reach it except one that ends in a
// restart.
void TForm1::openWorkflow()
{
    beginDeviceAction();
    StopLiveMonitor();
    // The page switch packs the page that was shown, so its edits take part.
    selectPage(0);
    DisableDeviceActions();
    repaint();
}

void TForm1::closeWorkflow()
{
    EnableDeviceActions();
    StartLiveMonitor();
}

int TForm1::sendAdministrativePassword(BytePort& port)
{
    auto payload = PasswordPayload(image_);
    return runStep(port, LinkOperation::SendPassword, 0, payload.data(), int(payload.size()));
}

// Leaves the actions disabled and the monitor stopped; callers return without closeWorkflow and
// leave the rest to Timer2.
void TForm1::restartEnding(BytePort& port)
{
    std::uint8_t zero = 0;
    runStep(port, LinkOperation::Restart, 0, &zero, 1); // the controller restarts; its answer is not judged
    ShowIdentity(EmptyIdentityTexts());
    // The restarting controller gets 3 s of quiet before the monitor polls it again.
    Timer2->setInterval(3000);
    Timer2->start();
}

void TForm1::ReadConfExecute()
{
    // Declared first, so the whole read, including the baseline change below, becomes one undo
    // step when the scope ends after closeWorkflow.
    ImageStepScope step(*this, QStringLiteral("Считать конфигурацию"));
    openWorkflow();
    auto port = makePort();
    SequenceHooks hooks = workflowHooks(*port);
    const SequenceResult result = ReadSequence(hooks, image_);
    // For an invalid configuration the status shows the default file name and area 1's baseline is
    // reset.
    if (result.outcome == SequenceOutcome::InvalidConfiguration) {
        setStatusText(0, QString::fromLatin1(kDefaultConfigFileName));
        setBaselineArea(1);
    }
    closeWorkflow();
}

void TForm1::ProgrammExecute()
{
    writeConfiguration(true);
}

void TForm1::ReconfigurateExecute()
{
    writeConfiguration(false);
}

// Program (with the restart) and Reconfigure (without) share everything else.
void TForm1::writeConfiguration(bool restart)
{
    // Unlike the read, a write opens no ImageStepScope.
    openWorkflow();
    auto port = makePort();
    SequenceHooks hooks = workflowHooks(*port);
    SequenceOptions options;
    // Without the check box the option keeps its default.
    if (QCheckBox* box = clearSaveAreaBox())
        options.clearModeMemory = box->isChecked();
    const SequenceResult result = restart ? ProgramSequence(hooks, image_, options)
                                          : ReconfigureSequence(hooks, image_, options);
    // Shows the page the hardware check named before giving its message.
    if (result.outcome == SequenceOutcome::HardwareRefused) {
        selectPage(result.hardware.page);
        showWarning(QString::fromUtf8(kHardwareCheckCaption), result.hardware.message);
    }
    if (result.writeFailed)
        reportIncompleteWrite(result.chunksWritten, result.chunksPlanned);
    // As in restartEnding: the actions stay disabled and the monitor stopped.
    if (result.restartSent) {
        // The sequence sent the restart and showed the empty identity.
        Timer2->setInterval(3000);
        Timer2->start();
        return;
    }
    closeWorkflow();
}

void TForm1::CompareConfExecute()
{
    openWorkflow();
    auto port = makePort();
    SequenceHooks hooks = workflowHooks(*port);
    std::optional<DeviceImage> controller;
    // Only a Different outcome reads the controller's area 1 into a separate image over the same
    // port; an empty result shows no window.
    if (CompareSequence(hooks, image_).outcome == SequenceOutcome::Different)
        controller = readControllerCopy(*port, 1);
    closeWorkflow();
    // The window opens after closeWorkflow, with the monitor running again.
    if (controller)
        showControllerDifferences(*controller);
}

void TForm1::ResetExecute()
{
    openWorkflow();
    auto port = makePort();
    SequenceHooks hooks = workflowHooks(*port);
    // The restart is sent only after a good identification and an accepted password; otherwise the
    // workflow simply closes.
    if (IdentifySequence(hooks).ok() && sendAdministrativePassword(*port) == 0) {
        restartEnding(*port);
        return;
    }
    closeWorkflow();
}

void TForm1::ReadIMEICodeExecute()
{
    openWorkflow();
    auto port = makePort();
    SequenceHooks hooks = workflowHooks(*port);
    const SequenceResult result = IdentifySequence(hooks);
    if (result.ok() && sendAdministrativePassword(*port) == 0) {
        // The IMEI as the identity group shows it.
        auto* device = qobject_cast<DevicePanel*>(devicePage());
        // The label as shown is preferred; the identity's own field is used only without the
        // panel.
        const QString imei = device ? device->iGSMIMEILabel->text() : result.identity.imei;
        QGuiApplication::clipboard()->setText(QStringLiteral("IMEI: ") + imei);
    }
    closeWorkflow();
}

bool TForm1::askFactoryConfig()
{
    QMessageBox box(QMessageBox::Warning, FactoryConfig->text(), QString::fromUtf8(kFactoryConfigQuestion),
                    QMessageBox::Yes | QMessageBox::No, this);
    // No is both the default and the escape button, so Enter or Esc never erases anything.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TForm1::FactoryConfigExecute()
{
    // It erases the controller's configuration: nothing is sent before the user agrees.
    if (!askFactoryConfig())
        return;
    // Opened after the question, so a refusal records no undo step.
    ImageStepScope step(*this, QStringLiteral("Восстановить заводскую конфигурацию"));
    openWorkflow();
    auto port = makePort();
    SequenceHooks hooks = workflowHooks(*port);
    if (!IdentifySequence(hooks).ok()) {
        closeWorkflow();
        return;
    }
    // An empty password is tried first; when the controller accepts it (0), the writes start at
    // once without a countdown.
    auto empty = PasswordPayload(QByteArray());
    if (runStep(*port, LinkOperation::SendPassword, 0, empty.data(), int(empty.size())) != 0) {
        // Only a refusal starts the countdown; a broken exchange just ends here.
        if (lastStepText_ != linkText(texts_.LinkStatusTexts, TextPasswordRequired)) {
            closeWorkflow();
            return;
        }
        // The controller gives up its configuration only after staying connected and
        // polled for the whole countdown; the monitor keeps polling meanwhile.
        StartLiveMonitor();
        bool completed = false;
        {
            // The dialog gets the condition that ends the countdown early (the monitor no longer
            // answering) and its length in seconds; the inner block destroys it before the writes
            // go on.
            TFormClearConfig dialog([this] { return !liveMonitorAnswered(); }, options_.factoryCountdownSeconds,
                                    this);
            emit clearConfigDialogOpened(&dialog);
            dialog.exec();
            completed = dialog.completed();
        }
        // After a cancel only the actions are enabled again; the monitor is already running, so
        // closeWorkflow is not needed, and image_ has not been changed yet.
        if (!completed) {
            EnableDeviceActions();
            return;
        }
        StopLiveMonitor();
    }
    // image_ is reset before the write, so the window shows the factory values and the scope
    // records them whether or not the write succeeds.
    ResetConfigurationArea(image_);
    if (runStep(*port, LinkOperation::ProgramArea, 1, image_.data() + kConfigurationOffset, kConfigurationSize)
        == 0) {
        ResetModeMemory(image_);
        // The results of the mode-memory write and of the apply step are not checked.
        runStep(*port, LinkOperation::ProgramArea, 4, image_.data() + kModeMemoryOffset, kModeMemorySize);
        std::uint8_t zero = 0;
        runStep(*port, LinkOperation::ApplyConfiguration, 0, &zero, 1, true);
    } else {
        // The planned count rounds up: for example a size of 1000 with a chunk of 256 gives (1000
        // + 255) / 256 = 4.
        reportIncompleteWrite(lastOutcome_.chunksWritten, (kConfigurationSize + kMaxChunk - 1) / kMaxChunk);
    }
    closeWorkflow();
}

bool TForm1::identifyForCommand(BytePort& port)
{
    SequenceHooks hooks = workflowHooks(port);
    return IdentifySequence(hooks).ok();
}

void TForm1::RunDeviceControl(const QByteArray& payload)
{
    // A payload of the wrong size is ignored before anything is touched.
    if (payload.size() != kControlPayloadSize)
        return;
    // The same opening as openWorkflow without the page switch, so the shown page is not packed.
    beginDeviceAction();
    StopLiveMonitor();
    DisableDeviceActions();
    repaint();
    auto port = makePort();
    if (identifyForCommand(*port) && sendAdministrativePassword(*port) == 0) {
        // Copied because runStep takes a writable buffer and `payload` is const.
        QByteArray bytes = payload;
        runStep(*port, LinkOperation::DeviceControl, 0, reinterpret_cast<std::uint8_t*>(bytes.data()),
                int(bytes.size()), true);
        setStatusText(3, tmpLabelText_);
    }
    EnableDeviceActions();
    StartLiveMonitor();
}

// Gives false for a payload of the wrong size or a failed identification, and true once the step
// has run, whatever its result; no password is sent.
bool TForm1::RunSetClock(const QByteArray& payload)
{
    if (payload.size() != kClockPayloadSize)
        return false;
    beginDeviceAction();
    StopLiveMonitor();
    DisableDeviceActions();
    repaint();
    auto port = makePort();
    if (!identifyForCommand(*port)) {
        EnableDeviceActions();
        StartLiveMonitor();
        return false;
    }
    QByteArray bytes = payload;
    runStep(*port, LinkOperation::SetClock, 0, reinterpret_cast<std::uint8_t*>(bytes.data()), int(bytes.size()),
            true);
    setStatusText(3, tmpLabelText_);
    StartLiveMonitor();
    EnableDeviceActions();
    return true;
}

void TForm1::wireDeviceCommands()
{
    if (auto* device = qobject_cast<DevicePanel*>(devicePage()))
        connect(device, &DevicePanel::deviceCommandRequested, this, &TForm1::RunDeviceControl);
    if (auto* clock = qobject_cast<ClockSchedulerPanel*>(panelOfPage(14))) {
        // The pending clock text is cleared only when the command went out; synchronising ignores
        // the result.
        connect(clock, &ClockSchedulerPanel::setClockRequested, this, [this, clock](const QByteArray& payload) {
            if (RunSetClock(payload))
                clock->clearPendingClockText();
        });
        connect(clock, &ClockSchedulerPanel::synchroniseClockRequested, this,
                [this](const QByteArray& payload) { RunSetClock(payload); });
    }
}

} // namespace zel
