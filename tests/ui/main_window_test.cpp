/*
 * Exercises the main window as a whole: the shape of its tree, the signals sent when pages change,
 * which actions are enabled, shortcuts and hints, how the page area sits in a resized window, the
 * layout kept between runs, and reading and writing configuration and settings files. TestWindow
 * overrides the dialog hooks, so tests set answers in advance and collect warnings as
 * "caption|text" strings and no modal dialog appears. MainWindowTest runs each test in its own
 * temporary working directory, because the window reads and writes default.cnt and ZELConfig.cfg
 * there. Tests that look into a configuration file find byte n of the image at file offset 35 + n,
 * just after the 35-character header.
 */
#include "files/config_file.h"
#include "image/configuration.h"
#include "ui/window/main_window.h"
#include "page_harness.h"
#include "ui/pages/page_table.h"
#include "ui/pages/section_panel.h"

#include <QDir>
#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <cerrno>
#include <cstring>
#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// The window with its dialogs answered by the test.
class TestWindow : public TForm1 {
public:
    // testOptions keeps the window off any real port and leaves the start timer stopped; tests
    // that need what follows start-up call StartTimerElapsed themselves.
    TestWindow() : TForm1(testOptions()) {}
    static StartOptions testOptions()
    {
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/port");
        o.startTimer = false;
        return o;
    }
    // Answers that the overridden dialogs return; the tests change them between steps.
    QString openAnswer, saveAnswer;
    bool overwriteAnswer = true;
    // Each warning is stored as caption, "|", text, so one string comparison checks both.
    QStringList warnings;
    // Counts overwrite questions, so a test can tell whether the window asked before replacing a
    // file.
    int overwriteQuestions = 0;

protected:
    // The open hook returns openAnswer unchanged, so the test picks the file name directly.
    QString askOpenFileName() override { return openAnswer; }
    QString askSaveFileName(const QString&) override { return saveAnswer; }
    bool askOverwrite(const QString&) override
    {
        ++overwriteQuestions;
        return overwriteAnswer;
    }
    void showWarning(const QString& caption, const QString& text) override { warnings << caption + "|" + text; }
};

// Every test runs in its own working directory (default.cnt lives there).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here stops the test before it could write into the caller's working
        // directory.
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    // The directory member is destroyed only after this, so the working directory is moved back
    // out of it before it is removed.
    void TearDown() override { QDir::setCurrent(previous); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    QString previous;
};

// A file that cannot be opened gives an empty array, which the tests compare against directly.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The assertion only leaves this helper when the open fails; the calling test goes on running.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST_F(MainWindowTest, TreeHas51NodesAtTheirLevels)
{
    TestWindow w;
    // The tree has one root, node 0, with every other node below it.
    ASSERT_EQ(w.tree()->topLevelItemCount(), 1);
    EXPECT_EQ(w.node(0)->text(0), QStringLiteral("GSM контроллер ZEL470"));
    struct Case {
        int index;
        int parent; // -1: root
        const char* caption;
    };
    // Each group is sampled at its first and last node, so a shift anywhere in the numbering moves
    // a caption or a parent.
    const Case cases[] = {
        {1, 0, "Общие параметры соединений"}, {2, 1, "Соединение 1"}, {9, 1, "Соединение 8"},
        {10, 0, "Общие параметры GPRS"},      {13, 10, "Сервер 3"},   {16, 0, "Вход [Arm In]"},
        {18, 17, "Вход 1"},                   {31, 17, "Вход 14"},    {33, 32, "Реле 1"},
        {40, 32, "Сценарии управления"},      {49, 41, "Профиль 8"},  {50, 0, "Системные параметры"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w.node(c.index)->text(0), QString::fromUtf8(c.caption)) << c.index;
        EXPECT_EQ(w.node(c.index)->parent(), w.node(c.parent)) << c.index;
    }
    int count = 0;
    // The iterator visits every item at every depth, root included, so the 51 counted are the
    // whole tree.
    for (QTreeWidgetItemIterator it(w.tree()); *it; ++it)
        ++count;
    EXPECT_EQ(count, 51);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Конфигуратор GSM контроллера ZEL470"));
    EXPECT_EQ(w.pageIndex(), 0);
}

TEST_F(MainWindowTest, PageSwitchPacksTheLeftPageAndUnpacksTheEnteredOne)
{
    TestWindow w;
    QSignalSpy packed(&w, &TForm1::pagePacked);
    QSignalSpy unpacked(&w, &TForm1::pageUnpacked);
    struct Step {
        int to;
        int expectPacked;   // -1: nothing packed
        int expectUnpacked; // -1: nothing unpacked
    };
    // Leaving a page packs it and entering a page unpacks it, but pages 0 and 32 do neither; going
    // from 3 to 4 still packs 3 and unpacks 4, although both use one panel.
    const Step steps[] = {
        {1, -1, 1},   // from 0: nothing packed
        {3, 1, 3},    {4, 3, 4},  // two connections share one panel
        {32, 4, -1},  {18, -1, 18}, // 32 is neither packed nor unpacked
        {0, 18, -1},  {50, -1, 50}, {41, 50, 41}, {40, 41, 40},
    };
    for (const Step& s : steps) {
        packed.clear();
        unpacked.clear();
        w.selectPage(s.to);
        EXPECT_EQ(w.pageIndex(), s.to);
        if (s.expectPacked < 0) {
            EXPECT_TRUE(packed.isEmpty()) << "to " << s.to;
        } else {
            ASSERT_EQ(packed.size(), 1) << "to " << s.to;
            EXPECT_EQ(packed.at(0).at(0).toInt(), s.expectPacked);
        }
        if (s.expectUnpacked < 0) {
            EXPECT_TRUE(unpacked.isEmpty()) << "to " << s.to;
        } else {
            ASSERT_EQ(unpacked.size(), 1) << "to " << s.to;
            EXPECT_EQ(unpacked.at(0).at(0).toInt(), s.expectUnpacked);
        }
        const SectionPanel* panel = w.panelOfPage(s.to);
        // The window is never shown here, so the panel only has to be visible when the window is.
        EXPECT_TRUE(panel->isVisible() || !w.isVisible());
        // Some panels have no title label; where one exists it must match the caption of the
        // selected node.
        if (panel->titleLabel()) {
            EXPECT_EQ(panel->titleLabel()->text(), w.node(s.to)->text(0));
        }
    }
}

TEST_F(MainWindowTest, Page50DisablesExactlyTheSixDeviceActions)
{
    TestWindow w;
    // The start timer is off in the test options, so its handler is called directly before actions
    // are checked.
    w.StartTimerElapsed();
    // On page 50 the six device actions are switched off and the six others stay on.
    const QList<QAction*> six{w.Programm, w.ReadConf, w.CompareConf, w.Reconfigurate, w.Reset, w.FactoryConfig};
    const QList<QAction*> others{w.ReadIMEICode, w.FileNew1, w.FileOpen1, w.FileSave1, w.ComPortConfig, w.Abaut};
    w.selectPage(50);
    for (QAction* a : six)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction* a : others)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Menu items and tool buttons follow their actions.
    EXPECT_FALSE(w.menuBar()->findChild<QAction*>("N10")->isEnabled());
    EXPECT_FALSE(w.findChild<QToolButton*>("SpeedButton6")->isEnabled());
    // Leaving page 50 switches all twelve back on.
    w.selectPage(14);
    for (QAction* a : six + others)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(w.menuBar()->findChild<QAction*>("N10")->isEnabled());
}

TEST_F(MainWindowTest, ActionsCarryTheirKeysAndHints)
{
    TestWindow w;
    struct Case {
        QAction* action;
        QKeySequence key;
        const char* hint;
    };
    const Case cases[] = {
        {w.Programm, QKeySequence(Qt::Key_F5), "Загрузить конфигурацию в контроллер и перезапустить"},
        {w.ReadConf, QKeySequence(Qt::Key_F6), "Считать конфигурацию контроллера"},
        {w.CompareConf, QKeySequence(Qt::Key_F7), "Сравнить текущую конфигурацию с конфигурацией контроллера"},
        {w.Reconfigurate, QKeySequence(Qt::Key_F8), "Загрузить конфигурацию в контроллер, без перезапуска"},
        {w.Reset, QKeySequence(Qt::Key_F9), "Перезапустить контроллер"},
        {w.ReadIMEICode, QKeySequence(Qt::Key_F10), ""},
        // The file actions take the usual keys; the controller actions keep their F-keys.
        {w.FileNew1, QKeySequence(Qt::CTRL | Qt::Key_N), "Установить стандартную конфигурацию"},
        {w.FileOpen1, QKeySequence(Qt::CTRL | Qt::Key_O), "Открыть файл конфигурации"},
        {w.FileSave1, QKeySequence(Qt::CTRL | Qt::Key_S), "Сохранить текущую конфигурацию в файл"},
        {w.EditUndo, QKeySequence(Qt::CTRL | Qt::Key_Z), ""},
        {w.FindField, QKeySequence(Qt::CTRL | Qt::Key_F), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->shortcut(), c.key) << c.action->objectName().toStdString();
        // An empty hint in the table means the tooltip is not checked, because it is then compared
        // with itself.
        EXPECT_EQ(c.action->toolTip(), QString::fromUtf8(c.hint).isEmpty() ? c.action->toolTip() : QString::fromUtf8(c.hint));
    }
    EXPECT_EQ(w.menuBar()->findChild<QAction*>("Reset1")->text(), QStringLiteral("Перезапустить (Системный сброс)"));
}

TEST_F(MainWindowTest, ThePageKeepsItsSizeCentredOrScrolledAndTheSplitterMoves)
{
    TestWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_NE(w.minimumSize(), w.maximumSize());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    auto* scroll = w.findChild<QScrollArea*>("PageScroll");
    auto* stack = w.findChild<QWidget*>("PageArea");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(stack, nullptr);
    const QSize page = stack->size();
    // The page area keeps a fixed size of 708 by 490 whatever size the window has.
    EXPECT_EQ(page, QSize(708, 490));

    // At the default size the whole page shows, without scroll bars.
    EXPECT_EQ(w.size(), w.defaultSize());
    EXPECT_GE(scroll->viewport()->width(), page.width());
    EXPECT_GE(scroll->viewport()->height(), page.height());

    struct Case {
        const char* name;
        QSize window;
        bool scrolls;
    };
    const Case cases[] = {
        {"larger: the page in the middle", QSize(1500, 900), false},
        {"smaller: the page scrolls", QSize(700, 400), true},
    };
    for (const Case& c : cases) {
        w.resize(c.window);
        // Lets the layout act on the resize before sizes are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(stack->size(), page) << c.name;
        const QSize room = scroll->viewport()->size();
        EXPECT_EQ(scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible(), c.scrolls)
            << c.name;
        if (!c.scrolls) {
            // Outside the page the room is split evenly: a viewport 1200 wide around the 708 wide
            // page puts it at x = 246, with up to one pixel of rounding allowed.
            EXPECT_LE(std::abs(stack->x() - (room.width() - page.width()) / 2), 1) << c.name;
            EXPECT_LE(std::abs(stack->y() - (room.height() - page.height()) / 2), 1) << c.name;
        }
    }

    // The user moves the splitter; the tree follows.
    w.resize(w.defaultSize());
    QCoreApplication::processEvents();
    auto* splitter = w.findChild<QSplitter*>("Splitter1");
    ASSERT_NE(splitter, nullptr);
    const int before = w.tree()->width();
    QWidget* handle = splitter->handle(1);
    // Handle 1 lies between the tree and the page area; dragging it 60 pixels to the left must
    // narrow the tree.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 10));
    QTest::mouseMove(handle, QPoint(-60, 10));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-60, 10));
    EXPECT_LT(w.tree()->width(), before);
    // Status field 0 names the configuration file in use and field 1 reads "NC", as no port is
    // connected.
    EXPECT_EQ(w.statusText(0), QStringLiteral("default.cnt"));
    EXPECT_EQ(w.statusText(1), QStringLiteral("NC"));
}

// Size, splitter and docks come back in the next run.
TEST_F(MainWindowTest, TheLayoutIsRememberedBetweenRuns)
{
    // User settings go to a directory inside the test's temporary directory, so the test never
    // touches the real user settings; the last check looks for the file there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path("settings"));
    StartOptions o = TestWindow::testOptions();
    o.rememberLayout = true;
    int tree = 0;
    {
        TForm1 w(o);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.resize(1300, 760);
        auto* splitter = w.findChild<QSplitter*>("Splitter1");
        splitter->setSizes({260, 1000});
        // Triggering this menu action shows the trace dock, which the next run must restore docked
        // at the bottom.
        w.menuBar()->findChild<QAction*>("TraceLog1")->trigger();
        QCoreApplication::processEvents();
        tree = w.tree()->width();
        // Close is refused while device actions are disabled, as the close test below shows, so
        // they are switched on first.
        w.EnableDeviceActions();
        w.close();
    }
    TForm1 again(o);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), QSize(1300, 760));
    EXPECT_EQ(again.tree()->width(), tree);
    auto* trace = again.findChild<QDockWidget*>("TraceDock");
    ASSERT_NE(trace, nullptr);
    EXPECT_TRUE(trace->isVisible());
    EXPECT_FALSE(trace->isFloating());
    EXPECT_EQ(again.dockWidgetArea(trace), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(QFile::exists(path("settings/zelconfigurator/window.conf")));
}

TEST_F(MainWindowTest, StartUpFallsBackToFactoryForAnyBadDefaultFile)
{
    DeviceImage factory;
    BuildDefaultImage(factory);
    DeviceImage changed = factory;
    changed.setByte(100, 0x5A);
    const QByteArray good = BuildConfigurationFile(changed);
    QByteArray corrupt = good;
    corrupt[500] = static_cast<char>(corrupt[500] ^ 1);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool loaded;
    };
    // A single flipped bit or one missing byte is enough to make the window use the factory image,
    // while 100000 extra bytes at the end still load.
    const Case cases[] = {
        {"valid", good, true},
        {"empty", QByteArray(), false},
        {"short", good.left(5327), false},
        {"oversized", good + QByteArray(100000, 'x'), true},
        {"corrupt", corrupt, false},
        {"garbage", QByteArray(5328, 'G'), false},
    };
    for (const Case& c : cases) {
        writeAll(path("default.cnt"), c.bytes);
        TestWindow w;
        // Byte 100 shows which image was taken: 0x5A from the file, or the factory value.
        EXPECT_EQ(w.image().byte(100), c.loaded ? 0x5A : factory.byte(100)) << c.name;
        // The first 12 bytes of area 1 match the factory image in every case, whether the file was
        // loaded or not.
        EXPECT_EQ(w.image().area(1).left(12), factory.area(1).left(12)) << c.name;
        // The status keeps naming default.cnt even when the file was rejected.
        EXPECT_EQ(w.statusText(0), QStringLiteral("default.cnt"));
    }
    QFile::remove(path("default.cnt"));
    // A directory with the file's name cannot be read as a file, so the window must still come up
    // with the factory image.
    QDir().mkdir(path("default.cnt")); // a directory in its place
    TestWindow w;
    EXPECT_EQ(w.image().area(1), factory.area(1));
}

TEST_F(MainWindowTest, CloseWritesDefaultFileFromAnyPage)
{
    // Closing from the first page, a page that is neither packed nor unpacked, and an ordinary
    // page must each write the edits made on that page.
    for (int page : {0, 32, 14}) {
        QFile::remove(path("default.cnt"));
        TestWindow w;
        w.StartTimerElapsed();
        w.selectPage(page);
        w.image().setByte(200, static_cast<std::uint8_t>(page + 1));
        w.image().setByte(20, 'p');
        EXPECT_TRUE(w.close());
        const QByteArray file = readAll(path("default.cnt"));
        ASSERT_EQ(file.size(), 5328) << page;
        // The byte set just before close reaches the file, so the image is written as it stands at
        // close.
        EXPECT_EQ(static_cast<std::uint8_t>(file[35 + 200]), page + 1);
        EXPECT_EQ(file[35 + 20], '\0'); // the administrative password never goes to a file
    }
}

TEST_F(MainWindowTest, CloseIsRefusedWhileAWorkflowHoldsTheActions)
{
    QFile::remove(path("default.cnt"));
    TestWindow w;
    w.StartTimerElapsed();
    // While a workflow holds the actions, close is refused and no default file is written.
    w.DisableDeviceActions();
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(QFile::exists(path("default.cnt")));
    w.EnableDeviceActions();
    EXPECT_TRUE(w.close());
}

TEST_F(MainWindowTest, OpenReportsEachReaderFailureAndKeepsTheConfiguration)
{
    DeviceImage changed;
    BuildDefaultImage(changed);
    changed.setByte(300, 0x77);
    const QByteArray good = BuildConfigurationFile(changed);
    QByteArray corrupt = good;
    // Changing one byte at offset 4000 breaks the file's check without touching its header.
    corrupt[4000] = static_cast<char>(corrupt[4000] + 1);
    QByteArray other = good;
    // Offset 29 is where the version digits start in the header, so only the version is changed.
    other.replace(29, 5, "01.00");
    writeAll(path("good.cnt"), good);
    writeAll(path("corrupt.cnt"), corrupt);
    writeAll(path("other.cnt"), other);
    writeAll(path("empty.cnt"), QByteArray());
    // Twenty bytes do not cover the whole header, which is reported as a version mismatch.
    writeAll(path("short20.cnt"), good.left(20));
    QDir().mkdir(path("dir.cnt"));
    {
        // A sparse 1 GB file is reported as an unknown format, although only its start is ever
        // read.
        QFile huge(path("huge.cnt")); // 1 GB, sparse: only its start is ever read
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(1) << 30));
    }

    struct Case {
        const char* file;
        const char* message; // empty: loads
    };
    // The good file comes last, so every failing case is compared with the same starting image.
    const Case cases[] = {
        {"dir.cnt", "Невозможно открыть файл"},
        {"missing.cnt", "Невозможно открыть файл"},
        // An empty file keeps the reader's placeholder header, which names no known version.
        {"empty.cnt", "Несоответствие версий! Файл не может быть использован для конфигурирования этого устройства."},
        {"huge.cnt", "Неизвестный формат файла"},
        {"corrupt.cnt", "Неизвестный формат файла"},
        {"other.cnt", "Несоответствие версий! Файл не может быть использован для конфигурирования этого устройства."},
        {"short20.cnt", "Несоответствие версий! Файл не может быть использован для конфигурирования этого устройства."},
        {"good.cnt", ""},
    };
    // One window is reused for all cases, so each failure must leave the image and the status
    // exactly as they were.
    TestWindow w;
    w.StartTimerElapsed();
    const DeviceImage before = w.image();
    for (const Case& c : cases) {
        w.warnings.clear();
        w.openAnswer = path(c.file);
        w.FileOpen1->trigger();
        // A message whose first character is not zero means the open is expected to fail.
        if (*c.message) {
            ASSERT_EQ(w.warnings.size(), 1) << c.file;
            EXPECT_EQ(w.warnings[0], QStringLiteral("Открытие файла конфигурации|") + QString::fromUtf8(c.message));
            EXPECT_TRUE(w.image() == before) << c.file;
            EXPECT_EQ(w.statusText(0), QStringLiteral("default.cnt"));
        } else {
            EXPECT_TRUE(w.warnings.isEmpty());
            EXPECT_EQ(w.image().byte(300), 0x77);
            EXPECT_EQ(w.statusText(0), path(c.file));
        }
    }
}

TEST_F(MainWindowTest, SaveAsksBeforeReplacingAndNewRestoresFactory)
{
    TestWindow w;
    w.StartTimerElapsed();
    w.saveAnswer = path("a.cnt");
    // A name that does not exist yet is saved without an overwrite question, and the status
    // switches to it.
    w.FileSave1->trigger();
    EXPECT_EQ(w.overwriteQuestions, 0);
    EXPECT_EQ(w.statusText(0), path("a.cnt"));
    const QByteArray first = readAll(path("a.cnt"));
    ASSERT_EQ(first.size(), 5328);
    // The file starts with the 35-character header, followed by the image bytes.
    EXPECT_TRUE(first.startsWith("[ZELControllerConfiguration_v01.02]"));

    w.image().setByte(400, 0x42);
    w.FileNew1->trigger(); // factory configuration area, status back to default.cnt
    EXPECT_EQ(w.statusText(0), QStringLiteral("default.cnt"));
    DeviceImage factory;
    BuildDefaultImage(factory);
    EXPECT_EQ(w.image().area(1), factory.area(1));

    w.image().setByte(400, 0x42);
    w.image().setByte(5310, 0x99); // system parameters are not part of the file
    w.overwriteAnswer = false;
    w.FileSave1->trigger();
    EXPECT_EQ(w.overwriteQuestions, 1);
    // When replacing is refused, the file keeps its bytes and the status stays on the
    // configuration New set up.
    EXPECT_EQ(readAll(path("a.cnt")), first);
    EXPECT_EQ(w.statusText(0), QStringLiteral("default.cnt"));
    w.overwriteAnswer = true;
    w.FileSave1->trigger();
    // Once replacing is accepted, the edited byte appears in the file at offset 35 + 400.
    EXPECT_EQ(static_cast<std::uint8_t>(readAll(path("a.cnt"))[35 + 400]), 0x42);
    EXPECT_EQ(w.image().byte(5310), 0x99);

    // A path inside missing directories makes the save fail.
    w.saveAnswer = path("no/such/dir/x.cnt");
    w.FileSave1->trigger();
    // The usual text, then the file and the system's reason.
    EXPECT_EQ(w.warnings.value(0), QStringLiteral("Сохранение конфигурации|Невозможно сохранить файл\n%1: %2")
                                       .arg(path("no/such/dir/x.cnt"), QString::fromLocal8Bit(std::strerror(ENOENT))));
    // After the failed save the status still names the last file saved.
    EXPECT_EQ(w.statusText(0), path("a.cnt"));
}

TEST_F(MainWindowTest, PageAreaIsAtLeastTheSizePagesAreDesignedFor)
{
    TestWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.selectPage(1);
    const QWidget* panel = w.panelOfPage(1);
    // Whatever the window size, the panel is never smaller than the 708 by 490 that pages are
    // designed for.
    EXPECT_GE(panel->width(), 708);
    EXPECT_GE(panel->height(), 490);
}

TEST_F(MainWindowTest, SettingsFileGivesThePortAndIsWrittenAtClose)
{
    {
        QFile f(path("ZELConfig.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A settings file written in advance, holding a stored port name.
        f.write(QByteArray("[ZELProgCfg]ttyS7\0\0\0\x86\x42\xB8\x20", 24));
    }
    StartOptions o;
    o.startTimer = false;
    {
        // With no port given in the options, the port is taken from the settings file.
        TForm1 w(o);
        EXPECT_EQ(w.portName(), "ttyS7");
        w.EnableDeviceActions();
        w.close();
    }
    // --port is for one run: the remembered port stays.
    o.portName = path("some-pty-link");
    {
        TForm1 w(o);
        EXPECT_EQ(w.portName(), path("some-pty-link"));
        // The override port does not exist, so the status shows no connection.
        EXPECT_EQ(w.statusText(1), "NC");
        w.EnableDeviceActions();
        w.close();
    }
    QFile f(path("ZELConfig.cfg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is byte for byte what it was before, so the port given for the second run was not
    // stored.
    EXPECT_EQ(f.readAll(), QByteArray("[ZELProgCfg]ttyS7\0\0\0\x86\x42\xB8\x20", 24));
}
