/*
 * Tests the main panel monitor against the simulator, first through an in-process engine port and
 * then through a pseudo-terminal reached by a fixed link name. wire() connects every monitor
 * signal to a Shown object that records the last value and counts calls. Tests wait on those
 * counters and on the monitor's cycle count, then process events so that queued signals are
 * delivered. Fault strings set silence in the engine to drive the failure, disconnect and
 * reconnect paths. Every monitor is stopped with stopAndWait before it goes or the case ends.
 */
#include "link/identity.h"
#include "wait_for.h"
#include "link/link_texts.h"
#include "monitor/main_panel_control.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "sim/sim_port.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <memory>

using namespace zel;

namespace {

// What the monitor has shown so far, collected on the test (UI) thread.
struct ShownData {
    // Counters count signals and other fields hold the last value sent; -1 means nothing was shown
    // yet.
    IdentityTexts identity;
    int identities = 0;
    QString connection;
    QString linkText;
    // A marker value, so a test can tell that actionText was never emitted.
    QString action = QStringLiteral("untouched");
    quint32 actionRgb = 0;
    int lost = 0;
    int unknown = 0; // liveValuesUnknown
    StatusBlock status;
    int statuses = 0;
    int statusFailures = 0;
    int computerTimes = 0;
    int controllerTimes = 0;
    int controllerTimeFailures = 0;
    int clock[6] = {};
    int powers = 0;
    int powerFailures = 0;
    int battery = -1;
    int supply = -1;
    int temperatures = 0;
    int inputs = 0;
    int inputPage = -1;
    int inputRaw = -1;
    bool inputValid = false;
    int inputFailures = 0;
    int inputFailurePage = -1;
    QString key;
    int keysAbsent = 0;
    int refusals = 0;
};
// A QObject so it can serve as the context of the connections, which makes the lambdas run in this
// object's thread.
struct Shown : QObject, ShownData {
    // Only the ShownData part is reassigned; the QObject base, which cannot be copied, stays as it
    // is.
    void reset() { static_cast<ShownData&>(*this) = ShownData{}; }
};

void wire(TMainPanelControl& m, Shown& s)
{
    using M = TMainPanelControl;
    // Every connection uses `s` as its context, so signals sent from the monitor's own thread
    // queue up until events are processed here.
    QObject::connect(&m, &M::identityShown, &s, [&s](const IdentityTexts& t) {
        s.identity = t;
        ++s.identities;
    });
    QObject::connect(&m, &M::connectionText, &s, [&s](const QString& t) { s.connection = t; });
    QObject::connect(&m, &M::linkStatusText, &s, [&s](const QString& t) { s.linkText = t; });
    QObject::connect(&m, &M::actionText, &s, [&s](const QString& t, quint32 rgb) {
        s.action = t;
        s.actionRgb = rgb;
    });
    QObject::connect(&m, &M::controllerLost, &s, [&s] { ++s.lost; });
    QObject::connect(&m, &M::liveValuesUnknown, &s, [&s] { ++s.unknown; });
    QObject::connect(&m, &M::deviceStatus, &s, [&s](const StatusBlock& b) {
        s.status = b;
        ++s.statuses;
    });
    QObject::connect(&m, &M::deviceStatusUnavailable, &s, [&s] { ++s.statusFailures; });
    QObject::connect(&m, &M::computerTime, &s, [&s](const QDateTime&) { ++s.computerTimes; });
    // Stored in order: year, month, day, hour, minute, second.
    QObject::connect(&m, &M::controllerTime, &s, [&s](int y, int mo, int d, int h, int mi, int se) {
        const int v[6] = {y, mo, d, h, mi, se};
        std::copy(v, v + 6, s.clock);
        ++s.controllerTimes;
    });
    QObject::connect(&m, &M::controllerTimeUnavailable, &s, [&s] { ++s.controllerTimeFailures; });
    QObject::connect(&m, &M::powerStatus, &s, [&s](int battery, int supply) {
        s.battery = battery;
        s.supply = supply;
        ++s.powers;
    });
    QObject::connect(&m, &M::powerStatusUnavailable, &s, [&s] { ++s.powerFailures; });
    QObject::connect(&m, &M::temperature, &s, [&s](bool, int) { ++s.temperatures; });
    QObject::connect(&m, &M::inputValue, &s, [&s](int page, int raw, bool valid) {
        s.inputPage = page;
        s.inputRaw = raw;
        s.inputValid = valid;
        ++s.inputs;
    });
    QObject::connect(&m, &M::inputValueUnavailable, &s, [&s](int page) {
        s.inputFailurePage = page;
        ++s.inputFailures;
    });
    QObject::connect(&m, &M::keyPresented, &s, [&s](const QString& code) { s.key = code; });
    QObject::connect(&m, &M::keyAbsent, &s, [&s] { ++s.keysAbsent; });
    QObject::connect(&m, &M::keyReadingRefused, &s, [&s] { ++s.refusals; });
}

// Processes queued signals until `done` holds. The loop sleeps until an event arrives;
// the ticking timer only makes sure the time-out is noticed.
// Waits for `done`, then for the cycle under way to end, and delivers what it emitted:
// the signals of one cycle are checked together.
bool waitCycle(TMainPanelControl& m, const std::function<bool()>& done, int timeoutMs = 5000)
{
    // Once `done` holds, the cycle that produced it may still be emitting.
    if (!waitFor(done, timeoutMs))
        return false;
    // Waits for the count to pass its present value, so the cycle under way has ended before its
    // queued signals are delivered.
    const int next = m.cycles() + 1;
    if (!waitFor([&] { return m.cycles() >= next; }, timeoutMs))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// Looks up the built-in link status text with an index such as TextVersionRead or TextNoReply.
QString linkText(int index) { return BuiltInLinkStatusTexts().at(index); }

// The monitor over the in-process simulator.
class MonitorSim : public ::testing::Test {
protected:
    void start(int page)
    {
        // The factory makes a new port on the shared engine each time the monitor needs one.
        monitor = std::make_unique<TMainPanelControl>(
            QStringLiteral("SIM"), [this] { return std::make_unique<sim::SimEnginePort>(engine); });
        // The page is set before start so the first cycle already serves it.
        monitor->setPage(page);
        wire(*monitor, shown);
        monitor->start();
    }
    void TearDown() override
    {
        // Joins the monitor before the fixture's members are destroyed.
        if (monitor)
            monitor->stopAndWait();
    }
    // Waits for `n` more cycles to have been begun and their signals delivered.
    bool cyclesPass(int n)
    {
        // The one extra cycle covers the cycle under way. With cycles() at 4 and n = 2 the target
        // is 7, so cycles 5 and 6 have run completely.
        const int target = monitor->cycles() + n + 1;
        if (!waitFor([&] { return monitor->cycles() >= target; }))
            return false;
        QCoreApplication::processEvents(); // what the finished cycles emitted
        return true;
    }

    sim::SimEngine engine;
    Shown shown;
    std::unique_ptr<TMainPanelControl> monitor;
};

TEST_F(MonitorSim, DevicePageShowsIdentityAndStatus)
{
    engine.setLive([](sim::LiveState& l) {
        l.guardMode = 2;
        l.outputs = 0x41;
        l.inputs = 0x8001;
        l.gsmState = 10;
    });
    EXPECT_FALSE(monitor ? monitor->answered() : false);
    start(0);
    ASSERT_TRUE(waitCycle(*monitor, [&] { return shown.statuses > 0; }));
    // The expected names come from the engine's own identity block, so the check follows whatever
    // identity the simulator carries.
    const IdentityTexts expected = IdentityLabelTexts(engine.identityBlock().data());
    EXPECT_EQ(shown.identity.deviceName, expected.deviceName);
    // The version joins the model with the firmware number: firmware 0x0104 shows as KV-20M.01.04,
    // and 0x0105 as KV-20M.01.05 in the unsupported-controller cases.
    EXPECT_EQ(shown.identity.version, QStringLiteral("KV-20M.01.04"));
    EXPECT_EQ(shown.identity.uniqueId, expected.uniqueId);
    EXPECT_EQ(shown.connection, QStringLiteral("SIM"));
    EXPECT_EQ(shown.linkText, linkText(TextVersionRead));
    EXPECT_TRUE(monitor->answered());
    EXPECT_EQ(shown.status.guardMode, 2);
    EXPECT_EQ(shown.status.outputStates, 0x41);
    // Only the two bits that were set are checked; the others are left unchecked.
    EXPECT_EQ(shown.status.inputStates & 0x8001, 0x8001);
    EXPECT_EQ(shown.status.gsmState, 10);
    EXPECT_GT(shown.temperatures, 0);
    EXPECT_EQ(shown.action, QStringLiteral("untouched")); // a supported controller leaves ActionName alone
    EXPECT_EQ(shown.powers, 0);                              // only what page 0 needs
    EXPECT_EQ(shown.computerTimes, 0);
}

TEST_F(MonitorSim, FailedStatusReadShowsTheFallbackAndMirrorsTheFailure)
{
    // Identification still answers, so the monitor counts as answered while the status read fails.
    engine.setFaults(QStringLiteral("silence@12"));
    start(0);
    ASSERT_TRUE(waitCycle(*monitor, [&] { return shown.statusFailures > 0; }));
    EXPECT_EQ(shown.statuses, 0);
    EXPECT_TRUE(monitor->answered());
    // The link status text reports the missing reply.
    EXPECT_EQ(shown.linkText, linkText(TextNoReply));
}

// A failed status read with a controller that still identifies: each page hears of its
// own failure, and the displays of the other pages are left alone.
TEST_F(MonitorSim, FailedStatusReadIsReportedToThePageOnScreen)
{
    // A pointer to member picks, for each page, the counter that page's failure signal raises.
    struct Case {
        int page;
        int ShownData::*failures;
    };
    // Page 0 shows the device status, 14 the clock, 15 power and 23 an input; each has its own
    // failure signal.
    const Case cases[] = {
        {0, &ShownData::statusFailures},
        {14, &ShownData::controllerTimeFailures},
        {15, &ShownData::powerFailures},
        {23, &ShownData::inputFailures},
    };
    engine.setFaults(QStringLiteral("silence@12"));
    for (const Case& c : cases) {
        // Counts start fresh, and start() replaces the monitor stopped at the end of the previous
        // case.
        shown.reset();
        start(c.page);
        ASSERT_TRUE(waitCycle(*monitor, [&] { return shown.*c.failures > 0; })) << c.page;
        EXPECT_TRUE(monitor->answered()) << c.page;
        EXPECT_EQ(shown.unknown, 0) << c.page << ": the identification succeeded";
        // No success signal of any kind, temperature included, since the status read gave nothing.
        EXPECT_EQ(shown.statuses + shown.controllerTimes + shown.powers + shown.inputs + shown.temperatures, 0)
            << c.page;
        const int failures = shown.statusFailures + shown.controllerTimeFailures + shown.powerFailures
                             + shown.inputFailures;
        EXPECT_EQ(failures, shown.*c.failures) << c.page << ": only the page on screen";
        if (c.page == 23) {
            EXPECT_EQ(shown.inputFailurePage, 23);
        }
        monitor->stopAndWait();
        QCoreApplication::processEvents(); // what it still had queued, before the next case
    }
}

// A controller that stops answering makes every live value unknown, in every silent
// cycle (a monitor restarted after a workflow has no earlier answer to compare with),
// while the computer clock on the clock page keeps going; its return stops that.
TEST_F(MonitorSim, SilenceMakesLiveValuesUnknownUntilTheControllerAnswers)
{
    // Page 14 is the clock page.
    start(14);
    ASSERT_TRUE(waitCycle(*monitor, [&] { return shown.controllerTimes > 0; }));
    EXPECT_EQ(shown.unknown, 0);
    engine.setFaults(QStringLiteral("silence"));
    // Long limits, because each silent cycle waits out its read time-outs before the next one.
    ASSERT_TRUE(waitFor([&] { return shown.unknown >= 1; }, 20000));
    // The silence may have begun between an identification and its status read.
    const int statusFailures = shown.controllerTimeFailures;
    // Unknown is sent again in each silent cycle, while `lost` is sent only once.
    ASSERT_TRUE(waitFor([&] { return shown.unknown >= 3; }, 20000));
    EXPECT_EQ(shown.lost, 1);
    const int times = shown.computerTimes;
    // The computer clock is sent even while the controller is silent.
    ASSERT_TRUE(waitFor([&] { return shown.computerTimes > times; }, 20000)) << "the computer clock stopped";
    // Silent cycles fail at identification and try no status read, so the failure count stays at
    // what the first cycle left.
    EXPECT_EQ(shown.controllerTimeFailures, statusFailures); // no status read without an identification

    engine.setFaults(QList<sim::Fault>{});
    const int before = shown.controllerTimes;
    // Waits until a controller time arrives again and that cycle has ended.
    ASSERT_TRUE(waitCycle(*monitor, [&] { return shown.controllerTimes > before; }, 20000));
    const int unknown = shown.unknown;
    ASSERT_TRUE(cyclesPass(2));
    // Two full answered cycles add no new unknown.
    EXPECT_EQ(shown.unknown, unknown);
}

TEST_F(MonitorSim, DisconnectShowsNcAndEmptyIdentityThenReconnects)
{
    start(0);
    // "SIM" is the connection name given to the monitor.
    ASSERT_TRUE(waitFor([&] { return monitor->answered() && shown.connection == "SIM"; }));
    engine.setFaults(QStringLiteral("silence"));
    // "NC" is shown as the connection once the controller stops answering.
    ASSERT_TRUE(waitFor([&] { return shown.connection == "NC"; }));
    EXPECT_FALSE(monitor->answered());
    ASSERT_TRUE(cyclesPass(2));
    const IdentityTexts empty = EmptyIdentityTexts();
    EXPECT_EQ(shown.identity.deviceName, empty.deviceName);
    EXPECT_EQ(shown.identity.version, QStringLiteral("--------.--.--"));
    // The action text is emptied and set to black.
    EXPECT_EQ(shown.action, QString());
    EXPECT_EQ(shown.actionRgb, reportRgb(ReportColour::Black));
    EXPECT_EQ(shown.lost, 1); // once, when the answers stopped, not every silent cycle
    EXPECT_FALSE(shown.linkText.isEmpty());

    engine.setFaults(QList<sim::Fault>{});
    // Clearing the faults brings back the connection name, and then the identity.
    ASSERT_TRUE(waitFor([&] { return shown.connection == "SIM"; }));
    EXPECT_TRUE(monitor->answered());
    ASSERT_TRUE(waitFor([&] { return shown.identity.deviceName == "ZEL470"; }));
}

TEST_F(MonitorSim, UnsupportedControllersAreReportedInRed)
{
    struct Case {
        QString name;
        std::uint16_t firmware;
        QString message;
    };
    // The first case has a different device name, the second a firmware other than 01.04; each
    // must give its own red message.
    const Case cases[] = {
        {"ZEL471", 0x0104, "Устройство ZEL471 не поддерживается"},
        {"ZEL470", 0x0105, "Версия KV-20M.01.05 не поддерживается"},
    };
    for (const Case& c : cases) {
        sim::SimIdentity id;
        id.name = c.name;
        id.firmware = c.firmware;
        engine.setIdentity(id);
        shown.reset();
        // The monitor is made without setPage, so it serves its default page; the assignment
        // destroys the monitor stopped at the end of the last case.
        wire(*(monitor = std::make_unique<TMainPanelControl>(
                   QStringLiteral("SIM"), [this] { return std::make_unique<sim::SimEnginePort>(engine); })),
             shown);
        monitor->start();
        ASSERT_TRUE(waitFor([&] { return shown.action == c.message; })) << c.message.toStdString();
        EXPECT_EQ(shown.actionRgb, reportRgb(ReportColour::Red));
        EXPECT_TRUE(monitor->answered());
        EXPECT_EQ(shown.statuses, 0) << "no status read for an unsupported controller";
        // Values shown earlier do not describe this controller, so unknown must be sent.
        EXPECT_TRUE(waitFor([&] { return shown.unknown > 0; })) << "nothing shown is the state of this controller";
        monitor->stopAndWait();
    }
}

TEST_F(MonitorSim, ClockPageSkipsTheStatusReadWhileTheUserEditsTheTime)
{
    // With no clock offset the controller's year matches the computer's.
    engine.setLive([](sim::LiveState& l) { l.clockOffsetSeconds = 0; });
    monitor = std::make_unique<TMainPanelControl>(QStringLiteral("SIM"),
                                                  [this] { return std::make_unique<sim::SimEnginePort>(engine); });
    monitor->setPage(14);
    // Set before start, so even the first cycle on the clock page skips the controller time.
    monitor->setEditingControllerTime(true);
    wire(*monitor, shown);
    monitor->start();
    ASSERT_TRUE(waitFor([&] { return shown.computerTimes >= 3; }));
    EXPECT_EQ(shown.controllerTimes, 0);
    // Once editing ends, the following cycles read the controller time again.
    monitor->setEditingControllerTime(false);
    ASSERT_TRUE(waitFor([&] { return shown.controllerTimes > 0; }));
    // The controller sends a two-digit year.
    EXPECT_EQ(shown.clock[0], QDate::currentDate().year() % 100);
    EXPECT_EQ(shown.statuses, 0);
}

TEST_F(MonitorSim, PowerPageReadsBatteryAndSupply)
{
    engine.setLive([](sim::LiveState& l) {
        // Both values must arrive unchanged in the powerStatus signal.
        l.battery = 254;
        l.supply = 4;
    });
    start(15);
    ASSERT_TRUE(waitCycle(*monitor, [&] { return shown.powers > 0; }));
    EXPECT_EQ(shown.battery, 254);
    EXPECT_EQ(shown.supply, 4);
    EXPECT_GT(shown.temperatures, 0);
    EXPECT_EQ(shown.statuses, 0);
}

TEST_F(MonitorSim, InputPageGetsItsOwnInputAndFollowsThePageSwitch)
{
    engine.setLive([](sim::LiveState& l) { l.inputs = 0x0004; }); // input 3 active: reads high
    start(20);
    ASSERT_TRUE(waitFor([&] { return shown.inputs > 0; }));
    EXPECT_EQ(shown.inputPage, 20);
    // 3900 is the raw value the simulator reports for an active input.
    EXPECT_EQ(shown.inputRaw, 3900);
    EXPECT_TRUE(shown.inputValid);
    // Switching page while running: the next reading is for page 18, whose input is not set and so
    // reads below 3000.
    monitor->setPage(18);
    ASSERT_TRUE(waitFor([&] { return shown.inputPage == 18; }));
    EXPECT_LT(shown.inputRaw, 3000);
    // The clock page starts sending the computer time.
    monitor->setPage(14);
    ASSERT_TRUE(waitFor([&] { return shown.computerTimes > 0; }));
}

TEST_F(MonitorSim, ArmInPageLearnsPresentedKeysWithThePassword)
{
    // Nine bytes from offset 20 of area 1 are the stored password. Building a QByteArray from
    // constData() stops at the first zero, so the padding is dropped before PasswordPayload pads
    // again.
    const QByteArray stored = engine.area(1).mid(20, 9);
    monitor = std::make_unique<TMainPanelControl>(QStringLiteral("SIM"),
                                                  [this] { return std::make_unique<sim::SimEnginePort>(engine); });
    monitor->setPage(16);
    monitor->setPassword(PasswordPayload(QByteArray(stored.constData())));
    wire(*monitor, shown);
    // The key is presented before start, so the first cycles with the right password can read it.
    engine.presentKey(QByteArray::fromHex("01A2B3C4D5E6F708"));
    monitor->start();
    ASSERT_TRUE(waitFor([&] { return !shown.key.isEmpty(); }));
    // The key comes back as upper-case hex.
    EXPECT_EQ(shown.key, QStringLiteral("01A2B3C4D5E6F708"));
    EXPECT_EQ(shown.refusals, 0);

    // A wrong password: the controller refuses, no key can be read.
    monitor->setPassword(PasswordPayload(QByteArray("wrong")));
    ASSERT_TRUE(waitFor([&] { return shown.refusals > 0; }));
}

TEST_F(MonitorSim, StopCutsThePauseShort)
{
    monitor = std::make_unique<TMainPanelControl>(QStringLiteral("SIM"),
                                                  [this] { return std::make_unique<sim::SimEnginePort>(engine); });
    // With a one-minute pause, the test passes only if stopAndWait ends the pause at once.
    monitor->setCyclePauseMs(60000);
    monitor->start();
    QElapsedTimer t;
    t.start();
    monitor->stopAndWait();
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_TRUE(monitor->isFinished());
    // Stopped during the pause, with no cycle counted.
    EXPECT_EQ(monitor->cycles(), 0);
}

// ---- Over a pseudo-terminal with the product's serial binding ----

class MonitorPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The fixed name is a symbolic link in the temporary directory.
        link = dir.filePath(QStringLiteral("ttyZEL"));
        ASSERT_TRUE(plug());
    }
    void TearDown() override
    {
        if (monitor)
            monitor->stopAndWait();
        host.stop();
    }
    // A fixed name that follows the host's slave, as a device node would.
    bool plug()
    {
        // Each start of the host can yield a new slave path, so the link is made again to point at
        // it.
        const QString slave = host.start();
        // QFile::link fails when the name already exists, so the old link goes first.
        QFile::remove(link);
        return !slave.isEmpty() && QFile::link(slave, link);
    }
    void start(int page)
    {
        // Built with only the link path, the monitor opens a serial port of that name, and the
        // connection text shows the path.
        monitor = std::make_unique<TMainPanelControl>(link);
        monitor->setPage(page);
        wire(*monitor, shown);
        monitor->start();
    }

    sim::SimEngine engine;
    sim::SimHost host{engine};
    QTemporaryDir dir;
    QString link;
    Shown shown;
    std::unique_ptr<TMainPanelControl> monitor;
};

TEST_F(MonitorPty, UnplugAndPlugBack)
{
    start(0);
    ASSERT_TRUE(waitCycle(*monitor, [&] { return shown.statuses > 0; }, 10000));
    EXPECT_EQ(shown.connection, link);
    EXPECT_EQ(shown.identity.deviceName, QStringLiteral("ZEL470"));
    EXPECT_TRUE(monitor->answered());

    // Stopping the host is an unplug: the link now points at a slave that is gone.
    host.stop();
    ASSERT_TRUE(waitCycle(*monitor, [&] { return shown.connection == "NC"; }, 10000));
    EXPECT_EQ(shown.identity.deviceName, EmptyIdentityTexts().deviceName);
    EXPECT_FALSE(monitor->answered());
    EXPECT_EQ(shown.lost, 1);

    // The same name now leads to a new slave, and the monitor finds it by reopening that name.
    ASSERT_TRUE(plug());
    ASSERT_TRUE(waitFor([&] { return shown.connection == link; }, 10000));
    EXPECT_TRUE(monitor->answered());
    const int before = shown.statuses;
    ASSERT_TRUE(waitFor([&] { return shown.statuses > before; }, 10000));
}

TEST_F(MonitorPty, StopWhileTheControllerIsSilentEndsWithinOneIdentification)
{
    // Silent before start, so no cycle is ever answered.
    engine.setFaults(QStringLiteral("silence"));
    start(0);
    ASSERT_TRUE(waitFor([&] { return shown.connection == "NC"; }, 10000));
    QElapsedTimer t;
    t.start();
    monitor->stopAndWait();
    // Worst case: the identification under way runs out its read time-outs.
    EXPECT_LT(t.elapsed(), 2500);
}

// Measurements for the issue report: CPU use of a monitor polling the simulator and
// the cycle period. Run with ZEL_MEASURE=1.
TEST_F(MonitorPty, MeasureIdleCostAndCyclePeriod)
{
    // Skipped unless ZEL_MEASURE is set, because it runs for a measured length of time on every
    // page.
    if (qEnvironmentVariableIsEmpty("ZEL_MEASURE"))
        GTEST_SKIP() << "set ZEL_MEASURE=1 to measure";
    host.stop();
    // The host is restarted with pacing on, and the link is made again for the new slave.
    host.setPacing(true);
    ASSERT_TRUE(plug());
    // ZEL_MEASURE_SECONDS sets the length, 20 seconds by default.
    const int seconds = qEnvironmentVariableIntValue("ZEL_MEASURE_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("ZEL_MEASURE_SECONDS")
                            : 20;
    for (int page : {0, 1}) {
        shown.reset();
        start(page);
        ASSERT_TRUE(waitFor([&] { return monitor->answered(); }, 10000));
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const int c0 = monitor->cycles();
        QElapsedTimer t;
        t.start();
        // A condition that never holds turns this into a plain wait that keeps processing events.
        waitFor([] { return false; }, seconds * 1000);
        const int c1 = monitor->cycles();
        const double wall = double(t.nsecsElapsed()) / 1e9;
        getrusage(RUSAGE_SELF, &after);
        auto secs = [](const timeval& v) { return double(v.tv_sec) + double(v.tv_usec) / 1e6; };
        // RUSAGE_SELF covers the whole process, the in-process simulator host included, in user
        // and system time.
        const double cpu = secs(after.ru_utime) - secs(before.ru_utime) + secs(after.ru_stime) - secs(before.ru_stime);
        // max(1, ...) keeps the division defined when no cycle passed.
        const double period = wall * 1000.0 / std::max(1, c1 - c0);
        std::printf("page %d: %.1f s wall, %.3f s CPU (%.2f %%), %d cycles, period %.1f ms\n", page, wall, cpu,
                    100.0 * cpu / wall, c1 - c0, period);
        // The limits: under a quarter of one CPU and a cycle period above 100 ms.
        EXPECT_LT(cpu / wall, 0.25);
        EXPECT_GT(period, 100.0);
        monitor->stopAndWait();
        // Released so the next page starts with a new monitor.
        monitor.reset();
    }
}

} // namespace
