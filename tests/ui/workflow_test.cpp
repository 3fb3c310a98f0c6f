// The device workflows end to end: the real window, offscreen, against the simulated
// controller on a pseudo-terminal.
#include "image/configuration.h"
#include "link/frame.h"
#include "link/link_texts.h"
#include "link/sequences.h"
#include "monitor/main_panel_control.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/dialogs/clear_config_dialog.h"
#include "ui/window/main_window.h"
#include "ui/pages/outputs/clock_panel.h"
#include "ui/pages/section_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// Drives the main window's device workflows (read, compare, program, reconfigure, restart, factory
// configuration, relay and clock commands) through their QActions and buttons against a simulated
// controller on a pseudo-terminal. Each test then checks the controller's memory areas, the
// window's image, the action label's text and colour, and whether the actions are enabled again.
// WorkflowTest::start builds a SimEngine holding a configuration area, serves it through a SimHost
// whose slave path becomes the window's port, and constructs a TestWindow that captures warnings,
// answers the factory question and can swap the port. Tests that start several times in one loop
// reset window and host themselves before the next start; kPassword is the password both sides
// share unless a test gives the controller another.
const QByteArray kPassword("1234");

// Window subclass that replaces the modal warning box, the factory question and the port with
// test-controlled hooks, so workflows run without user input.
class TestWindow : public TForm1 {
public:
    explicit TestWindow(const StartOptions& o) : TForm1(o) {}
    // Each showWarning call appends "caption|text", so tests compare the exact warning without a
    // box appearing.
    QStringList warnings;
    // The factory configuration's question: how often it was asked, and the answer.
    int factoryQuestions = 0;
    // Defaults to yes, so tests that do not care about the question go on into the workflow.
    bool factoryAnswer = true;
    // Replaces the workflows' port when set.
    std::function<std::unique_ptr<BytePort>()> portFactory;
    // The window's own question box, for the test that answers it by key.
    bool askFactoryConfigAsTheWindowDoes() { return TForm1::askFactoryConfig(); }

protected:
    void showWarning(const QString& caption, const QString& text) override { warnings << caption + "|" + text; }
    // Counts each question and returns the preset answer instead of showing a box;
    // FactoryConfigurationAsksFirst expects exactly one question per trigger.
    bool askFactoryConfig() override
    {
        ++factoryQuestions;
        return factoryAnswer;
    }
    // With no factory set, the window's own port is used, which is the simulator's pseudo-terminal
    // given in StartOptions.
    std::unique_ptr<BytePort> makePort() override { return portFactory ? portFactory() : TForm1::makePort(); }
};

// Default image built fresh on every call; tests compare its areas with what the controller and
// window hold after a workflow.
DeviceImage factoryImage()
{
    DeviceImage image;
    BuildDefaultImage(image);
    return image;
}

// Builds the factory configuration area 1 with the password in text field (20, 9) and, optionally,
// one marked byte. For example configWithPassword(kPassword, 700, 0x5A) puts 0x5A at offset 700,
// so a test can see whether the controller's copy was overwritten.
QByteArray configWithPassword(const QByteArray& password, int markOffset = -1, std::uint8_t mark = 0)
{
    DeviceImage image = factoryImage();
    image.setText(20, 9, QString::fromLatin1(password));
    // The default offset of -1 leaves the image unmarked.
    if (markOffset >= 0)
        image.setByte(markOffset, mark);
    return image.area(1);
}

// Looks up the built-in status text, so expectations follow the text table rather than literal
// strings.
QString linkStatus(int index)
{
    return linkText(BuiltInLinkStatusTexts(), index);
}

class WorkflowTest : public ::testing::Test {
protected:
    // Each test runs in its own temporary directory because closing the window writes default.cnt
    // into the working directory.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    // Window first, since it holds a port on the host's line; host before engine, since the host
    // was built on *engine.
    void TearDown() override
    {
        window.reset();
        host.reset();
        engine.reset();
        QDir::setCurrent(previous);
    }

    // The controller, then the window on its line, with the same password in both.
    void start(sim::SimOptions options = {}, const QByteArray& controllerConfig = configWithPassword(kPassword))
    {
        // The configuration must be accepted, or every later comparison with area 1 would be
        // meaningless.
        engine = std::make_unique<sim::SimEngine>(options);
        ASSERT_TRUE(engine->setArea(1, controllerConfig));
        host = std::make_unique<sim::SimHost>(*engine);
        QString error;
        // An empty path means the pseudo-terminal could not be set up; the error text is printed
        // with the failure.
        const QString path = host->start(&error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        StartOptions o;
        o.portName = path;
        // The window's timer is not started; the single Timer2Timer call below makes its first
        // tick happen under the test's control.
        o.startTimer = false;
        // Fixture value of 1800 seconds unless a test changes countdown before calling start.
        o.factoryCountdownSeconds = countdown;
        window = std::make_unique<TestWindow>(o);
        window->Timer2Timer();
        // The window's image gets kPassword whatever the controller's configuration holds, so a
        // controller given another password refuses it.
        window->image().setText(20, 9, QString::fromLatin1(kPassword));
    }

    // A window on a port with no controller behind it.
    void startWithoutController(const QString& portName)
    {
        // No engine or host exists here; TearDown's resets of the null pointers do nothing.
        StartOptions o;
        o.portName = portName;
        o.startTimer = false;
        window = std::make_unique<TestWindow>(o);
        window->Timer2Timer();
    }

    // Waits until the live monitor has run `cycles` whole cycles and what they showed
    // has reached the window.
    void letMonitorRun(int cycles)
    {
        // The handle is null while no monitor runs, for instance during a restart pause.
        auto* monitor = qobject_cast<TMainPanelControl*>(window->liveMonitorHandle());
        ASSERT_NE(monitor, nullptr);
        // Example: with 5 cycles done, cycle 6 is under way and cycles = 2 gives until = 8, so
        // cycles 7 and 8 are guaranteed whole.
        const int until = monitor->cycles() + cycles + 1; // the cycle under way is not whole yet
        ASSERT_TRUE(QTest::qWaitFor([&] { return monitor->cycles() >= until; }, 60000));
        // Lets queued signals from the monitor reach the window's labels before the caller reads
        // them.
        QCoreApplication::processEvents();
    }

    QString action() const { return window->actionLabel()->text(); }
    QColor actionColour() const { return window->actionLabel()->palette().color(QPalette::WindowText); }
    // These three actions together serve as the sign that no workflow is running and the window is
    // idle.
    bool actionsEnabled() const
    {
        return window->ReadConf->isEnabled() && window->Programm->isEnabled() && window->ComPortConfig->isEnabled();
    }

    QTemporaryDir dir;
    QString previous;
    // Seconds passed to StartOptions::factoryCountdownSeconds on the next start.
    int countdown = 1800;
    std::unique_ptr<sim::SimEngine> engine;
    std::unique_ptr<sim::SimHost> host;
    std::unique_ptr<TestWindow> window;
};

// The action label's colours the tests expect: blue for success or identification, red for
// failure.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

} // namespace

TEST_F(WorkflowTest, ReadTakesAValidConfigurationAndShowsTheIdentity)
{
    start({}, configWithPassword(kPassword, 700, 0x5A));
    // Starts on page 14 to show that a successful read switches to page 0.
    window->selectPage(14);
    window->ReadConf->trigger();
    EXPECT_EQ(window->currentPage(), 0);
    EXPECT_EQ(window->image().area(1), engine->area(1));
    EXPECT_EQ(window->image().byte(700), 0x5A);
    EXPECT_EQ(action(), linkStatus(TextDataRead));
    EXPECT_EQ(actionColour(), kBlue);
    // A completed transfer leaves the progress bar at its maximum.
    EXPECT_EQ(window->transferProgress()->value(), window->transferProgress()->maximum());
    EXPECT_EQ(window->statusText(2), "KV-20M.01.04");
    EXPECT_EQ(window->panelOfPage(0)->findChild<QLabel*>("iDeviceNameLabel")->text(), "ZEL470");
    EXPECT_EQ(window->panelOfPage(0)->findChild<QLabel*>("iGSMIMEILabel")->text(), "356938035643809");
    EXPECT_TRUE(actionsEnabled());
}

TEST_F(WorkflowTest, ReadOfAnInvalidConfigurationFallsBackToFactoryDefaults)
{
    QByteArray foreign = configWithPassword(kPassword, 700, 0x5A);
    // Overwrites eight bytes starting at index 1 with another version tag, so the window rejects
    // the configuration read back.
    foreign.replace(1, 8, QByteArray("v.01.01\0", 8));
    start({}, foreign);
    window->setStatusText(0, "/some/file.cnt");
    window->ReadConf->trigger();
    EXPECT_EQ(window->image().area(1), factoryImage().area(1));
    // The shown file name is reset along with the image.
    EXPECT_EQ(window->statusText(0), "default.cnt");
    EXPECT_EQ(action(), QString::fromUtf8(kInvalidConfigurationText));
    EXPECT_EQ(actionColour(), kRed);
    EXPECT_TRUE(actionsEnabled());
}

TEST_F(WorkflowTest, RefusedPasswordChangesNothing)
{
    start({}, configWithPassword("other", 700, 0x5A));
    window->image().setByte(700, 0x11);
    const DeviceImage before = window->image();
    // Each case names a workflow action as a pointer to member, so the same window triggers them
    // one after another.
    struct Case {
        const char* name;
        QAction* TForm1::*action;
    };
    const Case cases[] = {{"read", &TForm1::ReadConf}, {"program", &TForm1::Programm},
                          {"reconfigure", &TForm1::Reconfigurate}, {"restart", &TForm1::Reset}};
    for (const Case& c : cases) {
        (window.get()->*c.action)->trigger();
        // The image stays as it was, including the local byte 0x11 that differs from the
        // controller's.
        EXPECT_TRUE(window->image() == before) << c.name;
        EXPECT_EQ(engine->area(1).at(700), 0x5A) << c.name;
        EXPECT_EQ(action(), linkStatus(TextPasswordRequired)) << c.name;
        EXPECT_EQ(actionColour(), kRed) << c.name;
        EXPECT_TRUE(actionsEnabled()) << c.name;
        // An inactive Timer2 shows that no restart pause was scheduled.
        EXPECT_FALSE(window->Timer2->isActive()) << c.name;
    }
    EXPECT_EQ(engine->restartCount(), 0);
    EXPECT_EQ(engine->appliedCount(), 0);
}

TEST_F(WorkflowTest, ProgramWritesTheConfigurationAndOptionallyTheModeMemory)
{
    // Mode memory filled with a marker, so it shows whether area 4 was overwritten.
    const QByteArray oldModes(kModeMemorySize, '\x77');
    // One pass keeps the controller's mode memory and one clears it to factory values.
    for (const bool clear : {false, true}) {
        start();
        ASSERT_TRUE(engine->setArea(4, oldModes));
        window->image().setByte(900, 0x42);
        window->image().setByte(kModeMemoryOffset + 3, 0x99); // reset again when clearing
        window->clearSaveAreaBox()->setChecked(clear);
        window->Programm->trigger();
        EXPECT_EQ(engine->area(1), window->image().area(1)) << clear;
        EXPECT_EQ(engine->area(1).at(900), 0x42) << clear;
        const QByteArray factoryModes = factoryImage().area(4);
        // Only when clearing is area 4 written, with factory modes; otherwise the marker bytes
        // stay.
        EXPECT_EQ(engine->area(4), clear ? factoryModes : oldModes) << clear;
        // The window's own area 4 equals factory modes only in the clearing pass, because of the
        // 0x99 set above.
        EXPECT_EQ(window->image().area(4) == factoryModes, clear) << clear;
        EXPECT_EQ(engine->restartCount(), 1) << clear;
        // Restart ending: empty identity, actions held, monitor restarted 3 s later.
        EXPECT_EQ(window->statusText(2), "--------.--.--");
        EXPECT_FALSE(window->ReadConf->isEnabled());
        EXPECT_FALSE(window->ComPortConfig->isEnabled());
        EXPECT_TRUE(window->Timer2->isActive());
        EXPECT_EQ(window->Timer2->interval(), 3000);
        // The next start creates a new engine, so window and host go first, in the same order as
        // TearDown.
        window.reset();
        host.reset();
    }
}

TEST_F(WorkflowTest, RestartEnablesTheActionsThreeSecondsLater)
{
    start();
    window->Reset->trigger();
    EXPECT_EQ(engine->restartCount(), 1);
    EXPECT_EQ(action(), linkStatus(TextRestartStarted));
    EXPECT_EQ(window->statusText(2), "--------.--.--");
    EXPECT_FALSE(window->Reset->isEnabled());
    // No monitor polls the restarting controller meanwhile, and the window refuses to close.
    EXPECT_EQ(window->liveMonitorHandle(), nullptr);
    // The pause is the timer's own interval; waiting on its signal checks what follows.
    ASSERT_TRUE(window->Timer2->isActive());
    // A 3000 ms pause is expected before the actions come back.
    EXPECT_EQ(window->Timer2->interval(), 3000);
    EXPECT_FALSE(actionsEnabled());
    // The spy waits up to 10 s for the single timeout, after which the actions must be enabled and
    // the timer stopped.
    QSignalSpy fired(window->Timer2, &QTimer::timeout);
    ASSERT_TRUE(fired.wait(10000));
    EXPECT_TRUE(actionsEnabled());
    EXPECT_FALSE(window->Timer2->isActive());
}

TEST_F(WorkflowTest, ReconfigureWritesAndAppliesWithoutRestart)
{
    start();
    ASSERT_TRUE(engine->setArea(4, QByteArray(kModeMemorySize, '\x55')));
    window->image().setByte(901, 0x24);
    // Clearing is on, so area 4 is expected to end up with factory modes.
    window->clearSaveAreaBox()->setChecked(true);
    window->Reconfigurate->trigger();
    EXPECT_EQ(engine->area(1).at(901), 0x24);
    EXPECT_EQ(engine->area(4), factoryImage().area(4));
    // Applied once and never restarted: that is what sets reconfigure apart from program.
    EXPECT_EQ(engine->appliedCount(), 1);
    EXPECT_EQ(engine->restartCount(), 0);
    // The apply command reports into the hidden label; ActionName keeps the write's text.
    EXPECT_EQ(action(), linkStatus(TextProgrammed));
    EXPECT_FALSE(window->hiddenReportText().isEmpty());
    EXPECT_TRUE(actionsEnabled());
    EXPECT_FALSE(window->Timer2->isActive());
}

TEST_F(WorkflowTest, CompareReportsEqualAndDifferentData)
{
    // The controller holds 0x33 at offset 702, and the image is first made identical to it.
    start({}, configWithPassword(kPassword, 702, 0x33));
    window->image().setArea(1, engine->area(1));
    window->CompareConf->trigger();
    EXPECT_EQ(action(), linkStatus(TextEqual));
    EXPECT_EQ(actionColour(), kBlue);
    EXPECT_TRUE(actionsEnabled());
    // A one-byte difference is enough for the compare to report different data.
    window->image().setByte(702, 0x34);
    window->CompareConf->trigger();
    EXPECT_EQ(action(), linkStatus(TextDifferent));
    EXPECT_EQ(actionColour(), kRed);
    EXPECT_TRUE(actionsEnabled());
    EXPECT_EQ(engine->area(1).at(702), 0x33); // compare never writes
}

TEST_F(WorkflowTest, ReadIMEIPutsTheIdentifiedIMEIOnTheClipboard)
{
    start();
    // Clipboard set first, so a value left by an earlier run cannot pass the check.
    QGuiApplication::clipboard()->setText("before");
    window->ReadIMEICode->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "IMEI: 356938035643809");
    EXPECT_TRUE(actionsEnabled());
}

TEST_F(WorkflowTest, UnsupportedModelOrVersionStopsAfterIdentification)
{
    struct Case {
        const char* name;
        const char* model;
        std::uint16_t firmware;
        const char* message;
    };
    // Model and firmware are replaced in the simulated identity; each expected message includes
    // the identity that was refused.
    const Case cases[] = {
        {"model", "ZEL471", 0x0104, "Устройство ZEL471 не поддерживается"},
        {"version", "ZEL470", 0x0105, "Версия KV-20M.01.05 не поддерживается"},
    };
    for (const Case& c : cases) {
        sim::SimOptions options;
        options.identity.name = QString::fromLatin1(c.model);
        options.identity.firmware = c.firmware;
        start(options, configWithPassword(kPassword, 700, 0x5A));
        // A changed byte would reveal any write that happened despite the refusal.
        window->image().setByte(700, 0x01);
        window->Programm->trigger();
        EXPECT_EQ(action(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(actionColour(), kBlue) << c.name; // the identification's colour stays
        // The workflow stops before authorisation, so the controller never sees a password.
        EXPECT_FALSE(engine->authorized()) << c.name; // no password was sent
        EXPECT_EQ(engine->area(1).at(700), 0x5A) << c.name;
        EXPECT_EQ(engine->restartCount(), 0) << c.name;
        EXPECT_TRUE(actionsEnabled()) << c.name;
        window.reset();
        host.reset();
    }
}

TEST_F(WorkflowTest, Hardware1202RefusesAPatrolBeaconConnection)
{
    sim::SimOptions options;
    // Hardware version 0x1202, which the expected warning names as 12.02.
    options.identity.hardware = 0x1202;
    start(options, configWithPassword(kPassword, 700, 0x5A));
    // Connection 3 of type PatrolBeacon (bits 0-1 of its first byte).
    const int typeOffset = 88 + 36 * 2;
    // Keeps bits 2-7 of the byte and sets its low two bits to 1.
    window->image().setByte(typeOffset, std::uint8_t((window->image().byte(typeOffset) & ~3) | 1));
    window->Programm->trigger();
    ASSERT_EQ(window->warnings.size(), 1);
    EXPECT_EQ(window->warnings[0],
              QString::fromUtf8("Проверка конфигурации|Контроллер аппаратной версии 12.02 не поддерживает функцию "
                                "передачи данных CSD.\nНа вкладке \"Соединение 3\", установите параметр \"Тип "
                                "соединения\" в состояние отличное от \"PatrolBeacon\"."));
    // The window switches to page 4 so the user sees the connection the warning names.
    EXPECT_EQ(window->currentPage(), 4);
    EXPECT_FALSE(engine->authorized());
    EXPECT_EQ(engine->area(1).at(700), 0x5A);
    EXPECT_TRUE(actionsEnabled());
}

TEST_F(WorkflowTest, FactoryConfigurationWithoutPasswordWritesAtOnce)
{
    // An empty password in the controller lets the factory configuration go ahead without the
    // countdown dialog.
    start({}, configWithPassword(QByteArray(), 700, 0x5A));
    ASSERT_TRUE(engine->setArea(4, QByteArray(kModeMemorySize, '\x66')));
    window->image().setByte(700, 0x01);
    // Records every countdown dialog the window opens; none is expected here.
    QSignalSpy dialogs(window.get(), &TForm1::clearConfigDialogOpened);
    window->FactoryConfig->trigger();
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(engine->area(1), factoryImage().area(1));
    EXPECT_EQ(engine->area(4), factoryImage().area(4));
    EXPECT_EQ(window->image().area(1), factoryImage().area(1));
    EXPECT_EQ(engine->appliedCount(), 1);
    EXPECT_TRUE(actionsEnabled());
}

// A controller with a password gives in only after the countdown: the dialog runs, the
// monitor polls meanwhile, and then the defaults are written without a password.
class FactoryCountdownTest : public WorkflowTest {
protected:
    // Sets the countdown before start, since start copies it into StartOptions.
    void startLocked(int seconds)
    {
        countdown = seconds;
        sim::SimOptions options;
        // The simulated controller's factory reset takes 1000 ms.
        options.factoryResetMs = 1000;
        options.pollGapMs = 60000; // the countdown must not depend on the monitor's pace
        start(options, configWithPassword(kPassword, 700, 0x5A));
        ASSERT_TRUE(engine->setArea(4, QByteArray(kModeMemorySize, '\x66')));
        connect();
    }
    void connect()
    {
        // When a countdown dialog opens, records its first label text and lets the test act on the
        // dialog through onOpen.
        QObject::connect(window.get(), &TForm1::clearConfigDialogOpened, window.get(), [this](TFormClearConfig* d) {
            shown = d->LabelCountDoenSec->text();
            if (onOpen)
                onOpen(d);
        });
    }
    // The countdown label text read when the dialog opened.
    QString shown;
    // Optional per-test hook run on the open dialog.
    std::function<void(TFormClearConfig*)> onOpen;
};

TEST_F(FactoryCountdownTest, CompletedCountdownWritesTheDefaults)
{
    // Two seconds, so the whole countdown runs out within the test.
    startLocked(2);
    window->FactoryConfig->trigger();
    // The label starts at the full count before any tick.
    EXPECT_EQ(shown, "2 Сек.");
    EXPECT_EQ(engine->area(1), factoryImage().area(1));
    EXPECT_EQ(engine->area(4), factoryImage().area(4));
    EXPECT_EQ(engine->appliedCount(), 1);
    EXPECT_TRUE(actionsEnabled());
}

TEST_F(FactoryCountdownTest, CancelOrAHangUpEndsTheCountdownAndWritesNothing)
{
    struct Case {
        const char* name;
        bool hangUp;
    };
    // One pass ends the countdown with the dialog's button, the other by losing the line.
    for (const Case c : {Case{"cancel", false}, Case{"hang-up", true}}) {
        startLocked(1800);
        // The case is captured by value; the hook runs while trigger blocks on the dialog.
        onOpen = [this, c](TFormClearConfig* d) {
            if (c.hangUp)
                engine->setFaults("hangup"); // the line goes away at the monitor's next frame
            else
                QTimer::singleShot(1500, d->Button1, &QPushButton::click);
        };
        QElapsedTimer t;
        t.start();
        window->FactoryConfig->trigger();
        EXPECT_EQ(shown, "1800 Сек.") << c.name;
        // Well under ten seconds proves the 1800-second countdown was cut short.
        EXPECT_LT(t.elapsed(), 10000) << c.name;
        EXPECT_EQ(engine->area(1).at(700), 0x5A) << c.name;
        EXPECT_EQ(engine->area(4), QByteArray(kModeMemorySize, '\x66')) << c.name;
        EXPECT_EQ(engine->appliedCount(), 0) << c.name;
        EXPECT_TRUE(actionsEnabled()) << c.name;
        window.reset();
        host.reset();
    }
}

TEST_F(WorkflowTest, CountdownDialogCountsAndEndsOnALostController)
{
    bool lost = false;
    // The callback reports whether the controller is lost; the countdown starts at three seconds.
    TFormClearConfig dialog([&] { return lost; }, 3);
    EXPECT_EQ(dialog.size(), QSize(361, 161));
    EXPECT_EQ(dialog.windowTitle(), "Сброс конфигурации");
    EXPECT_EQ(dialog.LabelCountDoenSec->text(), "3 Сек.");
    EXPECT_EQ(dialog.ProgressBar1->maximum(), 3);
    dialog.show();
    // One tick counts 3 down to 2; the test calls the slot directly instead of waiting for the
    // timer.
    dialog.Timer1Timer();
    EXPECT_EQ(dialog.LabelCountDoenSec->text(), "2 Сек.");
    EXPECT_EQ(dialog.ProgressBar1->value(), 2);
    dialog.close(); // the frame cannot end it
    EXPECT_TRUE(dialog.isVisible());
    lost = true;
    // A tick with the controller lost closes the dialog as rejected and not completed.
    dialog.Timer1Timer();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.completed());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // With one second, the first tick leaves the dialog open and only the next tick closes it as
    // completed.
    TFormClearConfig done([] { return false; }, 1);
    done.show();
    done.Timer1Timer();
    EXPECT_TRUE(done.isVisible());
    done.Timer1Timer();
    EXPECT_FALSE(done.isVisible());
    EXPECT_TRUE(done.completed());
}

TEST_F(WorkflowTest, NoControllerShowsTheEmptyIdentityAndEnablesTheActions)
{
    start();
    // The host is stopped, so the read finds nobody on the line.
    host->stop();
    window->ReadConf->trigger();
    EXPECT_EQ(window->statusText(2), "--------.--.--");
    EXPECT_EQ(actionColour(), kRed);
    EXPECT_TRUE(actionsEnabled());
}

TEST_F(WorkflowTest, DeviceCommandsReachTheControllerAndReportInPanel3)
{
    start();
    window->setStatusText(3, "before");
    // Button6 on page 0 is expected to set bit 0x02 of the controller's outputs.
    auto* relay2On = window->panelOfPage(0)->findChild<QPushButton*>("Button6");
    ASSERT_NE(relay2On, nullptr);
    relay2On->click();
    EXPECT_EQ(engine->live().outputs & 0x02, 0x02);
    EXPECT_EQ(window->statusText(3), linkStatus(TextDataSent));
    EXPECT_TRUE(actionsEnabled());
    // After the command the monitor is running again, shown by a non-null handle.
    EXPECT_NE(window->liveMonitorHandle(), nullptr); // the monitor runs again

    // A refused password: no command, panel 3 as it was, the refusal in ActionName.
    window->image().setText(20, 9, "wrong");
    // Panel 3 is set beforehand to show that a refused command leaves it alone.
    window->setStatusText(3, "kept");
    window->panelOfPage(0)->findChild<QPushButton*>("Button7")->click(); // relay 2 off
    // Bit 0x02 is still set: the off command never reached the controller.
    EXPECT_EQ(engine->live().outputs & 0x02, 0x02);
    EXPECT_EQ(window->statusText(3), "kept");
    EXPECT_EQ(action(), linkStatus(TextPasswordRequired));
    EXPECT_TRUE(actionsEnabled());
}

TEST_F(WorkflowTest, ClockPageSetsTheControllerClock)
{
    start();
    // Page 14's panel is the clock scheduler; the test emits its request directly with six bytes.
    auto* clock = qobject_cast<ClockSchedulerPanel*>(window->panelOfPage(14));
    ASSERT_NE(clock, nullptr);
    window->selectPage(14);
    emit clock->setClockRequested(QByteArray("\x0A\x01\x05\x09\x03\x07", 6));
    // Only the first four status bytes are checked, and they match the first four bytes sent: 10,
    // 1, 5, 9.
    const auto status = engine->statusBlock();
    EXPECT_EQ(status[0], 10);
    EXPECT_EQ(status[1], 1);
    EXPECT_EQ(status[2], 5);
    EXPECT_EQ(status[3], 9);
    EXPECT_EQ(window->statusText(3), linkStatus(TextDataSent));
    EXPECT_EQ(window->currentPage(), 14); // commands run from the page the user is on
    EXPECT_TRUE(actionsEnabled());
}

TEST_F(WorkflowTest, WindowRefusesToCloseWhileAWorkflowRuns)
{
    start();
    bool closedDuringRead = true;
    // The close attempt fires 50 ms after the read starts, while trigger is still running.
    QTimer::singleShot(50, window.get(), [&] { closedDuringRead = window->close(); });
    window->ReadConf->trigger();
    EXPECT_FALSE(closedDuringRead);
    // default.cnt is only written by a close that succeeds.
    EXPECT_FALSE(QFile::exists(dir.filePath("default.cnt")));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QFile::exists(dir.filePath("default.cnt")));
}

// --- Failures the user has to be able to read ---

// The words every failed write ends with, whatever the count of chunks.
const QString kIncompleteWrite = QStringLiteral("Конфигурация в контроллере могла остаться неполной");

// A port that refuses to open, for the reasons a serial port gives.
class RefusingPort : public BytePort {
public:
    // Every operation fails: open returns false and read returns -1; only the name and access
    // group carry information.
    RefusingPort(QString name, QString group) : name_(std::move(name)), group_(std::move(group)) {}
    QString name() const override { return name_; }
    bool open() override { return false; }
    void close() override {}
    bool isOpen() const override { return false; }
    bool clear() override { return false; }
    bool write(const std::uint8_t*, int) override { return false; }
    int read(std::uint8_t*, int) override { return -1; }
    // The group the window's open-failure text names; an empty group expects the one-line text.
    QString accessGroup() const override { return group_; }

private:
    QString name_;
    QString group_;
};

// The controller goes quiet or away in the middle of a transfer. The worker's red text
// must outlast the live monitor, which finds no controller in every cycle afterwards,
// and a page switch; only the next workflow replaces it, starting from an empty bar.
TEST_F(WorkflowTest, BrokenTransferKeepsItsTextUntilTheNextWorkflow)
{
    // One row per workflow and fault, with the expected status text and whether the port name and
    // the incomplete-write line are added.
    struct Case {
        const char* name;
        QAction* TForm1::*action;
        const char* fault;
        int text;
        bool portSuffix;     // the text names the port
        bool incomplete;     // the controller may hold part of the configuration
        bool withoutPassword; // the controller has none (factory configuration without countdown)
    };
    const Case cases[] = {
        {"program, stall", &TForm1::Programm, "stall:8", TextNoReply, false, true, false},
        {"program, hang-up", &TForm1::Programm, "hangup:10", TextPortError, true, true, false},
        {"reconfigure, stall", &TForm1::Reconfigurate, "stall:8", TextNoReply, false, true, false},
        {"factory configuration, stall", &TForm1::FactoryConfig, "stall:8", TextNoReply, false, true, true},
        {"read, stall", &TForm1::ReadConf, "stall:8", TextTransferError1, false, false, false},
        {"compare, stall", &TForm1::CompareConf, "stall:8", TextTransferError1, false, false, false},
    };
    for (const Case& c : cases) {
        sim::SimOptions options;
        // Fault specs are parsed into the engine options before start, so the fault is active from
        // the first frame.
        ASSERT_TRUE(sim::ParseFaults(QString::fromLatin1(c.fault), &options.faults, nullptr)) << c.name;
        start(options, configWithPassword(c.withoutPassword ? QByteArray() : kPassword));
        // The slave path is the port name that some failure texts end with.
        const QString path = host->slavePath();
        (window.get()->*c.action)->trigger();

        QString expected = linkStatus(c.text) + (c.portSuffix ? path : QString());
        if (c.incomplete) // the stall lets eight chunks of 21 through
            expected += "\n" + IncompleteWriteText(8, 21);
        EXPECT_EQ(action(), expected) << c.name;
        EXPECT_EQ(actionColour(), kRed) << c.name;
        // A value above 0 shows the transfer broke off partway rather than failing at once.
        EXPECT_GT(window->transferProgress()->value(), 0) << c.name; // it broke off partway
        EXPECT_TRUE(actionsEnabled()) << c.name;

        // Two whole monitor cycles run after the failure, each finding no controller.
        letMonitorRun(2);
        EXPECT_EQ(window->statusText(1), "NC") << c.name; // the monitor did lose the controller
        EXPECT_EQ(action(), expected) << c.name << ": after the monitor";
        EXPECT_EQ(actionColour(), kRed) << c.name << ": after the monitor";
        window->selectPage(14);
        window->selectPage(0);
        EXPECT_EQ(action(), expected) << c.name << ": after a page switch";

        // The next workflow finds no controller: its own text, and a bar back at 0.
        window->ReadConf->trigger();
        // The next read's text differs from the kept one and carries no incomplete-write line.
        EXPECT_NE(action(), expected) << c.name;
        EXPECT_FALSE(action().contains(kIncompleteWrite)) << c.name;
        EXPECT_EQ(actionColour(), kRed) << c.name;
        // The next workflow starts its bar at 0.
        EXPECT_EQ(window->transferProgress()->value(), 0) << c.name;
        window.reset();
        host.reset();
    }
}

// A transfer that got through only on a second attempt keeps its blue text and says
// how many requests went again.
TEST_F(WorkflowTest, RetriedTransferSaysSoInItsBlueText)
{
    sim::SimOptions options;
    // A bad checksum injected on the area-1 read; the expected text reports one repeat and stays
    // blue.
    ASSERT_TRUE(sim::ParseFaults(QStringLiteral("bad-checksum@%1#1").arg(AreaReadCode(1)), &options.faults, nullptr));
    start(options);
    window->image().setArea(1, engine->area(1));
    window->CompareConf->trigger();
    EXPECT_EQ(action(), linkStatus(TextEqual) + QStringLiteral(" (повторов: 1; проверьте кабель)"));
    EXPECT_EQ(actionColour(), kBlue);
}

// Codes 2 and 3 reach the label like code 1, the label explains the codes, and a
// workflow that succeeds replaces a kept failure with its blue text.
TEST_F(WorkflowTest, EachLinkCodeIsShownAndASuccessfulWorkflowReplacesIt)
{
    struct Case {
        const char* fault;
        int text;
    };
    // Read code for area 1, which the fault specs target.
    const int read1 = AreaReadCode(1);
    const Case cases[] = {{"bad-checksum", TextTransferError2}, {"wrong-echo", TextTransferError3}};
    for (const Case& c : cases) {
        sim::SimOptions options;
        // On every reply: one broken reply alone is retried away.
        const QString spec = QStringLiteral("%1@%2").arg(QLatin1String(c.fault)).arg(read1);
        // Without a count in the spec, every matching reply is broken, so the retry fails too.
        ASSERT_TRUE(sim::ParseFaults(spec, &options.faults, nullptr)) << c.fault;
        start(options);
        window->image().setArea(1, engine->area(1));
        window->CompareConf->trigger();
        EXPECT_EQ(action(), linkStatus(c.text)) << c.fault;
        EXPECT_EQ(actionColour(), kRed) << c.fault;
        // One monitor cycle must not replace the kept failure text.
        letMonitorRun(1);
        EXPECT_EQ(action(), linkStatus(c.text)) << c.fault;
        // With faults cleared, the next compare succeeds and its blue text replaces the failure.
        engine->setFaults(QList<sim::Fault>{});
        window->CompareConf->trigger();
        EXPECT_EQ(action(), linkStatus(TextEqual)) << c.fault;
        EXPECT_EQ(actionColour(), kBlue) << c.fault;
        window.reset();
        host.reset();
    }
    start();
    // The label's tooltip must explain each of the three link codes.
    const QString hint = window->actionLabel()->toolTip();
    for (const char* code : {"код 1", "код 2", "код 3"})
        EXPECT_TRUE(hint.contains(QString::fromUtf8(code))) << code;
}

// A blue success still gives way to the monitor's emptying, as before.
TEST_F(WorkflowTest, SuccessTextIsNotKept)
{
    start();
    window->image().setArea(1, engine->area(1));
    window->CompareConf->trigger();
    ASSERT_EQ(action(), linkStatus(TextEqual));
    // Silence makes the monitor find no controller, which empties a success text.
    ASSERT_TRUE(engine->setFaults("silence"));
    letMonitorRun(2);
    EXPECT_EQ(action(), QString());
}

TEST_F(WorkflowTest, PortThatCannotBeOpenedIsNamedInTheActionLabel)
{
    // A path inside the temporary directory that does not exist, so opening it fails.
    const QString path = dir.filePath("ttyNOPE");
    startWithoutController(path);
    const QString expected = linkStatus(TextCannotOpen) + path;
    // Pins the composed text, so the cases below check the exact wording.
    ASSERT_EQ(expected, QString::fromUtf8("Невозможно открыть ") + path);
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"read", [&] { window->ReadConf->trigger(); }},
        {"compare", [&] { window->CompareConf->trigger(); }},
        {"program", [&] { window->Programm->trigger(); }},
        {"restart", [&] { window->Reset->trigger(); }},
        {"relay command", [&] { window->panelOfPage(0)->findChild<QPushButton*>("Button6")->click(); }},
    };
    for (const Case& c : cases) {
        // Clearing the label shows each case writes its own text instead of keeping the previous
        // one.
        window->actionLabel()->clear();
        c.run();
        EXPECT_EQ(action(), expected) << c.name;
        EXPECT_EQ(actionColour(), kRed) << c.name;
        EXPECT_FALSE(action().contains(kIncompleteWrite)) << c.name; // nothing was written
        letMonitorRun(2);
        EXPECT_EQ(action(), expected) << c.name << ": after the monitor";
        EXPECT_TRUE(actionsEnabled()) << c.name;
    }
}

// Lacking permission is the one open failure the user can fix; the second line says how.
TEST_F(WorkflowTest, PortWithoutPermissionNamesTheGroupToJoin)
{
    struct Case {
        const char* group;
        const char* second;
    };
    const Case cases[] = {
        {"dialout", "\nНет доступа к порту: добавьте пользователя в группу dialout и войдите в систему заново."},
        {"", ""}, // any other cause: the one line
    };
    for (const Case& c : cases) {
        startWithoutController(dir.filePath("ttyNOPE"));
        // Captures the case by reference; the window using it is reset at the end of each pass.
        window->portFactory = [&c] {
            return std::make_unique<RefusingPort>(QStringLiteral("/dev/ttyUSB3"), QString::fromLatin1(c.group));
        };
        window->ReadConf->trigger();
        // The text names the port from RefusingPort::name, not the path passed to
        // startWithoutController.
        EXPECT_EQ(action(), QString::fromUtf8("Невозможно открыть /dev/ttyUSB3") + QString::fromUtf8(c.second))
            << c.group;
        EXPECT_EQ(actionColour(), kRed) << c.group;
        window.reset();
    }
}

// Restoring the factory configuration erases the controller's: the window asks first,
// whether or not the countdown would follow, and a No sends nothing at all.
TEST_F(WorkflowTest, FactoryConfigurationAsksFirst)
{
    struct Case {
        const char* name;
        bool controllerPassword;
        bool answer;
    };
    const Case cases[] = {
        {"no password, No", false, false},
        {"no password, Yes", false, true},
        {"password, No", true, false},
        {"password, Yes", true, true},
    };
    for (const Case& c : cases) {
        // A one-second countdown keeps the password cases short.
        countdown = 1;
        sim::SimOptions options;
        options.factoryResetMs = 500;
        options.pollGapMs = 60000;
        start(options, configWithPassword(c.controllerPassword ? kPassword : QByteArray(), 700, 0x5A));
        const QByteArray modes(kModeMemorySize, '\x66');
        ASSERT_TRUE(engine->setArea(4, modes));
        // One monitor cycle ensures a monitor exists before the trigger.
        letMonitorRun(1);
        // The guarded pointer turns null if the monitor object is destroyed, which is how a
        // stopped monitor would show.
        const QPointer<QObject> monitorBefore = window->liveMonitorHandle();
        window->factoryAnswer = c.answer;
        QSignalSpy dialogs(window.get(), &TForm1::clearConfigDialogOpened);
        window->FactoryConfig->trigger();
        EXPECT_EQ(window->factoryQuestions, 1) << c.name;
        if (!c.answer) {
            EXPECT_EQ(engine->area(1).at(700), 0x5A) << c.name;
            EXPECT_EQ(engine->area(4), modes) << c.name;
            EXPECT_EQ(engine->appliedCount(), 0) << c.name;
            EXPECT_FALSE(engine->factoryUnlocked()) << c.name;
            EXPECT_TRUE(dialogs.isEmpty()) << c.name;
            // Not even the monitor was stopped: the workflow never began.
            EXPECT_FALSE(monitorBefore.isNull()) << c.name;
        } else {
            // A countdown dialog opens only when the controller has a password.
            EXPECT_EQ(dialogs.size(), c.controllerPassword ? 1 : 0) << c.name;
            EXPECT_EQ(engine->area(1), factoryImage().area(1)) << c.name << ": " << action().toStdString();
            EXPECT_EQ(engine->area(4), factoryImage().area(4)) << c.name;
            EXPECT_EQ(engine->appliedCount(), 1) << c.name;
        }
        EXPECT_TRUE(actionsEnabled()) << c.name;
        window.reset();
        host.reset();
    }
}

TEST_F(WorkflowTest, FactoryQuestionDefaultsToNo)
{
    startWithoutController(dir.filePath("ttyNOPE"));
    QString text;
    bool noIsDefault = false;
    bool answered = false;
    // Answers the box by the key a hurried user would press.
    QTimer poll;
    // Checks every 10 ms for the modal box opened by the window's own question.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Answers the first box only, once.
        if (!box || answered)
            return;
        answered = true;
        text = box->text();
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        // Return presses the default button, so a false answer below proves No is the default.
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    // Calls the real question, which shows a box that the poll answers.
    EXPECT_FALSE(window->askFactoryConfigAsTheWindowDoes());
    EXPECT_TRUE(answered);
    EXPECT_EQ(text, QString::fromUtf8("Восстановить заводскую конфигурацию контроллера? Текущая конфигурация "
                                      "контроллера будет стёрта."));
    EXPECT_TRUE(noIsDefault);
}
