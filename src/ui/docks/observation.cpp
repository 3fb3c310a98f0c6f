#include "ui/docks/observation.h"

#include "link/trace.h"
#include "ui/docks/trace_dock.h"
#include "ui/docks/trends_dock.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace zel {

namespace {

const char* const kTraceItem = QT_TRANSLATE_NOOP("Observation", "Журнал обмена...");
const char* const kTrendsItem = QT_TRANSLATE_NOOP("Observation", "Графики...");
const char* const kTraceCaption = QT_TRANSLATE_NOOP("Observation", "Журнал обмена");
const char* const kTraceFileError = QT_TRANSLATE_NOOP("Observation", "Невозможно открыть файл журнала обмена: %1");

// The window keeps a fixed layout, so its docks float beside it; one that is dropped
// back onto the window floats again at once.
void floatBeside(QMainWindow& window, QDockWidget* dock)
{
    dock->hide();
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    dock->setFloating(true);
    QObject::connect(dock, &QDockWidget::topLevelChanged, dock, [dock](bool floating) {
        if (!floating)
            QTimer::singleShot(0, dock, [dock] { dock->setFloating(true); });
    });
}

// Opens a dock; the first time over the window's page area, clear of its menu.
template <class Dock>
void openDock(QMainWindow& window, Dock* dock, QPoint offset)
{
    const bool first = !dock->property("zelPlaced").toBool();
    dock->open();
    if (first) {
        dock->move(window.frameGeometry().topLeft() + offset);
        dock->setProperty("zelPlaced", true);
    }
}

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
    floatBeside(window_, trace_);
    return trace_;
}

TrendsDock* ObservationDocks::trendsDock()
{
    if (trends_)
        return trends_;
    trends_ = new TrendsDock(&window_);
    floatBeside(window_, trends_);
    trends_->attachMonitor(runningMonitor_ ? runningMonitor_() : nullptr);
    return trends_;
}

void ObservationDocks::attachMonitor(TMainPanelControl* monitor)
{
    if (trends_)
        trends_->attachMonitor(monitor);
}

void ObservationDocks::install(QMenu* settings, QMenu* controller)
{
    if (settings) {
        auto* item = settings->addAction(QCoreApplication::translate("Observation", kTraceItem));
        item->setObjectName("TraceLog1");
        connect(item, &QAction::triggered, this, [this] { openDock(window_, traceDock(), QPoint(60, 160)); });
    }
    if (controller) {
        controller->addSeparator()->setObjectName("N18");
        auto* item = controller->addAction(QCoreApplication::translate("Observation", kTrendsItem));
        item->setObjectName("Trends1");
        connect(item, &QAction::triggered, this, [this] { openDock(window_, trendsDock(), QPoint(100, 60)); });
    }
}

void ObservationDocks::openTraceFile(const QString& path)
{
    if (path.isEmpty())
        return;
    QString error;
    if (!log_->openFile(path, &error)) {
        const QString text = QCoreApplication::translate("Observation", kTraceFileError).arg(path) + QLatin1Char('\n') + error;
        QMainWindow* w = &window_;
        QTimer::singleShot(0, w, [w, text] {
            QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Observation", kTraceCaption), text, QMessageBox::Ok, w);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        });
    }
}

} // namespace zel
