/*
 * Drives the main window's live monitor against a simulated controller that SimHost serves on a
 * pseudo-terminal, with SimEngine's live state and faults deciding the answers. WindowLiveMonitor
 * opens the terminal directly: the device page, status bar and power page must fill in, follow the
 * page on screen and fall back to placeholders when the host stops. WindowLiveValues opens a
 * symbolic link instead, so the line can be pulled and plugged back, and judges pages 0, 14, 15
 * and 18 with one probe for live state and one for unknown state. packedPages shows that stored
 * configuration values survive the loss.
 */
#include "monitor/main_panel_control.h"
#include "wait_for.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/window/live_monitor_control.h"
#include "ui/window/main_window.h"
#include "ui/pages/device/device_panel.h"
#include "ui/pages/inputs/input_page_panel.h"
#include "ui/pages/inputs/power_panel.h"
#include "ui/pages/live_unknown.h"
#include "ui/pages/outputs/clock_panel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace zel;

namespace {

// The window's live monitor against the simulated controller on a pseudo-terminal.
class WindowLiveMonitor : public ::testing::Test {
protected:
    // The live state is set before the host starts, so the first answers carry battery 87, outputs
    // 0x02 and guard mode 2, which the tests wait for as 87%, a green PanelOut[1] and ОХРАНА.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        engine.setLive([](sim::LiveState& l) {
            l.battery = 87;
            l.outputs = 0x02;
            l.guardMode = 2;
        });
        // An empty terminal name fails the test before the window tries to open it.
        port = host.start();
        ASSERT_FALSE(port.isEmpty());
        StartOptions o;
        o.portName = port;
        o.startTimer = false;
        window = std::make_unique<TForm1>(o);
        // Page 0's panel must be a DevicePanel; the tests read its labels directly.
        device = dynamic_cast<DevicePanel*>(window->panelOfPage(0));
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override
    {
        // The monitor is stopped while the window still exists, then the window goes, then the
        // host, then the old working directory returns.
        if (window)
            stopLiveMonitor(*window);
        window.reset();
        host.stop();
        QDir::setCurrent(previous);
    }

    QTemporaryDir dir;
    QString previous;
    sim::SimEngine engine;
    sim::SimHost host{engine};
    QString port;
    std::unique_ptr<TForm1> window;
    DevicePanel* device = nullptr;
};

TEST_F(WindowLiveMonitor, FeedsTheDevicePageStatusBarAndPowerPage)
{
    // waitFor repeats the check until it holds or gives up; the answers arrive only after
    // startLiveMonitor has returned.
    startLiveMonitor(*window);
    ASSERT_NE(liveMonitor(*window), nullptr);
    ASSERT_TRUE(waitFor([&] { return device->iDeviceNameLabel->text() == "ZEL470"; }));
    EXPECT_EQ(window->statusText(2), QStringLiteral("KV-20M.01.04"));
    ASSERT_TRUE(waitFor([&] { return device->PanelArmDisarmStatus->text() == QStringLiteral("ОХРАНА"); }));
    // Outputs 0x02 sets bit 1, so the second output panel shows green.
    EXPECT_EQ(device->PanelOut[1]->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(window->statusText(1), window->portDisplayName());
    EXPECT_TRUE(liveMonitorAnswered(*window));

    // The monitor follows the page on screen.
    window->selectPage(15);
    auto* power = dynamic_cast<PowerPanel*>(window->panelOfPage(15));
    ASSERT_NE(power, nullptr);
    // Label17 shows the battery value 87 from the simulated live state.
    ASSERT_TRUE(waitFor([&] { return power->Label17->text() == QStringLiteral("87%"); }));
    EXPECT_EQ(liveMonitor(*window)->page(), 15);

    // Unplugged: NC, the empty identity and an empty device version.
    window->selectPage(0);
    // Stopping the host ends the line; the status field falls to NC, and the identity and version
    // fields fall to their placeholder texts.
    host.stop();
    ASSERT_TRUE(waitFor([&] { return window->statusText(1) == QStringLiteral("NC"); }));
    ASSERT_TRUE(waitFor([&] { return device->iDeviceNameLabel->text() == QStringLiteral("--------"); }));
    ASSERT_TRUE(waitFor([&] { return window->statusText(2) == QStringLiteral("--------.--.--"); }));
    EXPECT_FALSE(liveMonitorAnswered(*window));
}

TEST_F(WindowLiveMonitor, StopEndsAndForgetsTheMonitor)
{
    startLiveMonitor(*window);
    QObject* first = window->liveMonitorHandle();
    // A second start keeps the first handle instead of making another monitor.
    startLiveMonitor(*window); // one monitor at most
    EXPECT_EQ(window->liveMonitorHandle(), first);
    ASSERT_TRUE(waitFor([&] { return liveMonitorAnswered(*window); }));
    QElapsedTimer t;
    t.start();
    stopLiveMonitor(*window);
    // Stopping returns within 2.5 s and clears both the handle and the answered flag.
    EXPECT_LT(t.elapsed(), 2500);
    EXPECT_EQ(window->liveMonitorHandle(), nullptr);
    EXPECT_FALSE(liveMonitorAnswered(*window));
    // What the stopped monitor had still queued does not reach the page any more.
    device->showEmptyIdentity();
    QCoreApplication::processEvents();
    EXPECT_EQ(device->iDeviceNameLabel->text(), QStringLiteral("--------"));
    // A second stop with no monitor running must simply return.
    stopLiveMonitor(*window); // nothing to stop
}

// ---- Live values that are no longer live ----

QColor background(const QWidget* w) { return w->palette().color(QPalette::Window); }

// The window on a fixed port name that follows the simulator's pseudo-terminal, so the
// line can be pulled and plugged back as a cable would.
class WindowLiveValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // The window opens this fixed name; plug() points it at whichever terminal the host
        // starts.
        link = dir.filePath(QStringLiteral("ttyZEL"));
        // Guard mode 2 and outputs 0x02 are what notLive expects on page 0: ОХРАНА and an active
        // PanelOut[1].
        engine.setLive([](sim::LiveState& l) {
            l.guardMode = 2;
            l.outputs = 0x02;
        });
        ASSERT_TRUE(plug());
        StartOptions o;
        o.portName = link;
        o.startTimer = false;
        window = std::make_unique<TForm1>(o);
        device = dynamic_cast<DevicePanel*>(window->panelOfPage(0));
        clock = dynamic_cast<ClockSchedulerPanel*>(window->panelOfPage(14));
        power = dynamic_cast<PowerPanel*>(window->panelOfPage(15));
        input = dynamic_cast<InputPagePanel*>(window->panelOfPage(18));
        ASSERT_TRUE(device && clock && power && input);
    }
    void TearDown() override
    {
        if (window)
            stopLiveMonitor(*window);
        window.reset();
        host.stop();
        QDir::setCurrent(previous);
    }
    // QFile::link fails when the link name already exists, so the old link is removed first; the
    // result is true only when the host gave a terminal and the link was made.
    bool plug()
    {
        const QString slave = host.start();
        QFile::remove(link);
        return !slave.isEmpty() && QFile::link(slave, link);
    }

    // Empty when the page shows the controller's present state, else what is missing.
    QString notLive(int page) const
    {
        switch (page) {
        case 0:
            if (device->PanelArmDisarmStatus->text() != QStringLiteral("ОХРАНА"))
                return QStringLiteral("guard mode");
            if (device->LabelGSMState->text() != QStringLiteral("Зарегистрирован в домашней сети"))
                return QStringLiteral("GSM state");
            if (!device->LabelBalans->text().startsWith(QStringLiteral("Баланс")))
                return QStringLiteral("balance");
            // Output bit 1 is set, so PanelOut[1] is active while PanelLed[0] stays inactive.
            if (background(device->PanelOut[1]) != DevicePanel::activeColour()
                || background(device->PanelLed[0]) != DevicePanel::inactiveColour())
                return QStringLiteral("indicators");
            return {};
        case 14:
            // The time edit accepts its text only once a full controller time is shown.
            return clock->MaskEditContrCurTime->hasAcceptableInput() ? QString() : QStringLiteral("controller time");
        case 15:
            if (power->Label17->text() != QStringLiteral("87%") || power->ProgressBarBatCharge->value() != 87)
                return QStringLiteral("battery");
            if (!power->LabelMainPower->text().startsWith(QStringLiteral("12")))
                return QStringLiteral("main supply");
            if (power->LabelTempCurVal->text() != QStringLiteral("24° C"))
                return QStringLiteral("temperature");
            return {};
        default:
            // The input value counts as unknown if any of three signs holds: the panel's flag, the
            // unknown text or the unknown colour.
            if (!input->liveValueKnown() || input->LabelCurrentVal->text() == live::kUnknownText
                || background(input->LabelCurrentVal) == live::unknownColour())
                return QStringLiteral("input value");
            return {};
        }
    }
    // Empty when every live display of the page shows the unknown state, else the first
    // display that still looks live.
    QString notUnknown(int page) const
    {
        switch (page) {
        case 0:
            // On page 0, unknown means zero signal, empty texts, the guard panel in the button
            // colour and every LED and output in the unknown colour.
            if (device->ProgressBarSignalQuality->value() != 0)
                return QStringLiteral("signal level");
            if (!device->LabelGSMState->text().isEmpty())
                return QStringLiteral("GSM state");
            if (!device->PanelArmDisarmStatus->text().isEmpty()
                || background(device->PanelArmDisarmStatus) != device->palette().color(QPalette::Button))
                return QStringLiteral("guard mode");
            if (!device->LabelBalans->text().isEmpty())
                return QStringLiteral("balance");
            for (QLabel* led : device->PanelLed)
                if (background(led) != live::unknownColour())
                    return led->objectName();
            for (QLabel* out : device->PanelOut)
                if (background(out) != live::unknownColour())
                    return out->objectName();
            return {};
        case 14:
            // The controller time field shows only the mask's separators when unknown.
            return clock->controllerTimeText() == QStringLiteral("  .  .     :  :  ") ? QString()
                                                                                    : QStringLiteral("controller time");
        case 15:
            if (power->Label17->text() != live::kUnknownText || power->ProgressBarBatCharge->value() != 0
                || !power->LabelBatMsg->text().isEmpty())
                return QStringLiteral("battery");
            if (power->LabelMainPower->text() != live::kUnknownText || power->ProgressBarMainPower->value() != 0)
                return QStringLiteral("main supply");
            if (power->LabelTempCurVal->text() != live::kUnknownText)
                return QStringLiteral("temperature");
            return {};
        default:
            if (input->liveValueKnown() || input->LabelCurrentVal->text() != live::kUnknownText
                || background(input->LabelCurrentVal) != live::unknownColour())
                return QStringLiteral("input value");
            return {};
        }
    }
    QString firstNotUnknown() const
    {
        // Pages are checked in kLivePages order; the result reads like "15: battery".
        for (int page : kLivePages)
            if (const QString what = notUnknown(page); !what.isEmpty())
                return QString::number(page) + QStringLiteral(": ") + what;
        return {};
    }
    // Visits the page and waits until it shows the controller's state.
    bool showsLive(int page)
    {
        window->selectPage(page);
        // waitFor re-runs notLive until it is empty, giving the monitor time to answer for the
        // newly shown page.
        return waitFor([&] { return notLive(page).isEmpty(); });
    }
    // What packing the stored-configuration controls of the live pages gives.
    QByteArray packedPages() const
    {
        QByteArray all;
        for (int page : kLivePages) {
            // Each page packs into its own copy of the window's image, so the window's image is
            // not changed and one page's packing does not feed the next; the result is four whole
            // images.
            DeviceImage image = window->image();
            window->panelOfPage(page)->pack(image, page);
            all += QByteArray(reinterpret_cast<const char*>(image.data()), DeviceImage::size());
        }
        return all;
    }

    static constexpr int kLivePages[] = {0, 14, 15, 18};
    QTemporaryDir dir;
    QString previous;
    QString link;
    sim::SimEngine engine;
    sim::SimHost host{engine};
    std::unique_ptr<TForm1> window;
    DevicePanel* device = nullptr;
    ClockSchedulerPanel* clock = nullptr;
    PowerPanel* power = nullptr;
    InputPagePanel* input = nullptr;
};

TEST_F(WindowLiveValues, NothingLooksLiveBeforeTheFirstAnswer)
{
    EXPECT_EQ(firstNotUnknown(), QString()) << "at creation";
    // With "silence" the controller never answers, so the status turns NC and every display must
    // still read unknown.
    engine.setFaults(QStringLiteral("silence"));
    window->selectPage(18);
    startLiveMonitor(*window);
    ASSERT_TRUE(waitFor([&] { return window->statusText(1) == QStringLiteral("NC"); }));
    EXPECT_EQ(firstNotUnknown(), QString()) << "with a silent controller";
}

// One way to lose the controller, named for the test instantiation.
struct LossCase {
    const char* name;
    int page; // on screen when the answers stop
    bool hangUp; // the line goes away (unplugged, simulator ended) rather than a silent controller
};

class WindowLiveValuesLoss : public WindowLiveValues, public ::testing::WithParamInterface<LossCase> {};

TEST_P(WindowLiveValuesLoss, EveryLiveDisplayGoesUnknownAndComesBack)
{
    const LossCase c = GetParam();
    // All four pages must show live values first, so any unknown state after the fault comes from
    // the loss.
    startLiveMonitor(*window);
    for (int page : kLivePages)
        ASSERT_TRUE(showsLive(page)) << page << ": " << notLive(page).toStdString();
    window->selectPage(c.page);
    // Snapshot of the stored configuration values while the line works.
    const QByteArray stored = packedPages();

    engine.setFaults(QString::fromLatin1(c.hangUp ? "hangup:0" : "silence"));
    ASSERT_TRUE(waitFor([&] { return window->statusText(1) == QStringLiteral("NC"); }));
    ASSERT_TRUE(waitFor([&] { return firstNotUnknown().isEmpty(); })) << firstNotUnknown().toStdString();
    EXPECT_EQ(packedPages(), stored) << "a stored configuration value changed";

    // Page switches while the controller is silent do not bring old values back.
    for (int page : kLivePages)
        window->selectPage(page);
    window->selectPage(c.page);
    QCoreApplication::processEvents();
    EXPECT_EQ(firstNotUnknown(), QString());

    // A hang-up needs a new terminal: the host restarts and plug() points the link at it; silence
    // only needs the faults cleared.
    if (c.hangUp) {
        host.stop();
        engine.setFaults(QList<sim::Fault>{});
        ASSERT_TRUE(plug());
    } else {
        engine.setFaults(QList<sim::Fault>{});
    }
    // Up to 20000 ms for the page on screen to show live values again.
    ASSERT_TRUE(waitFor([&] { return notLive(c.page).isEmpty(); }, 20000)) << notLive(c.page).toStdString();
    for (int page : kLivePages)
        ASSERT_TRUE(showsLive(page)) << page << ": " << notLive(page).toStdString();
    // Recovery also leaves the stored values as they were.
    EXPECT_EQ(packedPages(), stored);
}

// The last argument names each instance after its case, e.g.
// Loss/WindowLiveValuesLoss.EveryLiveDisplayGoesUnknownAndComesBack/SilentOnDevicePage.
INSTANTIATE_TEST_SUITE_P(Loss, WindowLiveValuesLoss,
                         ::testing::Values(LossCase{"SilentOnDevicePage", 0, false},
                                           LossCase{"UnpluggedOnClockPage", 14, true},
                                           LossCase{"SilentOnPowerPage", 15, false},
                                           LossCase{"UnpluggedOnInputPage", 18, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A status read that fails while the controller still identifies: the page on screen
// shows the unknown state too (no "all inputs off", no "battery connected at 0 %", no
// reading of 0 as if it were measured), and the identity stays.
TEST_F(WindowLiveValues, FailedStatusReadShowsThePageUnknown)
{
    startLiveMonitor(*window);
    for (int page : kLivePages) {
        // Faults are cleared and the page shown live before each fault, so every page starts from
        // live values.
        engine.setFaults(QList<sim::Fault>{});
        ASSERT_TRUE(showsLive(page)) << page << ": " << notLive(page).toStdString();
        // With "silence@12" the page must go unknown while the ZEL470 identity and the port name
        // in the status bar stay.
        engine.setFaults(QStringLiteral("silence@12"));
        ASSERT_TRUE(waitFor([&] { return notUnknown(page).isEmpty(); })) << page << ": " << notUnknown(page).toStdString();
        EXPECT_EQ(device->iDeviceNameLabel->text(), QStringLiteral("ZEL470"));
        EXPECT_EQ(window->statusText(1), window->portDisplayName());
    }
}

} // namespace
