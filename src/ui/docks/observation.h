#pragma once
// The window's tools for watching the link: the traffic log ("Настройка > Журнал
// обмена...") and the live plots ("Контроллер > Графики..."), both docks made when
// first asked for. They dock at the window's edges (the log below the page, the plots
// beside it) and may be floated, tabbed together or closed.

#include <QObject>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QDockWidget;
class QMainWindow;
class QMenu;
class QSettings;

namespace zel {

class TMainPanelControl;
class TraceDock;
class TraceLog;
class TrendsDock;

class ObservationDocks : public QObject {
    Q_OBJECT
public:
    // The docks dock in `window` (also the parent); `log` is what the traffic log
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
    // The locale the plots' CSV files are written for (the window's language).
    void setCsvLocale(const QLocale& locale);
    // A new live monitor feeds the plots if they exist.
    void attachMonitor(TMainPanelControl* monitor);

    // Which docks were open at close; the window's state keeps where they were.
    void saveOpen(QSettings& settings) const;
    // Opens again the docks open at the last close.
    void restoreOpen(QSettings& settings);

private:
    QMainWindow& window_;
    std::shared_ptr<TraceLog> log_;
    std::function<TMainPanelControl*()> runningMonitor_;
    QPointer<TraceDock> trace_;
    QPointer<TrendsDock> trends_;
    QLocale csvLocale_{QLocale::Russian, QLocale::Russia};
};

} // namespace zel
