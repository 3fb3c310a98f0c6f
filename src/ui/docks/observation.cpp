/*
 * Creates the exchange-log dock and the trends dock on first use and places them in the main
 * window. Each dock is added at a default area, then restored from the window's saved dock state,
 * and shown only by openDock, called from the menu items or from the saved open flags. The docks
 * are created lazily as window children and cached in trace_ and trends_. The CSV locale and the
 * running-monitor callback are kept, so a trends dock created later still gets them. A failure to
 * open a trace file is reported in a message box posted to the event loop.
 */
#include "ui/docks/observation.h"

#include "link/trace.h"
#include "ui/docks/trace_dock.h"
#include "ui/docks/trends_dock.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

namespace zel {

namespace {

const char* const kTraceItem = QT_TRANSLATE_NOOP("Observation", "Журнал обмена...");
const char* const kTrendsItem = QT_TRANSLATE_NOOP("Observation", "Графики...");
const char* const kTraceCaption = QT_TRANSLATE_NOOP("Observation", "Журнал обмена");
const char* const kTraceFileError = QT_TRANSLATE_NOOP("Observation", "Невозможно открыть файл журнала обмена: %1");

// A new dock takes its place from the window's saved state when it has one, else
// `area`; only a dock the user floats leaves the window.
void dockIn(QMainWindow& window, QDockWidget* dock, Qt::DockWidgetArea area)
{
    // Hidden before it is added, and again after restoreDockWidget, which may show a dock that was
    // visible in the saved state; only openDock shows it.
    dock->hide();
    dock->setAllowedAreas(Qt::AllDockWidgetAreas);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable
                      | QDockWidget::DockWidgetMovable);
    window.addDockWidget(area, dock);
    window.restoreDockWidget(dock);
    dock->hide();
}

// Opens a dock where it was, docked unless the user floated it.
template <class Dock>
void openDock(Dock* dock)
{
    // Records the floating state before the dock's open() and puts it back if open() changed it.
    const bool floating = dock->isFloating();
    dock->open();
    if (dock->isFloating() != floating)
        dock->setFloating(floating);
    dock->show();
    dock->raise();
}

const char* const kOpenTraceKey = "traceOpen";
const char* const kOpenTrendsKey = "trendsOpen";

} // namespace

ObservationDocks::ObservationDocks(QMainWindow& window, std::shared_ptr<TraceLog> log,
                                   std::function<TMainPanelControl*()> runningMonitor)
    : QObject(&window), window_(window), log_(std::move(log)), runningMonitor_(std::move(runningMonitor))
{
}

TraceDock* ObservationDocks::traceDock()
{
    if (trace_)
        return trace_;
    trace_ = new TraceDock(log_, &window_);
    dockIn(window_, trace_, Qt::BottomDockWidgetArea);
    return trace_;
}

TrendsDock* ObservationDocks::trendsDock()
{
    if (trends_)
        return trends_;
    trends_ = new TrendsDock(&window_);
    trends_->setCsvLocale(csvLocale_);
    dockIn(window_, trends_, Qt::RightDockWidgetArea);
    // The new dock gets the monitor running now, or null when there is no callback.
    trends_->attachMonitor(runningMonitor_ ? runningMonitor_() : nullptr);
    return trends_;
}

void ObservationDocks::setCsvLocale(const QLocale& locale)
{
    // Kept for a trends dock not yet created.
    csvLocale_ = locale;
    if (trends_)
        trends_->setCsvLocale(locale);
}

void ObservationDocks::attachMonitor(TMainPanelControl* monitor)
{
    // With no trends dock yet, nothing is stored; trendsDock later asks runningMonitor_ instead.
    if (trends_)
        trends_->attachMonitor(monitor);
}

void ObservationDocks::saveOpen(QSettings& settings) const
{
    // A dock never created is saved as closed.
    settings.setValue(QLatin1String(kOpenTraceKey), trace_ && trace_->isVisible());
    settings.setValue(QLatin1String(kOpenTrendsKey), trends_ && trends_->isVisible());
}

void ObservationDocks::restoreOpen(QSettings& settings)
{
    // Opening a dock from the saved flag creates it first.
    if (settings.value(QLatin1String(kOpenTraceKey)).toBool())
        openDock(traceDock());
    if (settings.value(QLatin1String(kOpenTrendsKey)).toBool())
        openDock(trendsDock());
}

void ObservationDocks::install(QMenu* settings, QMenu* controller)
{
    if (settings) {
        auto* item = settings->addAction(QCoreApplication::translate("Observation", kTraceItem));
        item->setObjectName("TraceLog1");
        connect(item, &QAction::triggered, this, [this] { openDock(traceDock()); });
    }
    if (controller) {
        controller->addSeparator()->setObjectName("N18");
        auto* item = controller->addAction(QCoreApplication::translate("Observation", kTrendsItem));
        item->setObjectName("Trends1");
        connect(item, &QAction::triggered, this, [this] { openDock(trendsDock()); });
    }
}

void ObservationDocks::openTraceFile(const QString& path)
{
    // An empty path does nothing.
    if (path.isEmpty())
        return;
    QString error;
    if (!log_->openFile(path, &error)) {
        const QString text = QCoreApplication::translate("Observation", kTraceFileError).arg(path) + QLatin1Char('\n') + error;
        QMainWindow* w = &window_;
        // The warning is posted with a zero-delay timer, so it is shown from the event loop rather
        // than inside the caller. The box sits over the main window.
        QTimer::singleShot(0, w, [w, text] {
            QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Observation", kTraceCaption), text, QMessageBox::Ok, w);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        });
    }
}

} // namespace zel
