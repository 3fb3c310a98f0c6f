#include "ui/docks/observation.h"

#include "link/trace.h"
#include "ui/window/live_monitor_control.h"
#include "ui/window/main_window.h"
#include "ui/docks/trace_dock.h"
#include "ui/docks/trends_dock.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

namespace zel {

namespace {

const char* const kTraceItem = "Журнал обмена...";
const char* const kTrendsItem = "Графики...";
const char* const kTraceCaption = "Журнал обмена";
const char* const kTraceFileError = "Невозможно открыть файл журнала обмена: %1";

// The window keeps a fixed layout, so its docks float beside it; one that is dropped
// back onto the window floats again at once.
void floatBeside(TForm1& window, QDockWidget* dock)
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
void openDock(TForm1& window, Dock* dock, QPoint offset)
{
    const bool first = !dock->property("zelPlaced").toBool();
    dock->open();
    if (first) {
        dock->move(window.frameGeometry().topLeft() + offset);
        dock->setProperty("zelPlaced", true);
    }
}

QMenu* menuNamed(TForm1& window, const char* name)
{
    return window.menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
}

} // namespace

TraceDock* traceDock(TForm1& window)
{
    if (auto* dock = window.findChild<TraceDock*>())
        return dock;
    auto* dock = new TraceDock(window.traceLog(), &window);
    floatBeside(window, dock);
    return dock;
}

TrendsDock* trendsDock(TForm1& window)
{
    if (auto* dock = window.findChild<TrendsDock*>())
        return dock;
    auto* dock = new TrendsDock(&window);
    floatBeside(window, dock);
    dock->attachMonitor(liveMonitor(window));
    return dock;
}

void attachTrends(TForm1& window, TMainPanelControl* monitor)
{
    if (auto* dock = window.findChild<TrendsDock*>())
        dock->attachMonitor(monitor);
}

void installObservation(TForm1& window, const QString& traceFile)
{
    TForm1* w = &window;
    if (QMenu* settings = menuNamed(window, "N8")) {
        auto* item = settings->addAction(QString::fromUtf8(kTraceItem));
        item->setObjectName("TraceLog1");
        QObject::connect(item, &QAction::triggered, w, [w] { openDock(*w, traceDock(*w), QPoint(60, 160)); });
    }
    if (QMenu* controller = menuNamed(window, "N9")) {
        controller->addSeparator()->setObjectName("N18");
        auto* item = controller->addAction(QString::fromUtf8(kTrendsItem));
        item->setObjectName("Trends1");
        QObject::connect(item, &QAction::triggered, w, [w] { openDock(*w, trendsDock(*w), QPoint(100, 60)); });
    }
    if (traceFile.isEmpty())
        return;
    QString error;
    if (!window.traceLog()->openFile(traceFile, &error)) {
        const QString text = QString::fromUtf8(kTraceFileError).arg(traceFile) + QLatin1Char('\n') + error;
        QTimer::singleShot(0, w, [w, text] {
            QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kTraceCaption), text, QMessageBox::Ok, w);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        });
    }
}

} // namespace zel
