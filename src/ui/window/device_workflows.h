#pragma once
// The device workflows (read, program, reconfigure, compare, restart, factory
// configuration, IMEI) and the device commands. Each step runs on a link worker; the
// caller waits for it in a local event loop that repaints but takes no user input, so
// the progress bar and the action text move while nothing can re-enter.

#include "image/device_image.h"
#include "link/byte_port.h"
#include "link/identity.h"
#include "link/link_operation.h"
#include "link/sequences.h"
#include "registry/event_recorder.h"
#include "ui/pages/page_host.h"

#include <QObject>
#include <memory>
#include <optional>

class QWidget;

namespace zel {

class DevicePanel;
class TFormClearConfig;
struct InterfaceTexts;

// What the workflows ask of the window around them.
class WorkflowHost {
public:
    virtual ~WorkflowHost() = default;
    // A port on the window's port (tests give one that fails in a chosen way).
    virtual std::unique_ptr<BytePort> makePort() = 0;
    // The live monitor leaves the port to a workflow and gets it back.
    virtual void pauseMonitor() = 0;
    virtual void resumeMonitor() = 0;
    // False when a monitor runs and its last cycle got no answer.
    virtual bool monitorAnswered() const = 0;
    // The device, file and port actions, off while a workflow runs.
    virtual void setDeviceActionsEnabled(bool on) = 0;
    // The restarting controller gets 3 s of quiet before the monitor polls it again.
    virtual void awaitRestart() = 0;
    // The six device actions the system parameters page holds off while it is on show.
    virtual void setSixActionsEnabled(bool on) = 0;
    virtual void selectPage(int page) = 0;
    virtual int currentPage() const = 0;
    virtual void packPage(int page) = 0;
    virtual void unpackPage(int page) = 0;
    virtual QString statusText(int panel) const = 0;
    virtual void setStatusText(int panel, const QString& text) = 0;
    virtual void showWarning(const QString& caption, const QString& text) = 0;
    // Right before the factory countdown runs (tests answer it through this).
    virtual void clearConfigDialogShown(TFormClearConfig* dialog) = 0;
    // A link step ended: a whole area of the image may now match the controller.
    virtual void noteAreaTransfer(const LinkRequest& request, int result) = 0;
};

class DeviceWorkflows : public QObject {
    Q_OBJECT
public:
    // Reports go to the device page; dialogs open over `window`.
    DeviceWorkflows(DeviceImage& image, const InterfaceTexts& texts, DevicePanel& device, WorkflowHost& host,
                    int factoryCountdownSeconds, QWidget* window);

    // Runs one link operation on a worker and waits for it (see the header comment).
    int runLinkStep(BytePort& port, const LinkRequest& request, const LinkCallbacks& callbacks);

    SequenceResult read();
    // Program (restart = true) or reconfigure.
    void write(bool restart);
    // The controller's configuration when it differs from the image, else nullopt.
    std::optional<DeviceImage> compare();
    void restart();
    void readImei();
    // Erases the controller's configuration (the caller has asked the user).
    void factoryConfiguration();
    // Device commands: identify, (password,) one command, status panel 3 := its result.
    void deviceControl(const QByteArray& payload);
    // True when the clock command was sent.
    bool setClock(const QByteArray& payload);
    // Read, program or compare of one memory area from its own page: identify, model
    // and version checks, password, then the area operation, reported on the page.
    // True when the area operation succeeded (for Compare: the data are equal).
    bool transferArea(AreaTransfer kind, const AreaTransferTarget& target);
    // Reads the area into a copy of the image, without reports in the action text;
    // nullopt when the read failed.
    std::optional<DeviceImage> readControllerCopy(BytePort& port, int area);

    // Where the workflows leave their events for the registry of units (none: not recorded).
    void setRecorder(registry::EventRecorder* recorder) { recorder_ = recorder; }

    // Text of the hidden label that takes the reports not meant for the action text.
    QString hiddenReportText() const { return tmpLabelText_; }
    void reportAction(const QString& text, ReportColour colour);
    void showIdentity(const IdentityTexts& identity);

private:
    void beginAction();
    void reportIncompleteWrite(int chunksWritten, int chunksPlanned);
    void reportHidden(const QString& text);
    void open();
    void close();
    void restartEnding(BytePort& port);
    int sendAdministrativePassword(BytePort& port);
    bool identifyForCommand(BytePort& port);
    SequenceHooks hooks(BytePort& port);
    // Runs one step; reports go to the action text, or to the hidden label when hidden.
    int runStep(BytePort& port, LinkOperation op, int area, std::uint8_t* buffer, int size, bool hidden = false);
    LinkProgress progressBar() const;
    // An event for the recorder: the identified controller, the outcome and what it holds.
    void note(registry::Operation op, const BytePort& port, const SequenceResult& result, bool ok,
              std::optional<QByteArray> area, bool interrupted = false);

    DeviceImage& image_;
    const InterfaceTexts& texts_;
    DevicePanel& device_;
    WorkflowHost& host_;
    int factoryCountdownSeconds_;
    QWidget* window_;
    QString tmpLabelText_;
    QString lastStepText_;    // the text the last step ended with
    LinkOutcome lastOutcome_; // what the last step's line cost and wrote
    registry::EventRecorder* recorder_ = nullptr;
    QString firstFailure_;    // the first red text of the workflow under way
};

} // namespace zel
