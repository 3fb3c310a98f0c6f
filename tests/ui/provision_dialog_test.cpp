// The batch programming dialog: from the window's menu against the built-in simulated
// controller, and on its own against simulated controllers on pseudo-terminals.
#include "image/configuration.h"
#include "image/field_meaning.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/dialogs/provision_dialog.h"
#include "ui/window/live_monitor_control.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// Returns the text of one field after putting `area1` in area 1 of a default image. The key must
// be one that findFieldEntry knows, because its result is dereferenced without a check.
QString fieldOf(const QByteArray& area1, const char* key)
{
    // Starting from the built-in default image means every area other than 1 holds its default
    // content, so only the bytes under test differ.
    DeviceImage image;
    BuildDefaultImage(image);
    image.setArea(1, area1);
    return fieldText(image, *findFieldEntry(QString::fromLatin1(key)));
}

// Searches the port list by its shown text and returns the first match, or nullptr when no row
// shows `shown`.
QListWidgetItem* portItem(ProvisionDialog& d, const QString& shown)
{
    for (int i = 0; i < d.ListPorts->count(); ++i)
        if (d.ListPorts->item(i)->text() == shown)
            return d.ListPorts->item(i);
    return nullptr;
}

// Each test runs with a fresh temporary directory as the current directory. Files written through
// write() land there, and TearDown restores the directory the process had before.
class ProvisionDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The previous directory is saved before the change so that later tests do not run inside
        // a directory that is removed with the fixture.
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }
    // Writes `bytes` to `name` in the temporary directory and returns the full path. EXPECT is
    // used rather than ASSERT because gtest's ASSERT macros only work in functions returning void.
    // The file is flushed and closed when `f` goes out of scope, which happens before the caller
    // uses the path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    QTemporaryDir dir;
    QString previous;
};

// The menu item opens the dialog; a run stops the window's monitor, programs the
// built-in simulated controller with its row, and starts the monitor again.
TEST_F(ProvisionDialogTest, FromTheMenuAgainstTheBuiltInSimulator)
{
    StartOptions o;
    o.simulator = true;
    o.startTimer = false;
    o.simulatorPacing = false;
    TForm1 window(o);
    // startTimer is off, so the test calls the first tick itself.
    window.Timer2Timer(); // the monitor runs and the actions are enabled
    ASSERT_NE(liveMonitor(window), nullptr);
    ASSERT_NE(window.simulatorEngine(), nullptr);
    // The IMEI comes from the engine, so the first units row names the built-in controller and the
    // second row names none.
    const QString imei = window.simulatorEngine()->identity().imei;
    const QString base = write("base.txt", "MaskEditPhone[1] = +70000000001\n");
    // The file is comma-separated, while the pseudo-terminal tests use semicolons, so both
    // separators are read. The row for 350000000000009 has no controller; it is expected to stay
    // waiting.
    const QString units = write("units.csv", QStringLiteral("IMEI,MaskEditPhone[2]\n%1,+79001112233\n350000000000009,+7\n")
                                                 .arg(imei)
                                                 .toUtf8());

    // The menu action is found by its object name.
    QAction* item = window.findChild<QAction*>("BatchProgramming1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Пакетное программирование..."));
    ASSERT_TRUE(item->isEnabled());

    bool ran = false;
    bool monitorStopped = false;
    bool sawProgress = false;
    bool monitorBack = false;
    QStringList states;
    // trigger() opens the dialog modally and blocks. A zero-delay single shot runs this lambda
    // inside the dialog's own event loop, where activeModalWidget() returns the dialog.
    QTimer::singleShot(0, &window, [&] {
        auto* d = qobject_cast<ProvisionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Пакетное программирование"));
        d->EditBaseFile->setText(base);
        d->EditUnitsFile->setText(units);
        d->EditJournalFile->setText(dir.filePath("journal.csv"));
        QListWidgetItem* simulator = portItem(*d, QStringLiteral("Симулятор"));
        ASSERT_NE(simulator, nullptr);
        simulator->setCheckState(Qt::Checked);
        // While a controller is written its row shows the progress.
        QObject::connect(d, &ProvisionDialog::workerProgress, d, [&, d] {
            const int row = d->rowOfImei(imei);
            sawProgress = sawProgress || d->stateText(row).startsWith(QStringLiteral("Программирование "));
        }, Qt::QueuedConnection);
        QSignalSpy finished(d, &ProvisionDialog::runFinished);
        d->ButtonStart->click();
        // This is read right after the click, so stopping the monitor must happen as part of Start
        // and not later.
        monitorStopped = liveMonitor(window) == nullptr;
        EXPECT_TRUE(d->running());
        EXPECT_FALSE(d->ButtonClose->isEnabled());
        d->reject(); // refused while controllers are written
        EXPECT_TRUE(d->isVisible());
        // wait() spins the event loop for up to a minute; `ran` is false only on time-out.
        ran = finished.wait(60000);
        monitorBack = liveMonitor(window) != nullptr;
        // Each row is gathered as IMEI|port|state|details while the dialog still exists.
        for (int row = 0; row < d->TableUnits->rowCount(); ++row)
            states << d->TableUnits->item(row, ProvisionDialog::ColumnImei)->text() + QLatin1Char('|')
                    + d->TableUnits->item(row, ProvisionDialog::ColumnPort)->text() + QLatin1Char('|') + d->stateText(row)
                    + QLatin1Char('|') + d->detailsText(row);
        // Closing ends the modal loop, which lets trigger() below return.
        d->ButtonClose->click();
    });
    item->trigger();

    EXPECT_TRUE(ran);
    EXPECT_TRUE(monitorStopped);
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(monitorBack);
    // The simulator's row is done, and its details show the model and firmware. The unmatched row
    // has no port and is left waiting.
    EXPECT_EQ(states, QStringList({imei + QStringLiteral("|Симулятор|Готово|KV-20M.01.04"),
                                   QStringLiteral("350000000000009||Ожидание|")}));
    // Area 1 holds both the base file's phone 1 and the row's phone 2, so base and row are merged
    // into one write.
    const QByteArray held = window.simulatorEngine()->area(1);
    EXPECT_EQ(fieldOf(held, "MaskEditPhone[1]"), "+70000000001");
    EXPECT_EQ(fieldOf(held, "MaskEditPhone[2]"), "+79001112233");
    QFile journal(dir.filePath("journal.csv"));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    // Lines end in CRLF. Two line ends mean one header and one programmed controller; the
    // unmatched row writes nothing to the journal.
    EXPECT_EQ(journal.readAll().count("\r\n"), 2); // header and the one controller
    stopLiveMonitor(window);
}

// Two controllers on pseudo-terminals, one without a row: one done, one refused with
// the reason; bad inputs are refused before a run starts.
class ProvisionDialogPty : public ProvisionDialogTest {
protected:
    // Two simulated controllers are started, each on its own pseudo-terminal. Their IMEIs are
    // 350000000000001 and 350000000000002, each of 15 digits.
    void SetUp() override
    {
        ProvisionDialogTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            sim::SimOptions options;
            options.identity.imei = QStringLiteral("35000000000000%1").arg(i + 1);
            engines[i] = std::make_unique<sim::SimEngine>(options);
            hosts[i] = std::make_unique<sim::SimHost>(*engines[i]);
            // start() returns an empty path when the pseudo-terminal cannot be made.
            ports[i] = hosts[i]->start();
            ASSERT_FALSE(ports[i].isEmpty());
        }
        // Warnings are collected instead of shown, and the start and end of each run are counted,
        // so the tests can check how many runs really began.
        dialog.warn = [this](const QString&, const QString& text) { warnings << text; };
        dialog.runStarting = [this] { ++starts; };
        dialog.runEnded = [this] { ++ends; };
        dialog.setPollInterval(20);
    }
    // The hosts are stopped before the base TearDown restores the working directory.
    void TearDown() override
    {
        for (auto& h : hosts)
            h->stop();
        ProvisionDialogTest::TearDown();
    }
    // Types each pseudo-terminal path into the edit and adds it with the button, which leaves the
    // port ticked.
    void addPorts()
    {
        for (const QString& p : ports) {
            dialog.EditPortPath->setText(p);
            dialog.ButtonAddPort->click();
        }
    }

    // Members are destroyed in reverse order, so `dialog` goes first, then the hosts, then the
    // engines they refer to.
    std::unique_ptr<sim::SimEngine> engines[2];
    std::unique_ptr<sim::SimHost> hosts[2];
    QString ports[2];
    ProvisionDialog dialog;
    QStringList warnings;
    int starts = 0;
    int ends = 0;
};

// The base file holds only a comment. The units file has a row for the first controller only.
TEST_F(ProvisionDialogPty, OneDoneOneRefused)
{
    dialog.EditBaseFile->setText(write("base.txt", "# the factory configuration\n"));
    dialog.EditUnitsFile->setText(write("units.csv", "IMEI;MaskEditPhone[1]\n350000000000001;+71\n"));
    // Enter in the port edit adds the port; it never starts the batch.
    dialog.show();
    for (const QString& p : ports) {
        dialog.EditPortPath->setText(p);
        // Return in the edit adds the port and does not start the batch.
        QTest::keyClick(dialog.EditPortPath, Qt::Key_Return);
        EXPECT_FALSE(dialog.running());
    }
    ASSERT_EQ(dialog.ListPorts->count(), 2);
    EXPECT_EQ(dialog.ListPorts->item(1)->checkState(), Qt::Checked); // an added path is ticked
    EXPECT_TRUE(dialog.EditPortPath->text().isEmpty());
    QSignalSpy finished(&dialog, &ProvisionDialog::runFinished);
    dialog.ButtonStart->click();
    EXPECT_TRUE(dialog.ButtonStop->isEnabled());
    // The run must end within a minute.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    // The second row is added for the controller that answered with an IMEI absent from the units
    // file.
    ASSERT_EQ(dialog.TableUnits->rowCount(), 2);
    EXPECT_EQ(dialog.stateText(0), QStringLiteral("Готово"));
    EXPECT_EQ(dialog.TableUnits->item(1, ProvisionDialog::ColumnImei)->text(), "350000000000002");
    EXPECT_EQ(dialog.stateText(1), QStringLiteral("Ошибка"));
    EXPECT_EQ(dialog.detailsText(1), QStringLiteral("нет строки для IMEI 350000000000002 в файле значений"));
    EXPECT_TRUE(dialog.LabelStatus->text().endsWith(QStringLiteral("Запрограммировано: 1, ошибок: 1")))
        << dialog.LabelStatus->text().toStdString();
    EXPECT_EQ(fieldOf(engines[0]->area(1), "MaskEditPhone[1]"), "+71");
    // The refused controller is never restarted.
    EXPECT_EQ(engines[1]->restartCount(), 0);
    EXPECT_TRUE(dialog.ButtonStart->isEnabled());
    EXPECT_FALSE(dialog.ButtonStop->isEnabled());

    // The next units file is refused: the rows of this run do not stay as if they were its.
    dialog.EditUnitsFile->setText(write("bad.csv", "IMEI;MaskEditPhone[1]\n3500;+71\n"));
    // An IMEI of four digits makes the file invalid. The click gives one warning, clears the rows
    // of the previous run, and starts no run.
    dialog.ButtonStart->click();
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_EQ(dialog.TableUnits->rowCount(), 0);
    EXPECT_EQ(starts, 1);
}

// Three clicks each give exactly one warning, for the first check that fails: first no base file,
// then no ticked port, then a units line with 14 digits, reported as path:line:column.
TEST_F(ProvisionDialogPty, BadInputsNeverStartARun)
{
    dialog.ButtonStart->click();
    dialog.EditBaseFile->setText(write("base.txt", "# the factory configuration\n"));
    dialog.ButtonStart->click();
    addPorts();
    const QString units = write("units.csv", "IMEI,MaskEditPhone[1]\n350000000000001,+71\n35000000000000,+72\n");
    dialog.EditUnitsFile->setText(units);
    dialog.ButtonStart->click();
    EXPECT_EQ(warnings, QStringList({QStringLiteral("Укажите файл базовой конфигурации."),
                                     QStringLiteral("Отметьте хотя бы один порт."),
                                     units + QStringLiteral(":3:1: IMEI «35000000000000»: ожидается 15 цифр")}));
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(dialog.running());
    EXPECT_EQ(dialog.TableUnits->rowCount(), 0);
    // The controller was never authorized, so no run reached it.
    EXPECT_FALSE(engines[0]->authorized());
}

// Station mode waits for controllers until stopped; Stop ends the waiting.
TEST_F(ProvisionDialogPty, StationModeUntilStopped)
{
    // No units file is given: in station mode every controller gets the base configuration alone.
    addPorts();
    dialog.EditBaseFile->setText(write("base.txt", "MaskEditPhone[5] = +75\n"));
    dialog.CheckBoxWait->setChecked(true);
    dialog.CheckBoxRestart->setChecked(false);
    QSignalSpy finished(&dialog, &ProvisionDialog::runFinished);
    // One signal is expected per controller, which is two here.
    QSignalSpy results(&dialog, &ProvisionDialog::workerUnitFinished);
    dialog.ButtonStart->click();
    // Loops until two results arrive or one wait times out.
    while (results.count() < 2 && results.wait(60000)) {
    }
    ASSERT_EQ(results.count(), 2);
    // The run is still going with both controllers done, because it keeps waiting for more
    // controllers.
    EXPECT_TRUE(dialog.running());
    dialog.ButtonStop->click();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_FALSE(dialog.running());
    EXPECT_EQ(ends, 1);
    // Each controller is written exactly once, and none is restarted, because the restart box is
    // off.
    for (auto& e : engines) {
        EXPECT_EQ(fieldOf(e->area(1), "MaskEditPhone[5]"), "+75");
        EXPECT_EQ(e->restartCount(), 0);
        EXPECT_EQ(e->appliedCount(), 1);
    }
}

} // namespace
