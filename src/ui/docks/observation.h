#pragma once
// The window's tools for watching the link: the traffic log ("Настройка > Журнал
// обмена...") and the live plots ("Контроллер > Графики..."), both docks made when
// first asked for.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QMainWindow;
class QMenu;

namespace zel {

class TMainPanelControl;
class TraceDock;
class TraceLog;
class TrendsDock;

class ObservationDocks : public QObject {
    Q_OBJECT
public:
    // The docks float beside `window` (also the parent); `log` is what the traffic log
    // shows; `runningMonitor` gives the live monitor running now, or nullptr.
    ObservationDocks(QMainWindow& window, std::shared_ptr<TraceLog> log,
                     std::function<TMainPanelControl*()> runningMonitor);

    // Adds the log's item to `settings` and the plots' item to `controller`; a menu
    // that is missing gets nothing.
    void install(QMenu* settings, QMenu* controller);
    // Starts the log file when a path is given; when it cannot be written, a warning
    // follows once the window runs.
    void openTraceFile(const QString& path);

    // The docks, made on first use.
    TraceDock* traceDock();
    TrendsDock* trendsDock();
    // A new live monitor feeds the plots if they exist.
    void attachMonitor(TMainPanelControl* monitor);

private:
    QMainWindow& window_;
    std::shared_ptr<TraceLog> log_;
    std::function<TMainPanelControl*()> runningMonitor_;
    QPointer<TraceDock> trace_;
    QPointer<TrendsDock> trends_;
};

} // namespace zel
