// The configurator as built where there are no pseudo-terminals (Windows): the
// simulator host is the stub, everything else is the real code. Linked against the
// stub here so that this build keeps compiling and behaving on Linux too.
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/dialogs/comport_dialog.h"
#include "ui/window/main_window.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// Checks that the program built with the stub simulator host reports the simulator as unavailable
// at three levels: the host, the port dialog and the main window. The host must refuse to start
// and give its reason. The dialog must mark the simulator row as unavailable and warn instead of
// accepting that row. A window asked to start with the simulator must come up without one and show
// "NC". These two constants are the exact texts the dialog's warning and its simulator row are
// expected to show.
const QString kUnavailable = QStringLiteral("Симулятор недоступен на этой платформе");
const QString kUnavailableRow = QStringLiteral("Недоступен на этой платформе");

TEST(SimulatorWithoutPty, TheHostRefusesToStartAndSaysWhy)
{
    // The test stops here if this build links a host that reports itself available, because every
    // later expectation assumes the stub.
    ASSERT_FALSE(sim::SimHost::available());
    sim::SimEngine engine;
    sim::SimHost host(engine);
    QString error;
    // A failed start returns an empty path and fills the error with the same text that
    // unavailableReason gives; the next check makes sure that text is not blank.
    EXPECT_TRUE(host.start(&error).isEmpty());
    EXPECT_EQ(error, sim::SimHost::unavailableReason());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(host.running());
    EXPECT_TRUE(host.slavePath().isEmpty());
    // With no error pointer passed, start must still just fail and return an empty path.
    EXPECT_TRUE(host.start().isEmpty()); // without a place for the reason
    // stop on a host that never ran is called twice, so repeated calls must do nothing harmful.
    host.stop();
    host.stop();
}

TEST(SimulatorWithoutPty, ThePortDialogSaysTheSimulatorIsNotAvailable)
{
    struct Case {
        const char* name;
        QString chosen;
        QString expectWarning;
        QStringList expectTried; // what the window was asked to open
    };
    const QString errorText = QStringLiteral("port error");
    const QString port = QStringLiteral("/nonexistent/ttyQ");
    // Choosing the simulator must warn with the unavailable text and never reach acceptPort, so
    // tried stays empty. Choosing an ordinary port that cannot be opened must be tried exactly
    // once and warn with the dialog's error text.
    const Case cases[] = {
        {"simulator", TFormCOMPortConfig::simulatorEntry(), kUnavailable, {}},
        {"a port that does not open", port, errorText, {port}},
    };
    for (const Case& c : cases) {
        TFormCOMPortConfig dialog;
        // An empty lister keeps the list to the entries the dialog adds itself, so the result does
        // not depend on the machine's ports.
        dialog.setPortLister([] { return QList<SerialPortDescription>{}; });
        dialog.setErrorText(errorText);
        dialog.setCurrentPort(port);
        QStringList tried, warnings;
        // Every port is refused, so the dialog can never be accepted, and each name it asks to
        // open is recorded.
        dialog.acceptPort = [&tried](const QString& name) {
            tried << name;
            return false;
        };
        dialog.warn = [&warnings](const QString&, const QString& text) { warnings << text; };

        // indexOf gives -1 when the simulator entry is missing, and the ASSERT then ends the case
        // before topLevelItem is called with that row.
        const int simulatorRow = int(dialog.listedNames().indexOf(TFormCOMPortConfig::simulatorEntry()));
        ASSERT_GE(simulatorRow, 0) << c.name;
        EXPECT_EQ(dialog.PortList->topLevelItem(simulatorRow)->text(TFormCOMPortConfig::ColumnDescription), kUnavailableRow)
            << c.name;

        // The case's entry is selected in the combo box by its text before Button1 is clicked.
        dialog.ComComboBox1->setCurrentIndex(dialog.ComComboBox1->findText(c.chosen));
        dialog.Button1->click();
        EXPECT_EQ(tried, c.expectTried) << c.name;
        EXPECT_EQ(warnings, QStringList{c.expectWarning}) << c.name;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.name;
    }
}

TEST(SimulatorWithoutPty, TheWindowStartsWithoutTheSimulator)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    // An empty temporary working directory keeps the window's files away from the test's own
    // directory. The window's scope closes before the previous directory is restored, so its
    // destructor still runs there.
    QDir::setCurrent(dir.path());
    {
        StartOptions options;
        // Asking for the simulator while the stub host is linked checks that the window falls back
        // to running without it instead of failing.
        options.simulator = true;
        options.startTimer = false;
        TForm1 window(options);
        EXPECT_FALSE(window.simulatorSelected());
        EXPECT_EQ(window.simulatorEngine(), nullptr);
        EXPECT_EQ(window.statusText(1), "NC");
    }
    QDir::setCurrent(previous);
}

} // namespace
