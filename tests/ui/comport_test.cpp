// The COM port dialog, the remembered port and the built-in simulated controller.
#include "files/program_settings.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/dialogs/comport_dialog.h"
#include "ui/window/main_window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// Text of the simulator entry: the dialog lists it as its last port, and the status panel shows it
// while the simulator is selected.
const QString kSimulator = QStringLiteral("Симулятор");
// Expected warning in the form TestWindow records it: the caption, a "|", then the message text.
const QString kOpenError = QStringLiteral("Выбор COM порта|Не возможно открыть указанный COM порт, возможно он занят "
                                          "другим приложением.");

// The main window with showWarning overridden, so a warning is recorded instead of shown and no
// message box blocks a test.
class TestWindow : public TForm1 {
public:
    explicit TestWindow(const StartOptions& o) : TForm1(o) {}
    // One entry per warning, caption and text joined by "|"; tests count the entries and compare
    // them with kOpenError.
    QStringList warnings;

protected:
    void showWarning(const QString& caption, const QString& text) override { warnings << caption + "|" + text; }
};

// Each test runs with a fresh temporary directory as the current directory. writeSettings puts
// ZELConfig.cfg there before a window is built, and rememberedAfterClose reads it back from there
// after the window closes.
class ComPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Saved so TearDown can restore it; otherwise later tests would run in a directory that
        // QTemporaryDir deletes.
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    // Builds start options with an empty port and no simulator by default. The timer and simulator
    // pacing are switched off, so the window does nothing on its own; runDialog runs the timer
    // tick by hand.
    static StartOptions options(const QString& port = {}, bool simulator = false)
    {
        StartOptions o;
        o.portName = port;
        o.simulator = simulator;
        o.startTimer = false;
        o.simulatorPacing = false;
        return o;
    }
    // Writes a settings file that names only `port`, before a window is built. A failed open ends
    // the helper at once through ASSERT_TRUE.
    void writeSettings(const QString& port)
    {
        QFile f(dir.filePath("ZELConfig.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(BuildProgramSettings(port));
    }
    // Closes the window with its device actions enabled, then reads the saved port back from dir.
    // If the file cannot be read, the failure is recorded and an empty string is returned.
    QString rememberedAfterClose(TForm1& w)
    {
        w.EnableDeviceActions();
        w.close();
        QString port;
        EXPECT_TRUE(ReadProgramSettings(dir.filePath("ZELConfig.cfg"), port));
        return port;
    }
    // Opens the dialog and lets `act` work on it while it runs modally.
    void runDialog(TForm1& w, std::function<void(TFormCOMPortConfig*)> act)
    {
        // One timer tick is run by hand, because options() turns the timer off.
        w.Timer2Timer();
        // The slot is queued with a zero-delay single shot on the dialog. `act` therefore runs
        // inside the dialog's modal loop, after the dialog is shown, while trigger() below is
        // still blocked.
        auto connection = QObject::connect(&w, &TForm1::comPortDialogOpened, &w, [act](TFormCOMPortConfig* d) {
            QTimer::singleShot(0, d, [d, act] {
                act(d);
                // If `act` leaves the dialog open (a failed OK, or no button pressed), Cancel
                // closes it so trigger() can return; without this the test would wait forever.
                if (d->isVisible())
                    d->Button2->click();
            });
        });
        // Returns only after the dialog has closed.
        w.ComPortConfig->trigger();
        // Disconnected so that a second runDialog on the same window does not also run this `act`.
        QObject::disconnect(connection);
    }
    // A name the combo box does not list, such as a path or a pseudo-terminal, is added first so
    // it can be selected.
    static void choose(TFormCOMPortConfig* d, const QString& name)
    {
        if (d->ComComboBox1->findText(name) < 0)
            d->ComComboBox1->addItem(name);
        d->ComComboBox1->setCurrentIndex(d->ComComboBox1->findText(name));
    }

    QTemporaryDir dir;
    QString previous;
};

} // namespace

TEST_F(ComPortTest, DialogListsThePortsAndTheSimulatorAndShowsThePortInUse)
{
    // A path that cannot be opened: the window starts on it with the panel showing "NC".
    TestWindow w(options("/nonexistent/ttyQ"));
    QStringList headings;
    QString title, current, last;
    bool editable = true;
    // Everything is read while the dialog is open. runDialog then presses Cancel, so the port must
    // stay as it was.
    runDialog(w, [&](TFormCOMPortConfig* d) {
        for (int c = 0; c < d->PortList->columnCount(); ++c)
            headings << d->PortList->headerItem()->text(c);
        title = d->windowTitle();
        editable = d->ComComboBox1->isEditable();
        current = d->ComComboBox1->currentText();
        // The item count minus one is the last entry, which must be the simulator.
        last = d->ComComboBox1->itemText(d->ComComboBox1->count() - 1);
    });
    EXPECT_EQ(headings, (QStringList{"Порт", "Описание", "Изготовитель", "Серийный номер", "Результат поиска"}));
    EXPECT_EQ(title, "Выбор COM порта");
    EXPECT_TRUE(editable); // a path the platform does not list can be typed
    EXPECT_EQ(current, "/nonexistent/ttyQ");
    EXPECT_EQ(last, kSimulator);
    EXPECT_EQ(w.portName(), "/nonexistent/ttyQ"); // cancelled
    EXPECT_EQ(w.statusText(1), "NC");
    EXPECT_TRUE(w.ComPortConfig->isEnabled());
}

// Pressing OK on a port that cannot be opened warns once and leaves the dialog open. The
// remembered COM3 survives, because a path is not stored.
TEST_F(ComPortTest, APortThatCannotBeOpenedKeepsTheDialogOpen)
{
    writeSettings("COM3");
    TestWindow w(options());
    bool openAfterOk = false;
    QString panelAfterOk;
    runDialog(w, [&](TFormCOMPortConfig* d) {
        choose(d, "/nonexistent/held-port");
        d->Button1->click();
        // Read straight after the click, while the dialog's modal loop is still running.
        openAfterOk = d->isVisible();
        panelAfterOk = w.statusText(1);
    });
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(panelAfterOk, "NC");
    ASSERT_EQ(w.warnings.size(), 1);
    EXPECT_EQ(w.warnings[0], kOpenError);
    // Cancel tried the same port again.
    EXPECT_EQ(w.portName(), "/nonexistent/held-port");
    EXPECT_EQ(w.statusText(1), "NC");
    // A path does not fit the settings file: the remembered port stays.
    EXPECT_EQ(rememberedAfterClose(w), "COM3");
}

// A working pseudo-terminal from the simulator host is used for this run only. A bare
// platform-style name, even one that fails to open, replaces the remembered port.
TEST_F(ComPortTest, APlatformPortNameIsRememberedAndAPtyPathServesThisRunOnly)
{
    sim::SimEngine engine;
    sim::SimHost host(engine);
    // The returned path is empty when the host could not start, so the test stops there.
    const QString pty = host.start();
    ASSERT_FALSE(pty.isEmpty());
    writeSettings("COM3");
    TestWindow w(options());
    runDialog(w, [&](TFormCOMPortConfig* d) {
        choose(d, pty);
        d->Button1->click();
    });
    EXPECT_TRUE(w.warnings.isEmpty());
    EXPECT_EQ(w.portName(), pty);
    EXPECT_EQ(w.statusText(1), pty);
    EXPECT_EQ(w.rememberedPortName(), "COM3");

    runDialog(w, [&](TFormCOMPortConfig* d) {
        choose(d, "ttyS9"); // not present here, but a name this platform uses
        d->Button1->click();
    });
    EXPECT_EQ(w.statusText(1), "NC");
    EXPECT_EQ(rememberedAfterClose(w), "ttyS9");
}

// Choosing the simulator entry serves the built-in controller on a pseudo-terminal. Reading the
// configuration then succeeds at once, and "SIM" is remembered for the next start.
TEST_F(ComPortTest, TheSimulatorEntryRunsTheBuiltInControllerAndIsRemembered)
{
    TestWindow w(options("/nonexistent/ttyQ"));
    runDialog(w, [&](TFormCOMPortConfig* d) {
        choose(d, kSimulator);
        d->Button1->click();
    });
    EXPECT_TRUE(w.warnings.isEmpty());
    EXPECT_TRUE(w.simulatorSelected());
    ASSERT_NE(w.simulatorEngine(), nullptr);
    EXPECT_EQ(w.statusText(1), kSimulator);
    EXPECT_NE(w.portName(), kSimulator); // the pseudo-terminal it is served on
    // A readable configuration at once.
    w.ReadConf->trigger();
    EXPECT_EQ(w.actionLabel()->text(), "Данные считаны");
    EXPECT_EQ(w.statusText(2), "KV-20M.01.04");
    EXPECT_EQ(rememberedAfterClose(w), "SIM");

    // Built with no options, so the simulator can come only from the "SIM" that the close above
    // wrote.
    TestWindow again(options());
    EXPECT_TRUE(again.simulatorSelected());
    EXPECT_EQ(again.statusText(1), kSimulator);
}

// Each case sets an optional settings file, --port and --simulator, then checks which source wins.
// For example, "simulator for one run" has COM3 stored and --simulator given: the simulator is
// selected, yet COM3 is still what gets saved. "port wins over --simulator" gives a port and no
// file: the simulator is not selected, and closing writes no file.
TEST_F(ComPortTest, StartUpChoosesThePortFromOptionsAndSettings)
{
    struct Case {
        const char* name;
        const char* settings; // nullptr: no file
        const char* port;     // --port
        bool simulator;       // --simulator
        bool expectSimulator;
        const char* expectRemembered; // nullptr: no settings file is written
    };
    const Case cases[] = {
        {"first run on the simulator", nullptr, "", true, true, "SIM"},
        {"simulator for one run", "COM3", "", true, true, "COM3"},
        {"remembered simulator", "SIM", "", false, true, "SIM"},
        {"port wins over the remembered simulator", "SIM", "/nonexistent/ttyQ", false, false, "SIM"},
        {"port wins over --simulator", nullptr, "/nonexistent/ttyQ", true, false, nullptr},
        {"remembered port", "ttyUSB0", "", false, false, "ttyUSB0"},
    };
    for (const Case& c : cases) {
        // Cleared so that each case sees only its own settings, not the file the previous case's
        // close wrote.
        QFile::remove(dir.filePath("ZELConfig.cfg"));
        if (c.settings)
            writeSettings(QString::fromLatin1(c.settings));
        TestWindow w(options(QString::fromLatin1(c.port), c.simulator));
        EXPECT_EQ(w.simulatorSelected(), c.expectSimulator) << c.name;
        if (c.expectSimulator) {
            EXPECT_EQ(w.statusText(1), kSimulator) << c.name;
        } else {
            EXPECT_EQ(w.statusText(1), "NC") << c.name;
        }
        // Only a non-empty --port is checked against portName().
        if (*c.port) {
            EXPECT_EQ(w.portName(), QString::fromLatin1(c.port)) << c.name;
        }
        if (c.expectRemembered) {
            EXPECT_EQ(rememberedAfterClose(w), QString::fromLatin1(c.expectRemembered)) << c.name;
        } else {
            // Same close as rememberedAfterClose, but the check is that no settings file was
            // created.
            w.EnableDeviceActions();
            w.close();
            EXPECT_FALSE(QFile::exists(dir.filePath("ZELConfig.cfg"))) << c.name;
        }
    }
}
