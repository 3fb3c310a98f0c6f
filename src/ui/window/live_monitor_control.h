#pragma once
// Starting and stopping the live monitor. The monitor polls the controller on its own
// thread and feeds the status bar and the pages through queued signals.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace zel {

class DeviceImage;
class PageAccess;
class TMainPanelControl;
class TraceLog;
struct InterfaceTexts;

struct MonitorSources {
    std::function<QString()> portName;    // the port it opens
    std::function<QString()> displayName; // what status panel 1 calls it
    std::shared_ptr<TraceLog> log;
    // Status panels 1 to 3.
    std::function<void(int panel, const QString& text)> setStatusText;
};

class LiveMonitorControl : public QObject {
    Q_OBJECT
public:
    // The monitor follows the page on show and takes the password from `image`.
    LiveMonitorControl(MonitorSources sources, const InterfaceTexts& texts, PageAccess& pages,
                       const DeviceImage& image, QObject* parent);
    ~LiveMonitorControl() override;

    // A new monitor on the port, wired to the pages. Does nothing when one runs.
    void start();
    // Asks the running monitor to end, waits for it and destroys it.
    void stop();
    // The running monitor, or nullptr.
    TMainPanelControl* monitor() const;
    // False when a monitor runs and its last cycle got no answer.
    bool lastCycleAnswered() const;
    // The monitor's answered flag; false when none runs.
    bool answered() const;
    QObject*& handle() { return monitor_; }

signals:
    // A new monitor is about to start polling (the plots follow it).
    void started(TMainPanelControl* monitor);

private:
    void wire(TMainPanelControl* m);

    MonitorSources sources_;
    const InterfaceTexts& texts_;
    PageAccess& pages_;
    const DeviceImage& image_;
    QObject* monitor_ = nullptr;
};

} // namespace zel
