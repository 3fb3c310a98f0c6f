// "Журнал контроллеров": the dock over an SQLite registry, and the window's device
// workflows recording into it against the simulated controller on a pseudo-terminal.
#include "files/config_file.h"
#include "image/configuration.h"
#include "registry/registry.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/dialogs/provision_dialog.h"
#include "ui/docks/registry_dock.h"
#include "ui/pages/device/device_panel.h"
#include "ui/window/main_window.h"

#include "scoped_env.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTimer>
#include <QDir>
#include <QEventLoop>
#include <QSettings>
#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// Returns a configuration-sized buffer filled with one character and passed through BlankPassword.
// It has the form the registry keeps, so it can be compared with what the registry gives back.
QByteArray area(char fill)
{
    return registry::BlankPassword(QByteArray(kConfigurationSize, fill));
}

// Builds an event for one unit with a fixed model and firmware. std::nullopt stands for an
// operation that carries no configuration, such as a restart.
registry::Event event(const QString& imei, registry::Operation op, std::optional<QByteArray> a, qint64 time)
{
    registry::Event e;
    e.imei = imei;
    e.model = QStringLiteral("KV-20M");
    e.firmware = QStringLiteral("01.04");
    e.operation = op;
    e.area = std::move(a);
    e.timeMs = time;
    return e;
}


// Clears the selection, then selects whole rows through their cell in column 0. Several rows can
// be given to make a multiple selection.
void selectRows(QTableWidget* table, const std::vector<int>& rows)
{
    table->clearSelection();
    for (int r : rows)
        table->selectionModel()->select(table->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The environment change lasts as long as the fixture. `dir` is declared first, so the variable is
// restored before the directory is removed.
class RegistryDockTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The spool of an unreachable registry lands here, never in the user's folder.
    ScopedEnv data{"XDG_DATA_HOME", QFile::encodeName(dir.filePath("data"))};
};

TEST_F(RegistryDockTest, UnitsFilterTimelineSiteAndTheVersionButtons)
{
    // Four events are recorded: three for unit 1 at times 1000, 2000 and 3000, and one read for
    // unit 2 at 4000.
    WindowRegistry reg(dir.filePath("registry.sqlite"));
    reg.record(event("350000000000001", registry::Operation::Read, area('a'), 1000));
    reg.record(event("350000000000001", registry::Operation::Restart, std::nullopt, 2000));
    reg.record(event("350000000000001", registry::Operation::Write, area('b'), 3000));
    reg.record(event("350000000000002", registry::Operation::Read, area('c'), 4000));

    std::vector<std::pair<DeviceImage, QString>> opened, withWindow;
    std::vector<std::pair<DeviceImage, DeviceImage>> compared;
    // Each action only records its arguments, so the test can check which image the dock passed.
    RegistryDockActions actions;
    actions.open = [&](const DeviceImage& i, const QString& l) { opened.push_back({i, l}); };
    actions.compareWithWindow = [&](const DeviceImage& i, const QString& t) { withWindow.push_back({i, t}); };
    actions.compare = [&](const DeviceImage& a, const DeviceImage& b, const QString&) { compared.push_back({a, b}); };
    RegistryDock dock(reg, actions);
    EXPECT_TRUE(dock.UnavailableLabel->isHidden());
    ASSERT_EQ(dock.UnitsTable->rowCount(), 2);

    // "0002" matches only the IMEI 350000000000002.
    dock.FilterEdit->setText("0002");
    ASSERT_EQ(dock.UnitsTable->rowCount(), 1);
    dock.FilterEdit->clear();
    selectRows(dock.UnitsTable, {0});
    ASSERT_EQ(dock.TimelineTable->rowCount(), 3); // newest first: write, restart, read

    // The restart holds no configuration: nothing to open.
    selectRows(dock.TimelineTable, {1});
    EXPECT_FALSE(dock.OpenButton->isEnabled());
    // Row 2 is the oldest event, the read at 1000 that holds area('a'). A single selection allows
    // Open but not Compare.
    selectRows(dock.TimelineTable, {2});
    EXPECT_TRUE(dock.OpenButton->isEnabled());
    EXPECT_FALSE(dock.CompareButton->isEnabled());
    dock.OpenButton->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first.slice(kConfigurationOffset, kConfigurationSize), area('a'));
    dock.CompareWindowButton->click();
    ASSERT_EQ(withWindow.size(), 1u);
    EXPECT_EQ(withWindow[0].first.slice(kConfigurationOffset, kConfigurationSize), area('a'));

    // Two selected versions enable Compare and disable Open.
    selectRows(dock.TimelineTable, {0, 2});
    EXPECT_TRUE(dock.CompareButton->isEnabled());
    EXPECT_FALSE(dock.OpenButton->isEnabled());
    dock.CompareButton->click();
    ASSERT_EQ(compared.size(), 1u);
    QList<QByteArray> both{compared[0].first.slice(kConfigurationOffset, kConfigurationSize),
                           compared[0].second.slice(kConfigurationOffset, kConfigurationSize)};
    // The order of the two images in the pair is not checked.
    EXPECT_TRUE(both.contains(area('a')) && both.contains(area('b')));

    dock.SiteEdit->setText(QStringLiteral("Котельная"));
    dock.CommentEdit->setText(QStringLiteral("у входа"));
    dock.SaveSiteButton->click();
    const auto u = reg.unit("350000000000001");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->site, QStringLiteral("Котельная"));
    EXPECT_EQ(u->comment, QStringLiteral("у входа"));
    // Upper-case "КОТЕЛ" matches the site "Котельная", so the filter also searches sites and
    // ignores case.
    dock.FilterEdit->setText(QStringLiteral("КОТЕЛ"));
    ASSERT_EQ(dock.UnitsTable->rowCount(), 1);
    EXPECT_EQ(dock.UnitsTable->item(0, 1)->text(), QStringLiteral("Котельная"));
}

TEST_F(RegistryDockTest, AnUnreachableRegistrySaysWhyAndHowManyWait)
{
    // A regular file named "blocked" means the registry path below it cannot be created.
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WindowRegistry reg(dir.filePath("blocked/registry.sqlite"));
    // Both records go to the spool under XDG_DATA_HOME, which the tail of the text counts as 2.
    reg.record(event("350000000000001", registry::Operation::Read, area('a'), 1000));
    reg.record(event("350000000000001", registry::Operation::Read, area('a'), 2000));
    const QString text = reg.unavailableText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Журнал контроллеров недоступен: "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("; записей ожидает: 2"))) << text.toStdString();
    RegistryDock dock(reg, {});
    EXPECT_EQ(dock.UnavailableLabel->text(), text);
    EXPECT_FALSE(dock.UnavailableLabel->isHidden());
    EXPECT_EQ(dock.UnitsTable->rowCount(), 0);

    // Not tried again at every look (a gone server would cost its time-out each time)...
    ASSERT_TRUE(QFile::remove(dir.filePath("blocked")));
    dock.refresh();
    EXPECT_FALSE(dock.UnavailableLabel->isHidden());
    // ...but when the user opens the dock: then the spool is delivered.
    reg.retry();
    dock.refresh();
    EXPECT_TRUE(dock.UnavailableLabel->isHidden());
    ASSERT_EQ(dock.UnitsTable->rowCount(), 1);
    selectRows(dock.UnitsTable, {0});
    EXPECT_EQ(dock.TimelineTable->rowCount(), 2);
}

// Runs the event loop until `done` holds after a registry look-up answered (or the guard
// of a minute ran out: a failure, not a pace).
bool waitForLookup(WindowRegistry* reg, const std::function<bool()>& done)
{
    // The state is checked first, so a look-up that already answered is not waited for a second
    // time.
    if (done())
        return true;
    QEventLoop loop;
    QObject::connect(reg, &WindowRegistry::unitLookedUp, &loop, [&] {
        if (done())
            loop.quit();
    });
    // If no answering look-up makes `done` true within a minute, the guard ends the loop and the
    // final check returns false.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(60000);
    loop.exec();
    return done();
}

// Warnings are swallowed so that no modal message box blocks the test.
class TestWindow : public TForm1 {
public:
    explicit TestWindow(const StartOptions& o) : TForm1(o) {}

protected:
    void showWarning(const QString&, const QString&) override {}
};

TEST_F(RegistryDockTest, TheWindowRecordsItsWorkflowsAndShowsTheSite)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    sim::SimOptions options;
    options.identity.imei = QStringLiteral("350000000000777");
    sim::SimEngine engine(options);
    sim::SimHost host(engine);
    QString error;
    const QString path = host.start(&error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    const QString where = dir.filePath("window-registry.sqlite");
    std::unique_ptr<TestWindow> window;
    {
        // The variable is set only while the window is built, so the window must take its registry
        // location when it is constructed.
        ScopedEnv env("ZEL_REGISTRY", QFile::encodeName(where));
        StartOptions o;
        o.portName = path;
        o.startTimer = false;
        window = std::make_unique<TestWindow>(o);
    }
    window->Timer2Timer();
    window->ReadConf->trigger();
    // The stored configuration is expected to equal the controller's area 1 after BlankPassword.
    const QByteArray read = registry::BlankPassword(engine.area(1));

    // Compare with a changed image: the registry keeps what the controller holds.
    window->image().setByte(702, std::uint8_t(window->image().byte(702) ^ 0x01));
    window->CompareConf->trigger();

    registry::Registry* reg = window->windowRegistry()->registry();
    ASSERT_NE(reg, nullptr);
    const auto h = reg->history("350000000000777", &error);
    ASSERT_TRUE(h) << error.toStdString();
    // History is newest first: the compare, then the read.
    ASSERT_EQ(h->size(), 2);
    EXPECT_EQ(h->at(0).operation, "compare");
    EXPECT_NE(h->at(0).result, "ok");
    EXPECT_EQ(h->at(1).operation, "read");
    EXPECT_EQ(h->at(1).result, "ok");
    // Both entries hold the same configuration, the controller's, and not the window's changed
    // image.
    EXPECT_EQ(h->at(0).config, h->at(1).config);
    EXPECT_EQ(reg->configuration("350000000000777", std::nullopt, &error), read);
    EXPECT_EQ(h->at(1).port, path);

    // The site name appears in the status bar with the next operation.
    ASSERT_TRUE(reg->setSite("350000000000777", QStringLiteral("Водозабор"), std::nullopt, &error));
    window->ReadConf->trigger();
    auto* label = window->findChild<QLabel*>(QStringLiteral("RegistryUnitLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(waitForLookup(window->windowRegistry(), [&] { return label->text() == QStringLiteral("Объект: Водозабор"); }))
        << label->text().toStdString();
    auto* device = window->findChild<DevicePanel*>();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->RegistrySiteLabel->text(), QStringLiteral("Объект: Водозабор"));

    // "Открыть" from the dock: the stored version becomes the window's, as one undo step.
    auto* item = window->findChild<QAction*>(QStringLiteral("Registry1"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    RegistryDock* dock = window->registryDock();
    ASSERT_NE(dock, nullptr);
    // A local edit is recorded as its own undo step, so the single undo below must bring back this
    // edited image and not the one from before the read.
    window->image().setByte(702, std::uint8_t(window->image().byte(702) ^ 0x02));
    window->recordImageChange(QStringLiteral("edit"), true);
    selectRows(dock->UnitsTable, {0});
    // Three events are listed: read, compare, read. Row 2 is the first read.
    ASSERT_EQ(dock->TimelineTable->rowCount(), 3);
    selectRows(dock->TimelineTable, {2});
    dock->OpenButton->click();
    EXPECT_EQ(window->image().slice(kConfigurationOffset, kConfigurationSize), read);
    window->undoStep();
    EXPECT_NE(window->image().slice(kConfigurationOffset, kConfigurationSize), read);

    // The window is destroyed before the simulator's host is stopped.
    window.reset();
    host.stop();
    QDir::setCurrent(previous);
}

TEST_F(RegistryDockTest, TheWindowsBatchProgrammingRecordsEachController)
{
    const QString where = dir.filePath("batch-registry.sqlite");
    std::unique_ptr<TestWindow> window;
    {
        ScopedEnv env("ZEL_REGISTRY", QFile::encodeName(where));
        StartOptions o;
        o.simulator = true;
        o.startTimer = false;
        o.simulatorPacing = false;
        window = std::make_unique<TestWindow>(o);
    }
    window->Timer2Timer();
    ASSERT_NE(window->simulatorEngine(), nullptr);
    const QString imei = window->simulatorEngine()->identity().imei;
    QFile base(dir.filePath("base.txt"));
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.write("MaskEditPhone[1] = +70000000001\n");
    base.close();

    bool ran = false;
    // The batch dialog is modal, so it is driven from inside its own loop, as in the provision
    // tests.
    QTimer::singleShot(0, window.get(), [&] {
        auto* d = qobject_cast<ProvisionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->EditBaseFile->setText(base.fileName());
        for (int i = 0; i < d->ListPorts->count(); ++i)
            if (d->ListPorts->item(i)->text() == QStringLiteral("Симулятор"))
                d->ListPorts->item(i)->setCheckState(Qt::Checked);
        QSignalSpy finished(d, &ProvisionDialog::runFinished);
        d->ButtonStart->click();
        ran = finished.wait(60000);
        d->ButtonClose->click();
    });
    window->findChild<QAction*>(QStringLiteral("BatchProgramming1"))->trigger();
    ASSERT_TRUE(ran);
    QCoreApplication::processEvents(); // the result reaches the window on its thread

    QString error;
    registry::Registry* reg = window->windowRegistry()->registry();
    ASSERT_NE(reg, nullptr);
    const auto h = reg->history(imei, &error);
    ASSERT_TRUE(h) << error.toStdString();
    // Exactly one event is recorded for the built-in controller, a successful provision.
    ASSERT_EQ(h->size(), 1);
    EXPECT_EQ(h->at(0).operation, "provision");
    EXPECT_EQ(h->at(0).result, "ok");
    // The registry keeps the configuration the controller holds after programming.
    EXPECT_EQ(reg->configuration(imei, std::nullopt, &error),
              registry::BlankPassword(window->simulatorEngine()->area(1)));
}

} // namespace

// The live monitor's identification alone shows the site and the interrupted write, on
// the device page and in the status bar; an unreachable registry is said in the status bar.
TEST_F(RegistryDockTest, TheMonitorsIdentificationShowsSiteAndInterruptedWrite)
{
    const QString where = dir.filePath("monitor-registry.sqlite");
    std::unique_ptr<TestWindow> window;
    {
        ScopedEnv env("ZEL_REGISTRY", QFile::encodeName(where));
        StartOptions o;
        o.simulator = true;
        o.startTimer = false;
        o.simulatorPacing = false;
        window = std::make_unique<TestWindow>(o);
    }
    ASSERT_NE(window->simulatorEngine(), nullptr);
    const QString imei = window->simulatorEngine()->identity().imei;
    // A fixed UTC instant gives the expected text a known time stamp.
    const qint64 when = QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30), QTimeZone::utc()).toMSecsSinceEpoch();
    {
        // Before the monitor starts, the registry is opened directly and holds a failed,
        // interrupted write and a site. It is closed at the end of this block, before the window
        // reads it.
        registry::Location location;
        QString error;
        ASSERT_TRUE(registry::ParseLocation(where, &location, &error));
        auto reg = registry::Registry::open(location);
        ASSERT_TRUE(reg->available()) << reg->problem().toStdString();
        registry::Event write = event(imei, registry::Operation::Write, std::nullopt, when);
        write.ok = false;
        write.failure = QStringLiteral("нет ответа");
        write.interrupted = true;
        ASSERT_EQ(reg->record(write), registry::RecordResult::Stored);
        ASSERT_TRUE(reg->setSite(imei, QStringLiteral("Котельная №2"), std::nullopt, &error));
    }
    // fromMSecsSinceEpoch gives local time, so the expected stamp follows the time zone of the
    // machine running the test.
    const QString expected = QStringLiteral("Объект: Котельная №2; последняя запись прервана ")
                             + QDateTime::fromMSecsSinceEpoch(when).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    auto* device = window->findChild<DevicePanel*>();
    auto* status = window->findChild<QLabel*>(QStringLiteral("RegistryUnitLabel"));
    ASSERT_NE(device, nullptr);
    ASSERT_NE(status, nullptr);
    // Only the monitor's identification, with no user action, is expected to start the look-up.
    window->Timer2Timer(); // the monitor starts and identifies the controller
    ASSERT_TRUE(waitForLookup(window->windowRegistry(), [&] { return device->RegistrySiteLabel->text() == expected; }))
        << device->RegistrySiteLabel->text().toStdString();
    EXPECT_EQ(device->iGSMIMEILabel->text().trimmed(), imei);
    // The interrupted write is marked in red.
    EXPECT_TRUE(device->RegistrySiteLabel->styleSheet().contains(QStringLiteral("#c00000")));
    EXPECT_EQ(status->text(), expected);
    EXPECT_FALSE(status->isHidden());

    // A successful read settles the unit: the warning goes, the site stays.
    window->ReadConf->trigger();
    ASSERT_TRUE(waitForLookup(window->windowRegistry(),
                              [&] { return device->RegistrySiteLabel->text() == QStringLiteral("Объект: Котельная №2"); }))
        << device->RegistrySiteLabel->text().toStdString();
    EXPECT_TRUE(device->RegistrySiteLabel->styleSheet().isEmpty());

    // A registry that cannot be reached: said in the status bar, nothing on the page.
    QString error;
    // setLocationText saves the choice, so the settings are sent into the temporary directory
    // rather than the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings")); // the choice is saved
    // The new location is one the registry cannot reach.
    ASSERT_TRUE(window->windowRegistry()->setLocationText(QStringLiteral("postgresql://zel@127.0.0.1:1/gone"), &error));
    window->ReadConf->trigger();
    ASSERT_TRUE(waitForLookup(window->windowRegistry(), [&] {
        return status->text().startsWith(QStringLiteral("Журнал контроллеров недоступен: "));
    })) << status->text().toStdString();
    // The page label is emptied, so the problem is shown only in the status bar.
    EXPECT_TRUE(device->RegistrySiteLabel->text().isEmpty());
}
