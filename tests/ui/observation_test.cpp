// The window's traffic log and live plots, against the simulated controller on a
// pseudo-terminal.
#include "link/trace.h"
#include "wait_for.h"
#include "monitor/main_panel_control.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/window/live_monitor_control.h"
#include "ui/window/main_window.h"
#include "ui/docks/observation.h"
#include "ui/docks/trace_dock.h"
#include "ui/docks/trends_dock.h"

#include <QDockWidget>
#include <QFileInfo>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QDockWidget>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace zel;

namespace {

QAction* menuItem(TForm1& w, const char* name) { return w.findChild<QAction*>(QString::fromLatin1(name)); }

class WindowObservation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        port = host.start();
        ASSERT_FALSE(port.isEmpty());
    }
    void TearDown() override
    {
        if (window)
            stopLiveMonitor(*window);
        window.reset();
        host.stop();
        QDir::setCurrent(previous);
    }
    void makeWindow(const QString& traceFile = {})
    {
        StartOptions o;
        o.portName = port;
        o.startTimer = false;
        o.traceFile = traceFile;
        window = std::make_unique<TForm1>(o);
        window->show(); // the docks dock in it
        window->Timer2Timer(); // the live monitor runs, the actions are enabled
    }
    // A dock that is not floated sits at its edge, clear of the page.
    void expectDockedBeside(QDockWidget* dock, Qt::DockWidgetArea area)
    {
        EXPECT_FALSE(dock->isFloating()) << dock->objectName().toStdString();
        EXPECT_EQ(window->dockWidgetArea(dock), area) << dock->objectName().toStdString();
        auto* pages = window->findChild<QWidget*>(QStringLiteral("PageScroll"));
        ASSERT_NE(pages, nullptr);
        const QRect page(pages->mapTo(window.get(), QPoint(0, 0)), pages->size());
        EXPECT_FALSE(page.intersects(dock->geometry())) << dock->objectName().toStdString();
    }
    QString readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<unreadable>");
    }

    QTemporaryDir dir;
    QString previous;
    sim::SimEngine engine;
    sim::SimHost host{engine};
    QString port;
    std::unique_ptr<TForm1> window;
};

TEST_F(WindowObservation, TheTraceFileAndTheDockShowEveryFrameOfARead)
{
    const QString file = dir.filePath("trace.txt");
    makeWindow(file);
    window->ReadConf->trigger();
    ASSERT_EQ(window->actionLabel()->text(), "Данные считаны");

    QAction* item = menuItem(*window, "TraceLog1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Журнал обмена...");
    item->trigger();
    TraceDock* dock = traceDock(*window);
    ASSERT_TRUE(dock->isVisible());
    QCoreApplication::processEvents();
    expectDockedBeside(dock, Qt::BottomDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "Журнал обмена");
    EXPECT_EQ(dock->TraceFileLabel->text(), "Файл журнала: " + file);
    // Headed columns; the meanings in the window's language, the log's own words in the file.
    auto* table = dock->TraceTable;
    QStringList headings;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        headings << table->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, QStringList({"Время, с", "Направление", "Команда", "Длина", "Значение", "Байты"}));
    auto shownMeanings = [&] {
        QStringList out;
        for (int r = 0; r < dock->shownRows(); ++r)
            out << dock->shownText(r, 4);
        return out.join('\n');
    };
    const QString shown = shownMeanings();
    for (const char* expected : {"идентификация", "пароль (пустой)", "статус 0 (выполнено)",
                                 "чтение области 1 с адреса 0x0000, 256 байт", "чтение области 1 с адреса 0x1400, 172 байт",
                                 "область 1 с адреса 0x1400, 172 байт"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected;
    // Seconds with milliseconds since the log began.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d{3}$").match(dock->shownText(0, 0)).hasMatch())
        << dock->shownText(0, 0).toStdString();

    // The monitor's polling is hidden until asked for; then its cycles keep coming in.
    const int operationRows = dock->shownRows();
    ASSERT_TRUE(waitFor([&] { return window->traceLog()->lastSequence() > operationRows + 20; }));
    dock->pull();
    EXPECT_EQ(dock->shownRows(), operationRows);
    dock->ShowPolling->setChecked(true);
    const int rows = dock->shownRows();
    EXPECT_GT(rows, operationRows);
    ASSERT_TRUE(waitFor([&] { return dock->shownRows() > rows + 4; }));
    EXPECT_TRUE(QRegularExpression("^(TX|RX|--)$").match(dock->shownText(dock->shownRows() - 1, 1)).hasMatch());

    // The filter finds lines in either language.
    dock->TraceFilter->setText("0x1400");
    EXPECT_GE(dock->shownRows(), 2);
    dock->TraceFilter->setText("identify");
    EXPECT_GE(dock->shownRows(), 1);
    dock->TraceFilter->clear();

    window->traceLog()->flush();
    const QString written = readFile(file);
    EXPECT_TRUE(written.contains("read area 1 at 0x1400 for 172 bytes"));

    // Save: the kept lines as they stand.
    dock->askSavePath = [this] { return dir.filePath("saved.txt"); };
    dock->SaveButton->click();
    EXPECT_EQ(readFile(dir.filePath("saved.txt")).split('\n', Qt::SkipEmptyParts).mid(0, 10),
              window->traceLog()->lines().mid(0, 10));
}

TEST_F(WindowObservation, TheDockKeepsTheLastTenThousandLines)
{
    makeWindow();
    // Without --trace the log stays off until the dock is opened.
    ASSERT_TRUE(waitFor([&] { return liveMonitorAnswered(*window); }));
    EXPECT_EQ(window->traceLog()->lastSequence(), 0);
    menuItem(*window, "TraceLog1")->trigger();
    TraceDock* dock = traceDock(*window);
    ASSERT_TRUE(waitFor([&] { return window->traceLog()->lastSequence() > 0; }));
    stopLiveMonitor(*window); // only the lines below from now on

    for (int i = 1; i <= 10050; ++i)
        window->traceLog()->addLine(QStringLiteral("filler %1").arg(i));
    ASSERT_TRUE(waitFor([&] { return dock->shownRows() > 0 && dock->shownText(dock->shownRows() - 1, 4) == "filler 10050"; }));
    EXPECT_LE(dock->shownRows(), 10000);
    EXPECT_EQ(dock->TraceTable->model()->rowCount(), dock->shownRows());
    EXPECT_EQ(window->traceLog()->lines().size(), 10000);

    dock->ShowPolling->setChecked(true);
    EXPECT_EQ(dock->shownRows(), 10000);
    EXPECT_EQ(dock->shownText(0, 4), "filler 51");

    dock->ClearButton->click();
    EXPECT_EQ(dock->shownRows(), 0);
    EXPECT_TRUE(window->traceLog()->lines().isEmpty());
}

TEST_F(WindowObservation, ThePlotsRecordOnAnyPageWhileOpenAndAcrossAWorkflow)
{
    engine.setLive([](sim::LiveState& l) { l.supply = 131; });
    makeWindow();
    window->selectPage(1); // shows nothing of the status block
    QAction* item = menuItem(*window, "Trends1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Графики...");
    item->trigger();
    TrendsDock* dock = trendsDock(*window);
    ASSERT_TRUE(dock->isVisible());
    QCoreApplication::processEvents();
    expectDockedBeside(dock, Qt::RightDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "Графики");
    ASSERT_TRUE(waitFor([&] { return dock->recorder().size() >= 3; }));
    const TrendRecorder& r = dock->recorder();
    EXPECT_DOUBLE_EQ(TrendRecorder::value(r.at(r.size() - 1), TrendSupply), 13.1);
    EXPECT_TRUE(liveMonitor(*window)->statusWanted());

    // A workflow replaces the monitor; the new one feeds the plots too.
    window->ReadConf->trigger();
    ASSERT_EQ(window->actionLabel()->text(), "Данные считаны");
    const int before = r.size();
    ASSERT_TRUE(waitFor([&] { return r.size() >= before + 2; }));
    EXPECT_TRUE(liveMonitor(*window)->statusWanted());
    dock->refresh();
    EXPECT_FALSE(dock->shownSegments(TrendSupply).isEmpty());

    // Closed: the monitor goes back to what the page needs, and the record is kept.
    dock->close();
    EXPECT_FALSE(liveMonitor(*window)->statusWanted());
    const int kept = r.size();
    EXPECT_FALSE(r.at(kept - 1).present); // the line does not run on across the closed spell
    const int cycles = liveMonitor(*window)->cycles();
    ASSERT_TRUE(waitFor([&] { return liveMonitor(*window)->cycles() >= cycles + 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(r.size(), kept);
}

// The plots on their own, on a clock the test moves.
class TrendsView : public ::testing::Test {
protected:
    void SetUp() override
    {
        dock = std::make_unique<TrendsDock>(nullptr, [this] { return now; });
        dock->open();
    }
    void sample(qint64 t, int supply, int input3 = 900)
    {
        now = t;
        StatusBlock s;
        s.mainSupply = supply;
        s.batteryCharge = 90;
        s.inputValues[2] = input3;
        dock->recorder().addSample(t, s);
    }
    static constexpr qint64 kStart = 1'700'000'000'000;
    qint64 now = kStart;
    std::unique_ptr<TrendsDock> dock;
};

TEST_F(TrendsView, GapsTickedInputsPauseSpanAndCsv)
{
    for (int i = 0; i < 20; ++i)
        sample(kStart + i * 500, 120 + i % 3);
    now = kStart + 10'000;
    dock->recorder().addGap(now); // the controller did not answer
    for (int i = 21; i < 40; ++i)
        sample(kStart + i * 500, 120);
    dock->refresh();
    ASSERT_EQ(dock->shownSegments(TrendSupply).size(), 2);
    EXPECT_EQ(dock->shownSegments(TrendSupply)[0].size(), 20);
    EXPECT_DOUBLE_EQ(dock->shownSegments(TrendSupply)[0][1].y(), 12.1);
    EXPECT_TRUE(dock->shownSegments(TrendFirstInput + 2).isEmpty()); // not ticked
    dock->setInputShown(3, true);
    ASSERT_EQ(dock->shownSegments(TrendFirstInput + 2).size(), 2);
    EXPECT_DOUBLE_EQ(dock->shownSegments(TrendFirstInput + 2)[1][0].y(), 900);

    // Paused, the view stays where it was while the record goes on.
    dock->PauseButton->click();
    ASSERT_TRUE(dock->paused());
    const qint64 heldEnd = dock->viewEndMs();
    for (int i = 40; i < 60; ++i)
        sample(kStart + i * 500, 140);
    dock->refresh();
    EXPECT_EQ(dock->viewEndMs(), heldEnd);
    for (const auto& run : dock->shownSegments(TrendSupply))
        for (const QPointF& p : run) {
            if (p.x() <= double(heldEnd)) { // one reading beyond the edge leads the line out of the frame
                EXPECT_LT(p.y(), 14.0) << "a reading after the pause is on screen";
            }
        }
    dock->PauseButton->click();
    EXPECT_GE(dock->viewEndMs(), now);
    EXPECT_DOUBLE_EQ(dock->shownSegments(TrendSupply).back().back().y(), 14.0);

    // A minute of span over ten minutes of record shows only its last minute.
    for (int i = 60; i < 1200; ++i)
        sample(kStart + i * 500, 130);
    dock->setSpanIndex(0);
    EXPECT_EQ(dock->SpanBox->currentText(), "1 мин");
    ASSERT_EQ(dock->shownSegments(TrendSupply).size(), 1);
    EXPECT_GE(dock->shownSegments(TrendSupply)[0].front().x(), double(dock->viewEndMs() - 60'000 - 500));
    // Scrolling back holds the view there: the first minute of the record.
    dock->TimeScroll->setValue(int((kStart + 60'000) / 1000));
    EXPECT_TRUE(dock->paused());
    EXPECT_EQ(dock->viewEndMs(), kStart + 60'000);
    EXPECT_EQ(dock->shownSegments(TrendSupply).size(), 2); // the gap at 10 s is in view again

    // Saved for a spreadsheet in the window's locale; a name without extension gets ".csv".
    QTemporaryDir dir;
    auto saved = [&](const QString& name) {
        dock->askSavePath = [&] { return dir.filePath(name); };
        dock->SaveCsvButton->click();
        QFile f(dir.filePath(QFileInfo(name).suffix().isEmpty() ? name + ".csv" : name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QByteArray record = dock->recorder().toCsv();
    ASSERT_TRUE(record.contains(",12.1,"));
    // Russian (the default): ";" between fields and a decimal comma.
    const QByteArray russian = saved("plots");
    const QList<QByteArray> lines = russian.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(TrendRecorder::csvHeadings().join(';').toUtf8()));
    EXPECT_EQ(lines[1].count(';'), kTrendValueCount);
    EXPECT_TRUE(russian.contains(";12,1;"));
    EXPECT_FALSE(russian.contains("12.1"));
    // English: the recorder's own "," and point.
    dock->setCsvLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(saved("plots-en.csv"), record);
}

// While the plots follow the record, the time bar ends at the plots' right edge and
// moves only when that edge steps on: a bar set anew every second repaints every second.
// New samples are still drawn by the dock's own timer.
TEST_F(TrendsView, TheTimeBarMovesWithTheEdgeAndTheTimerDrawsNewSamples)
{
    for (int i = 0; i < 1800; ++i) // fifteen minutes, more than the span
        sample(kStart + i * 500, 120);
    dock->refresh();
    const qint64 edge = dock->viewEndMs();
    const qint64 step = dock->spanMs() / 20;
    ASSERT_GT(edge, now);
    EXPECT_EQ(dock->TimeScroll->maximum(), int(edge / 1000));
    EXPECT_EQ(dock->TimeScroll->value(), dock->TimeScroll->maximum());
    EXPECT_EQ(dock->TimeScroll->minimum(), int((kStart + dock->spanMs()) / 1000));

    int barChanges = 0;
    QObject::connect(dock->TimeScroll, &QScrollBar::rangeChanged, [&] { ++barChanges; });
    QObject::connect(dock->TimeScroll, &QScrollBar::valueChanged, [&] { ++barChanges; });
    const struct {
        qint64 time;
        bool stepsOn;
    } moments[] = {{edge - step + 1, false}, {edge - step / 2, false}, {edge - 1, false}, {edge, true},
                   {edge + step - 1, false}, {edge + step, true}};
    for (const auto& m : moments) {
        SCOPED_TRACE(m.time - edge);
        const int before = barChanges;
        sample(m.time, 125);
        dock->refresh();
        EXPECT_EQ(barChanges > before, m.stepsOn);
        EXPECT_EQ(dock->TimeScroll->maximum(), int(dock->viewEndMs() / 1000));
        EXPECT_EQ(dock->TimeScroll->value(), dock->TimeScroll->maximum());
        EXPECT_DOUBLE_EQ(dock->shownSegments(TrendSupply).back().back().x(), double(m.time));
    }

    // A sample that comes in is drawn without anyone asking, within the timer's second.
    sample(now + 400, 133);
    ASSERT_TRUE(waitFor([&] { return dock->shownSegments(TrendSupply).back().back().y() == 13.3; }));
}

} // namespace
