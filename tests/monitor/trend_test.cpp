// The record behind the trend plots: samples from the live monitor against the simulated
// controller on a pseudo-terminal, gaps where it did not answer, and the CSV form.
#include "monitor/main_panel_control.h"
#include "wait_for.h"
#include "monitor/trend_recorder.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace zel;

namespace {

// Counts the entries from index from to the end whose present flag is set, adding each bool as 0
// or 1. A from at or past size() gives 0, so the count since a mark recorded just now starts at
// zero.
int countPresent(const TrendRecorder& r, int from = 0)
{
    int n = 0;
    for (int i = from; i < r.size(); ++i)
        n += r.at(i).present;
    return n;
}

// Runs the real monitor against the simulator. First it checks that nothing is recorded while no
// page wants status, then that values arrive, then that a silence leaves gap entries that split
// the plotted line in two.
TEST(TrendRecording, FollowsTheControllerAndLeavesGapsWhileItIsSilent)
{
    // The simulator reports supply as 118, and the recorder turns that into 11.8 (see the check
    // below). Battery, temperature and balance are read back unchanged.
    sim::SimEngine engine;
    engine.setLive([](sim::LiveState& l) {
        l.supply = 118;
        l.battery = 55;
        l.temperature = -5;
        l.balance = 10.5f;
    });
    sim::SimHost host(engine);
    // start() returns the pseudo-terminal path the monitor opens, or an empty string if the host
    // could not start.
    const QString path = host.start();
    ASSERT_FALSE(path.isEmpty());

    TMainPanelControl monitor(path);
    monitor.setPage(2); // a page that shows nothing of the status block
    TrendRecorder record;
    // Both connections are queued, so the record changes only when this thread's event loop runs.
    // That is why processEvents() is called before record.size() is read straight after a wait or
    // after stopping.
    QObject::connect(&monitor, &TMainPanelControl::statusSample, &monitor, [&](const StatusBlock& s) { record.addSample(s); },
                     Qt::QueuedConnection);
    QObject::connect(&monitor, &TMainPanelControl::statusSampleMissing, &monitor, [&] { record.addGap(); },
                     Qt::QueuedConnection);
    monitor.start();

    // Nobody wants the plots: such a page costs no status request.
    const int before = monitor.cycles();
    // Three full cycles pass with status not wanted. Any sample or gap would show up as a non-zero
    // size once the queued calls are drained on the next line.
    ASSERT_TRUE(waitFor([&] { return monitor.cycles() >= before + 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(record.size(), 0);

    monitor.setStatusWanted(true);
    // Waits for three answered samples, not just any three entries, so the last entry checked
    // below is a real reading.
    ASSERT_TRUE(waitFor([&] { return countPresent(record) >= 3; }));
    const TrendSample& s = record.at(record.size() - 1);
    EXPECT_DOUBLE_EQ(TrendRecorder::value(s, TrendSupply), 11.8);
    EXPECT_DOUBLE_EQ(TrendRecorder::value(s, TrendBattery), 55);
    EXPECT_DOUBLE_EQ(TrendRecorder::value(s, TrendTemperature), -5);
    EXPECT_DOUBLE_EQ(TrendRecorder::value(s, TrendBalance), 10.5);
    EXPECT_NEAR(TrendRecorder::value(s, TrendSignal), 21, 2); // the simulator lets it wander
    // TrendFirstInput + 2 is the third input. The simulator gives input i roughly 600 + 150 * i,
    // so 900 here, with 80 either way allowed for its drift.
    EXPECT_NEAR(TrendRecorder::value(s, TrendFirstInput + 2), 600 + 150 * 2, 80);

    // The controller falls silent, then answers again.
    ASSERT_TRUE(engine.setFaults("silence"));
    // Every entry added from this index on belongs to the silence. The wait counts the gap entries
    // among them as all entries minus present ones, for example 5 added with 3 present gives 2
    // gaps.
    const int silentFrom = record.size();
    ASSERT_TRUE(waitFor([&] { return record.size() - silentFrom - countPresent(record, silentFrom) >= 2; }));
    // An empty fault list makes the simulator answer again.
    engine.setFaults(QList<sim::Fault>{});
    const int backFrom = record.size();
    ASSERT_TRUE(waitFor([&] { return countPresent(record, backFrom) >= 2; }));
    // Stops the monitor, then drains queued samples and gaps still pending. Without this the
    // segments computed below could miss the last entries.
    monitor.stopAndWait();
    QCoreApplication::processEvents();

    // Asks for supply over the whole record. A gap entry ends a run, so one silence gives exactly
    // two runs.
    const QList<QList<QPointF>> runs = record.segments(TrendSupply, 0, record.size());
    ASSERT_EQ(runs.size(), 2) << "one line before the silence, one after";
    // Takes the time of the first gap entry, which lies between the last point of the first run
    // and the first point of the second.
    qint64 firstGap = -1;
    for (int i = 0; i < record.size() && firstGap < 0; ++i)
        if (!record.at(i).present)
            firstGap = record.at(i).timeMs;
    EXPECT_LE(runs[0].back().x(), double(firstGap));
    EXPECT_GT(runs[1].front().x(), double(firstGap));
    // Gap entries add no points, so every point kept is a real supply reading of 11.8.
    for (const auto& run : runs)
        for (const QPointF& p : run)
            EXPECT_DOUBLE_EQ(p.y(), 11.8);
}

// Drives the recorder with an injected clock instead of the live monitor. It checks that one
// unplottable value breaks only that value's line, that a long pause breaks every line, and that
// indexAtOrAfter searches by time.
TEST(TrendRecording, MissingValuesAndLongPausesBreakTheLine)
{
    qint64 now = 1'000'000;
    // The clock lambda reads now by reference, so each addSample(s) without a time takes whatever
    // at() last stored in now.
    TrendRecorder r([&now] { return now; });
    StatusBlock s;
    s.mainSupply = 120;
    s.batteryCharge = 80;
    auto at = [&](qint64 t, int battery) {
        now = t;
        s.batteryCharge = battery;
        r.addSample(s);
    };
    at(1000, 80);
    at(1400, 81);
    at(1800, 254); // battery test running: no charge to plot
    at(2200, 82);
    at(2600, 83);
    at(2600 + TrendRecorder::kMaxJoinMs + 1, 84); // the monitor was stopped meanwhile
    // Battery gives 3 runs: 1000–1400, then 2200–2600 after the 254 at 1800, then the lone sample
    // after the pause. Supply has no hole at 1800, so it gives 2: 1000–2600, then the sample after
    // the pause.
    EXPECT_EQ(r.segments(TrendBattery, 0, r.size()).size(), 3);
    EXPECT_EQ(r.segments(TrendSupply, 0, r.size()).size(), 2);
    // The first sample at or after 1401 ms is the one at 1800, at index 2.
    EXPECT_EQ(r.indexAtOrAfter(1401), 2);
    // A time past every sample yields size(), one past the last index.
    EXPECT_EQ(r.indexAtOrAfter(999'999), r.size());
}

// Holds a fixed record of three samples and one gap. The CSV tests check the written text against
// it and read it back.
class TrendCsv : public ::testing::Test {
protected:
    // Builds a timestamp as a fixed local wall-clock moment plus ms. The CSV shows it back as
    // local time with milliseconds, for example +250 ends in 07.250.
    static qint64 time(int ms) { return QDateTime(QDate(2024, 5, 17), QTime(9, 3, 7)).toMSecsSinceEpoch() + ms; }

    void SetUp() override
    {
        StatusBlock s;
        s.signalLevel = 21;
        s.mainSupply = 124;
        s.batteryCharge = 87;
        s.temperatureAvailable = true;
        s.temperature = 24;
        s.balanceAvailable = true;
        s.balance = 152.40f;
        for (int i = 0; i < 14; ++i)
            s.inputValues[size_t(i)] = 600 + 150 * i;
        // The first sample has every value present: supply 124 writes as 12.4, and balance keeps
        // two decimals.
        record.addSample(time(250), s);
        s.batteryCharge = 254;         // testing: none
        s.temperatureAvailable = false; // none
        s.temperature = -10;
        s.mainSupply = 3;              // counts as 0
        s.inputValues[13] = 4095;
        record.addSample(time(650), s);
        // The gap entry carries its own time, 1900 ms after the base moment, and no values.
        record.addGap(time(1900));
        // The third sample drops balance, makes temperature available again with the -10 set
        // earlier, and zeroes the signal. Its row therefore shows -10 where the second row had an
        // empty cell.
        s.balanceAvailable = false;
        s.temperatureAvailable = true;
        s.signalLevel = 0;
        record.addSample(time(2300), s);
    }
    TrendRecorder record;
};

TEST_F(TrendCsv, WritesTimeThenOneColumnPerValue)
{
    const QByteArray csv = record.toCsv();
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF")); // spreadsheets then read the headings as UTF-8
    // Drops the three prefix bytes checked above, then splits on CRLF. This leaves the heading
    // plus one line per entry: three samples and one gap make 5.
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Время,Сигнал GSM,Питание (В),Аккумулятор (%),Температура (°C),Баланс,"
                                       "Вход 1,Вход 2,Вход 3,Вход 4,Вход 5,Вход 6,Вход 7,Вход 8,Вход 9,Вход 10,"
                                       "Вход 11,Вход 12,Вход 13,Вход 14"));
    EXPECT_EQ(lines[1], "2024-05-17 09:03:07.250,21,12.4,87,24,152.40,600,750,900,1050,1200,1350,1500,1650,1800,1950,"
                        "2100,2250,2400,2550");
    // Battery 254 and unavailable temperature become empty cells rather than numbers. Supply 3 is
    // written as 0.0, and the changed fourteenth input shows 4095.
    EXPECT_EQ(lines[2], "2024-05-17 09:03:07.650,21,0.0,,,152.40,600,750,900,1050,1200,1350,1500,1650,1800,1950,"
                        "2100,2250,2400,4095");
    // A gap row is its time followed only by separators: kTrendValueCount commas give one empty
    // cell per value. 1900 ms past 07.000 reads 08.900.
    EXPECT_EQ(lines[3], "2024-05-17 09:03:08.900" + QString(kTrendValueCount, ','));
    EXPECT_TRUE(lines[4].startsWith("2024-05-17 09:03:09.300,0,0.0,,-10,,600,"));
}

TEST_F(TrendCsv, ReadsBackWhatItWrote)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("trends.csv");
    ASSERT_TRUE(record.writeCsv(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TrendRecorder back;
    QString error;
    // fromCsv fills back and returns false with a reason in error. The reason is streamed only
    // when the assertion fails.
    ASSERT_TRUE(TrendRecorder::fromCsv(f.readAll(), &back, &error)) << error.toStdString();
    ASSERT_EQ(back.size(), record.size());
    for (int i = 0; i < record.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.at(i).timeMs, record.at(i).timeMs);
        EXPECT_EQ(back.at(i).present, record.at(i).present);
        for (int v = 0; v < kTrendValueCount; ++v) {
            const double a = TrendRecorder::value(record.at(i), v);
            const double b = TrendRecorder::value(back.at(i), v);
            // A missing value reads as NaN in both records, which compare unequal, so NaN is
            // matched separately. The balance is a float, hence the 1e-4 tolerance rather than
            // exact equality.
            EXPECT_TRUE((std::isnan(a) && std::isnan(b)) || std::abs(a - b) < 1e-4) << "value " << v << ": " << a << " / " << b;
        }
    }
    // Writing the read-back record reproduces the same bytes, heading and prefix included.
    EXPECT_EQ(back.toCsv(), record.toCsv());

    const struct {
        QByteArray csv;
        const char* error;
    } bad[] = {
        {"time,signal\r\n", "line 1: unexpected headings"},
        {record.toCsv() + "2024-05-17 09:03:10.000,x" + QByteArray(kTrendValueCount - 1, ',') + "\r\n", "line 6: bad value in column 2"},
        {record.toCsv() + "yesterday" + QByteArray(kTrendValueCount, ',') + "\r\n", "line 6: bad time"},
        {record.toCsv() + "2024-05-17 09:03:10.000,1,2\r\n", "line 6: 3 cells instead of 20"},
    };
    // Every failed read must leave the target record empty: no rows parsed before the bad line are
    // kept.
    for (const auto& b : bad) {
        TrendRecorder into;
        QString why;
        EXPECT_FALSE(TrendRecorder::fromCsv(b.csv, &into, &why)) << b.error;
        EXPECT_EQ(why, QString::fromUtf8(b.error));
        EXPECT_EQ(into.size(), 0);
    }
}

} // namespace
