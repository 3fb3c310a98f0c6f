/*
 * Runs the window's device actions against a controller as chains of link steps, each on a worker
 * thread. Most actions follow open(), makePort, hooks() into a sequence, note(), close(); open()
 * and close() pause and resume the host's monitor and turn device actions off and back on.
 * runLinkStep runs a single step, waits for it in a local event loop and keeps its outcome in
 * lastOutcome_. reportAction keeps the first red text of an action in firstFailure_, runStep keeps
 * a step's last text in lastStepText_, and note() draws the failure reason from those when it
 * records an event.
 */
#include "ui/window/device_workflows.h"

#include "image/configuration.h"
#include "link/frame.h"
#include "link/line_health.h"
#include "link/readdata.h"
#include "ui/dialogs/clear_config_dialog.h"
#include "ui/interface_texts.h"
#include "ui/pages/device/device_panel.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>

namespace zel {

namespace {

// Marked for translation only; it is translated at use in the "DeviceWorkflows" context, and %1
// takes the port's access group.
const char* const kPortAccessNote =
    QT_TRANSLATE_NOOP("DeviceWorkflows", "Нет доступа к порту: добавьте пользователя в группу %1 и войдите в систему заново.");

// Turns the worker's RGB back into a report colour; any value other than the blue or red RGB
// becomes Black.
ReportColour colourOfRgb(quint32 rgb)
{
    if (rgb == reportRgb(ReportColour::Blue))
        return ReportColour::Blue;
    if (rgb == reportRgb(ReportColour::Red))
        return ReportColour::Red;
    return ReportColour::Black;
}

// A null label is ignored; otherwise the text is set and its colour goes into the palette.
void showReport(QLabel* label, const QString& text, quint32 rgb)
{
    if (!label)
        return;
    label->setText(text);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    label->setPalette(pal);
}

} // namespace

// Parented to the window, so it is deleted with it; image, texts, device panel and host are held
// by reference and must outlive this object.
DeviceWorkflows::DeviceWorkflows(DeviceImage& image, const InterfaceTexts& texts, DevicePanel& device,
                                 WorkflowHost& host, int factoryCountdownSeconds, QWidget* window)
    : QObject(window),
      image_(image),
      texts_(texts),
      device_(device),
      host_(host),
      factoryCountdownSeconds_(factoryCountdownSeconds),
      window_(window)
{
}

int DeviceWorkflows::runLinkStep(BytePort& port, const LinkRequest& request, const LinkCallbacks& callbacks)
{
    QString lastText; // outlives the worker and its reports
    // Operations numbered 0 to 2 use the area form of the worker, with base address and area
    // number; any other operation passes only size and buffer.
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
    // Stores the outcome, then hands the same outcome to the caller's own finished hook when one
    // was given.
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
                    lastText = text;
                    report(text, colourOfRgb(rgb));
                });
    if (callbacks.progress)
        connect(worker.get(), &TReadData::progressed, this, [progress = callbacks.progress](int position, int maximum) {
            progress(position, maximum);
        });
    // The loop keeps the window painting and handles the worker's queued reports while user input
    // is excluded, so no other action can start during the step.
    QEventLoop loop;
    // Queued, so the quit is handled in order after the reports that were emitted before the
    // thread finished.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start(QThread::NormalPriority);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Makes sure the thread has fully returned before its result and the outcome it stored are
    // read.
    worker->wait();
    const int result = worker->result();
    lastOutcome_ = outcome;
    // The host hears of every step with its result code, whether it succeeded or not.
    host_.noteAreaTransfer(request, result);
    // A transfer that got through only by asking again says so beside its blue text.
    if (result == 0 && outcome.health.retries > 0 && callbacks.report && !lastText.isEmpty())
        callbacks.report(lastText + RetryNote(outcome.health.retries), ReportColour::Blue);
    // A port the user may not open: say what would let them (the port has told the group).
    if (result != 0 && callbacks.report && lastText == linkText(callbacks.texts, TextCannotOpen) + port.name()) {
        const QString group = port.accessGroup();
        if (!group.isEmpty())
            callbacks.report(lastText + QLatin1Char('\n') + QCoreApplication::translate("DeviceWorkflows", kPortAccessNote).arg(group),
                             ReportColour::Red);
    }
    return result;
}

void DeviceWorkflows::reportAction(const QString& text, ReportColour colour)
{
    // Only the first red text of an action is kept, so note() records the first cause rather than
    // a later consequence.
    if (colour == ReportColour::Red && firstFailure_.isEmpty())
        firstFailure_ = text;
    device_.setActionText(text, reportRgb(colour));
}

void DeviceWorkflows::beginAction()
{
    // Clears the failure of an earlier action so it is not recorded against this one.
    firstFailure_.clear();
    device_.beginAction();
}

void DeviceWorkflows::note(registry::Operation op, const BytePort& port, const SequenceResult& result, bool ok,
                           std::optional<QByteArray> area, bool interrupted)
{
    // No event is recorded without a recorder or without an IMEI, so failures before
    // identification leave no trace.
    if (!recorder_ || result.identity.imei.trimmed().isEmpty())
        return;
    registry::Event e;
    e.operation = op;
    e.port = port.name();
    e.imei = result.identity.imei.trimmed();
    e.model = result.identity.modification;
    e.hardware = result.identity.hardware;
    e.firmware = result.identity.firmware;
    e.ok = ok;
    if (!ok) {
        // Failure reason, in order: the hardware check's message for a refused hardware check, the
        // first red report, then the last step's text.
        e.failure = result.outcome == SequenceOutcome::HardwareRefused ? result.hardware.message : firstFailure_;
        if (e.failure.isEmpty())
            e.failure = lastStepText_;
    }
    // The classes zelctl's exit codes give the same outcomes.
    static const int exitClass[] = {0, 2, 3, 3, 5, 4, 2, 6, 1};
    // The table is indexed by the outcome's numeric value and has nine entries; a success always
    // records class 0, and a failure whose entry is 0 records class 2, so a failure never records
    // 0.
    e.exitClass = ok ? 0 : exitClass[int(result.outcome)];
    if (!ok && e.exitClass == 0)
        e.exitClass = 2;
    e.area = std::move(area);
    e.interrupted = interrupted;
    recorder_->record(std::move(e));
}

void DeviceWorkflows::reportIncompleteWrite(int chunksWritten, int chunksPlanned)
{
    device_.addActionLine(IncompleteWriteText(chunksWritten, chunksPlanned));
}

void DeviceWorkflows::reportHidden(const QString& text)
{
    // Kept so deviceControl and setClock can copy the hidden step's last text into status field 3.
    tmpLabelText_ = text;
    device_.TMPLabel->setText(text);
}

void DeviceWorkflows::showIdentity(const IdentityTexts& identity)
{
    device_.showIdentity(identity);
    // Status field 2 takes the version; transferArea later quotes it in the unsupported-version
    // message.
    host_.setStatusText(2, identity.version);
}

LinkProgress DeviceWorkflows::progressBar() const
{
    // The bar is looked up by object name; without it the returned progress is empty and steps
    // report no progress.
    QProgressBar* bar = device_.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    if (!bar)
        return {};
    return [bar](int position, int maximum) {
        bar->setMaximum(maximum);
        bar->setValue(position);
    };
}

int DeviceWorkflows::runStep(BytePort& port, LinkOperation op, int area, std::uint8_t* buffer, int size, bool hidden)
{
    LinkCallbacks cb;
    cb.texts = texts_.LinkStatusTexts;
    // A hidden step writes only to the hidden label, while other steps go to the action text and
    // can set firstFailure_; both kinds keep lastStepText_.
    cb.report = [this, hidden](const QString& text, ReportColour colour) {
        lastStepText_ = text;
        if (hidden)
            reportHidden(text);
        else
            reportAction(text, colour);
    };
    // Only steps on a nonzero area drive the progress bar.
    if (area != 0)
        cb.progress = progressBar();
    // Cleared so a step that reports nothing leaves no stale text for note() or the
    // password-refusal check.
    lastStepText_.clear();
    // The trailing 0 fills the request's base address.
    return runLinkStep(port, LinkRequest{int(op), area, buffer, size, 0}, cb);
}

SequenceHooks DeviceWorkflows::hooks(BytePort& port)
{
    // The hooks run every step of a sequence through runLinkStep, so each step gets the same event
    // loop, recording and retry note.
    SequenceHooks hooks;
    hooks.port = &port;
    hooks.texts = texts_.LinkStatusTexts;
    hooks.report = [this](const QString& text, ReportColour colour) { reportAction(text, colour); };
    hooks.hiddenReport = [this](const QString& text, ReportColour) { reportHidden(text); };
    hooks.progress = progressBar();
    hooks.showIdentity = [this](const IdentityTexts& identity) {
        showIdentity(identity);
        window_->repaint();
    };
    hooks.runner = [this](BytePort& p, const LinkRequest& request, const LinkCallbacks& callbacks) {
        return runLinkStep(p, request, callbacks);
    };
    return hooks;
}

// Called at the start of each sequence action, before the port is made.
void DeviceWorkflows::open()
{
    beginAction();
    host_.pauseMonitor();
    // The page switch packs the page that was shown, so its edits take part.
    host_.selectPage(0);
    host_.setDeviceActionsEnabled(false);
    // Repainted at once so the disabled actions and cleared texts show before the blocking steps
    // begin.
    window_->repaint();
}

void DeviceWorkflows::close()
{
    host_.setDeviceActionsEnabled(true);
    host_.resumeMonitor();
}

int DeviceWorkflows::sendAdministrativePassword(BytePort& port)
{
    // The password comes from the image; a result of 0 means the controller accepted it.
    auto payload = PasswordPayload(image_);
    return runStep(port, LinkOperation::SendPassword, 0, payload.data(), int(payload.size()));
}

// The restart's answer is ignored and close() is not called on this path; the identity is cleared
// and the host waits for the controller to come back.
void DeviceWorkflows::restartEnding(BytePort& port)
{
    std::uint8_t zero = 0;
    runStep(port, LinkOperation::Restart, 0, &zero, 1); // the controller restarts; its answer is not judged
    showIdentity(EmptyIdentityTexts());
    host_.awaitRestart();
}

SequenceResult DeviceWorkflows::read()
{
    open();
    auto port = host_.makePort();
    SequenceHooks h = hooks(*port);
    const SequenceResult result = ReadSequence(h, image_);
    // The configuration slice is recorded only for a successful read.
    note(registry::Operation::Read, *port, result, result.ok(),
         result.ok() ? std::optional(image_.slice(kConfigurationOffset, kConfigurationSize)) : std::nullopt);
    close();
    return result;
}

void DeviceWorkflows::write(bool restart)
{
    open();
    auto port = host_.makePort();
    SequenceHooks h = hooks(*port);
    SequenceOptions options;
    // Without the checkbox the option keeps its default value.
    if (auto* box = device_.findChild<QCheckBox*>(QStringLiteral("CheckBoxClearSaveArea")))
        options.clearModeMemory = box->isChecked();
    const SequenceResult result = restart ? ProgramSequence(h, image_, options) : ReconfigureSequence(h, image_, options);
    // For a refused hardware check, the page holding the refused setting is brought up before the
    // warning.
    if (result.outcome == SequenceOutcome::HardwareRefused) {
        host_.selectPage(result.hardware.page);
        host_.showWarning(QCoreApplication::translate("DeviceWorkflows", kHardwareCheckCaption), result.hardware.message);
    }
    if (result.writeFailed)
        reportIncompleteWrite(result.chunksWritten, result.chunksPlanned);
    note(restart ? registry::Operation::Write : registry::Operation::Reconfigure, *port, result, result.ok(),
         result.ok() ? std::optional(image_.slice(kConfigurationOffset, kConfigurationSize)) : std::nullopt,
         result.writeFailed);
    // close() is skipped here; the host's wait follows the restart instead.
    if (result.restartSent) {
        // The sequence sent the restart and showed the empty identity.
        host_.awaitRestart();
        return;
    }
    close();
}

std::optional<DeviceImage> DeviceWorkflows::compare()
{
    open();
    auto port = host_.makePort();
    SequenceHooks h = hooks(*port);
    std::optional<DeviceImage> controller;
    const SequenceResult result = CompareSequence(h, image_);
    if (result.outcome == SequenceOutcome::Different)
        controller = readControllerCopy(*port, 1);
    std::optional<QByteArray> held;
    // The recorded area is the image when the two match, or the controller's copy after a
    // difference, or nothing when that read failed.
    if (result.ok())
        held = image_.slice(kConfigurationOffset, kConfigurationSize);
    else if (controller)
        held = controller->slice(kConfigurationOffset, kConfigurationSize);
    note(registry::Operation::Compare, *port, result, result.ok(), held);
    close();
    return controller;
}

void DeviceWorkflows::restart()
{
    open();
    auto port = host_.makePort();
    SequenceHooks h = hooks(*port);
    const SequenceResult identified = IdentifySequence(h);
    // The restart is sent only after identification and an accepted administrative password;
    // either failure is recorded and ends with close().
    if (identified.ok() && sendAdministrativePassword(*port) == 0) {
        note(registry::Operation::Restart, *port, identified, true, std::nullopt);
        restartEnding(*port);
        return;
    }
    note(registry::Operation::Restart, *port, identified, false, std::nullopt);
    close();
}

void DeviceWorkflows::readImei()
{
    open();
    auto port = host_.makePort();
    SequenceHooks h = hooks(*port);
    const SequenceResult result = IdentifySequence(h);
    // The clipboard is filled only when identification and the password both succeeded.
    const bool ok = result.ok() && sendAdministrativePassword(*port) == 0;
    if (ok) {
        // The IMEI as the identity group shows it.
        QGuiApplication::clipboard()->setText(QStringLiteral("IMEI: ") + device_.iGSMIMEILabel->text());
    }
    note(registry::Operation::Identify, *port, result, ok, std::nullopt);
    close();
}

void DeviceWorkflows::factoryConfiguration()
{
    open();
    auto port = host_.makePort();
    SequenceHooks h = hooks(*port);
    const SequenceResult identified = IdentifySequence(h);
    if (!identified.ok()) {
        note(registry::Operation::Factory, *port, identified, false, std::nullopt);
        close();
        return;
    }
    // The password sent here is the one built from an empty byte array, not the image's.
    auto empty = PasswordPayload(QByteArray());
    if (runStep(*port, LinkOperation::SendPassword, 0, empty.data(), int(empty.size())) != 0) {
        // Only a refusal starts the countdown; a broken exchange just ends here.
        if (lastStepText_ != linkText(texts_.LinkStatusTexts, TextPasswordRequired)) {
            note(registry::Operation::Factory, *port, identified, false, std::nullopt);
            close();
            return;
        }
        // The controller gives up its configuration only after staying connected and
        // polled for the whole countdown; the monitor keeps polling meanwhile.
        host_.resumeMonitor();
        bool completed = false;
        {
            // The predicate is true while the monitor gets no answer, which lets the dialog react
            // to the controller dropping off during the countdown.
            TFormClearConfig dialog([this] { return !host_.monitorAnswered(); }, factoryCountdownSeconds_, window_);
            host_.clearConfigDialogShown(&dialog);
            dialog.exec();
            completed = dialog.completed();
        }
        // A countdown that did not complete records nothing and skips close(); the monitor keeps
        // running because it was resumed above.
        if (!completed) {
            host_.setDeviceActionsEnabled(true);
            return;
        }
        // The monitor stops again before the area writes so its polling does not interleave with
        // them.
        host_.pauseMonitor();
    }
    ResetConfigurationArea(image_);
    // The reset configuration goes to area 1, and the mode memory and apply steps follow only when
    // that write succeeded.
    if (runStep(*port, LinkOperation::ProgramArea, 1, image_.data() + kConfigurationOffset, kConfigurationSize)
        == 0) {
        note(registry::Operation::Factory, *port, identified, true, image_.slice(kConfigurationOffset, kConfigurationSize));
        ResetModeMemory(image_);
        // The answers of the mode-memory write and of the apply step are not checked and do not
        // change the recorded success.
        runStep(*port, LinkOperation::ProgramArea, 4, image_.data() + kModeMemoryOffset, kModeMemorySize);
        std::uint8_t zero = 0;
        runStep(*port, LinkOperation::ApplyConfiguration, 0, &zero, 1, true);
    } else {
        // Planned chunks are the size divided by the largest chunk, rounded up: with a
        // hypothetical size of 1000 and chunk size of 256, (1000 + 255) / 256 gives 4.
        reportIncompleteWrite(lastOutcome_.chunksWritten, (kConfigurationSize + kMaxChunk - 1) / kMaxChunk);
        note(registry::Operation::Factory, *port, identified, false, std::nullopt, true);
    }
    close();
}

bool DeviceWorkflows::identifyForCommand(BytePort& port)
{
    SequenceHooks h = hooks(port);
    return IdentifySequence(h).ok();
}

void DeviceWorkflows::deviceControl(const QByteArray& payload)
{
    // A payload of the wrong size is dropped before anything on screen or on the line changes.
    if (payload.size() != kControlPayloadSize)
        return;
    beginAction();
    host_.pauseMonitor();
    host_.setDeviceActionsEnabled(false);
    window_->repaint();
    auto port = host_.makePort();
    if (identifyForCommand(*port) && sendAdministrativePassword(*port) == 0) {
        // Copied because the step takes a writable buffer and the payload is const.
        QByteArray bytes = payload;
        runStep(*port, LinkOperation::DeviceControl, 0, reinterpret_cast<std::uint8_t*>(bytes.data()),
                int(bytes.size()), true);
        // Status field 3 shows the hidden step's last text, kept by reportHidden.
        host_.setStatusText(3, tmpLabelText_);
    }
    host_.setDeviceActionsEnabled(true);
    host_.resumeMonitor();
}

bool DeviceWorkflows::setClock(const QByteArray& payload)
{
    if (payload.size() != kClockPayloadSize)
        return false;
    beginAction();
    host_.pauseMonitor();
    host_.setDeviceActionsEnabled(false);
    window_->repaint();
    auto port = host_.makePort();
    // Unlike deviceControl, only identification precedes the clock step; no password is sent.
    if (!identifyForCommand(*port)) {
        host_.setDeviceActionsEnabled(true);
        host_.resumeMonitor();
        return false;
    }
    QByteArray bytes = payload;
    runStep(*port, LinkOperation::SetClock, 0, reinterpret_cast<std::uint8_t*>(bytes.data()), int(bytes.size()),
            true);
    host_.setStatusText(3, tmpLabelText_);
    host_.resumeMonitor();
    host_.setDeviceActionsEnabled(true);
    return true;
}

std::optional<DeviceImage> DeviceWorkflows::readControllerCopy(BytePort& port, int area)
{
    const MemoryAreaInfo* info = findMemoryArea(area);
    if (!info || !info->held)
        return std::nullopt;
    // The copy starts as the image, so only the area read differs from what the window holds.
    DeviceImage copy = image_;
    LinkCallbacks callbacks;
    callbacks.texts = texts_.LinkStatusTexts;
    // No reports: the action text keeps the compare's verdict.
    callbacks.progress = progressBar();
    const LinkRequest request = areaRequest(LinkOperation::ReadArea, area, copy.data() + info->offset, info->size);
    // Any failed read gives nullopt, never a partly filled copy.
    if (runLinkStep(port, request, callbacks) != 0)
        return std::nullopt;
    return copy;
}

// Works like RunAreaTransfer but through the host, with the monitor paused rather than stopped,
// and it records an event for the transfer.
bool DeviceWorkflows::transferArea(AreaTransfer kind, const AreaTransferTarget& target)
{
    const MemoryAreaInfo* info = findMemoryArea(target.area);
    if (!info || !info->held)
        return false;
    host_.pauseMonitor();
    std::unique_ptr<BytePort> port = host_.makePort();
    SequenceHooks hooks;
    hooks.port = port.get();
    hooks.texts = texts_.LinkStatusTexts;
    // Saved just before each report replaces the page label, so the unsupported-model branch can
    // restore it.
    QString previousText;
    hooks.report = [&](const QString& text, ReportColour colour) {
        previousText = target.statusLabel->text();
        showReport(target.statusLabel, text, reportRgb(colour));
    };
    hooks.showIdentity = [&](const IdentityTexts& identity) {
        showIdentity(identity);
        window_->repaint();
    };
    hooks.runner = [&](BytePort& p, const LinkRequest& r, const LinkCallbacks& c) {
        return runLinkStep(p, r, c);
    };

    bool ok = false;
    bool areaSent = false;
    const SequenceResult opening = IdentifySequence(hooks);
    if (opening.outcome == SequenceOutcome::UnsupportedModel) {
        // This message belongs to the window's action label, not to the page's.
        target.statusLabel->setText(previousText);
        reportAction(UnsupportedModelMessage(opening.identity.deviceName), ReportColour::Red);
        // Only this branch turns the device actions back on.
        host_.setDeviceActionsEnabled(true);
        if (host_.currentPage() == 50)
            host_.setSixActionsEnabled(false); // the page on screen keeps its six actions off
    } else if (opening.outcome == SequenceOutcome::UnsupportedVersion) {
        target.statusLabel->setText(UnsupportedVersionMessage(host_.statusText(2)));
    } else if (opening.ok()) {
        const int page = host_.currentPage();
        // Program and compare send what the page shows, so the page is stored first.
        // A read stores the page only once the controller has accepted the password:
        // a refused password must leave both the image and the page's edits as they were.
        if (kind != AreaTransfer::Read) {
            host_.packPage(page);
            host_.unpackPage(page); // the edits show what is stored
        }
        auto password = PasswordPayload(image_);
        LinkCallbacks callbacks;
        callbacks.texts = hooks.texts;
        callbacks.report = hooks.report;
        const int pw = runLinkStep(
            *port, shortRequest(LinkOperation::SendPassword, password.data(), int(password.size())), callbacks);
        if (pw == 0) {
            if (kind == AreaTransfer::Read)
                host_.packPage(page);
            const LinkOperation op = kind == AreaTransfer::Read      ? LinkOperation::ReadArea
                                     : kind == AreaTransfer::Program ? LinkOperation::ProgramArea
                                                                     : LinkOperation::CompareArea;
            // The area operation reads into or sends from the image at the area's own offset and
            // size.
            LinkRequest request = areaRequest(op, target.area, image_.data() + info->offset, info->size);
            if (QProgressBar* bar = target.progressBar)
                callbacks.progress = [bar](int position, int maximum) {
                    // A maximum of zero or less becomes 100 so the bar keeps a usable range.
                    bar->setMaximum(maximum > 0 ? maximum : 100);
                    bar->setValue(position);
                };
            ok = runLinkStep(*port, request, callbacks) == 0;
            if (kind == AreaTransfer::Read)
                host_.unpackPage(page);
            // Marks that the area operation was started, which tells a program that failed midway
            // from one that never started.
            areaSent = true;
        }
        // What the controller holds is known only when the whole configuration area went
        // over the line; a program of it that failed midway leaves it unknown.
        const bool whole = target.area == 1;
        const registry::Operation op = kind == AreaTransfer::Read      ? registry::Operation::Read
                                       : kind == AreaTransfer::Program ? registry::Operation::Write
                                                                       : registry::Operation::Compare;
        note(op, *port, opening, ok,
             ok && whole ? std::optional(image_.slice(kConfigurationOffset, kConfigurationSize)) : std::nullopt,
             kind == AreaTransfer::Program && areaSent && !ok);
    }
    // Runs on every path after the area check, including the model and version refusals.
    host_.resumeMonitor();
    return ok;
}

} // namespace zel
