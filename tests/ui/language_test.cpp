/*
 * Checks that applying a numbered list of language lines to the main window relabels exactly the
 * widgets and text tables each line is meant for, and nothing else. numberedLines builds a list
 * whose line i reads "L<i>", so any caption in the window shows which line it came from. Window
 * gives each test a main window built inside an empty temporary working directory, with a port
 * that does not exist and no start timer. Most tests pass the window, its tree and a copy of its
 * interface texts to ApplyLanguageLines, then look widgets up by object name. Two tests read the
 * shipped language file instead.
 */
#include "files/language_file.h"
#include "link/link_texts.h"
#include "ui/interface_texts.h"
#include "ui/language.h"
#include "ui/window/main_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zel;

namespace {

QStringList numberedLines()
{
    QStringList lines{QString::fromLatin1(kLanguageSignature)};
    for (int i = 1; i < kLanguageLineCount; ++i)
        lines << QStringLiteral("L%1").arg(i);
    return lines;
}

struct Window {
    // The directory is switched before the window is built, so any lng.txt or default file the
    // window looks for at start is looked for in the empty temporary directory, and no translation
    // is applied at start.
    Window()
    {
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/port");
        o.startTimer = false;
        w = std::make_unique<TForm1>(o);
    }
    ~Window()
    {
        // The window is destroyed before the old directory comes back, so whatever it does while
        // being torn down still happens inside the temporary directory.
        w.reset();
        QDir::setCurrent(previous);
    }
    // Declared first, so the directory exists before the constructor body uses its path and is
    // removed only after the window has gone.
    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<TForm1> w;
};

} // namespace

// Captions of all 51 nodes are saved first, so the test can show that nodes 38 to 50 are left
// exactly as they were.
TEST(LanguageFile, TreeCaptionsOfNodes0To37Only)
{
    Window win;
    QStringList before;
    for (int i = 0; i < 51; ++i)
        before << win.w->node(i)->text(0);
    InterfaceTexts texts = win.w->interfaceTexts();
    ApplyLanguageLines(*win.w, *win.w->tree(), texts, numberedLines());
    EXPECT_EQ(win.w->node(0)->text(0), QStringLiteral("L20 ZEL470-KV-10.01.02"));
    struct Case {
        int node;
        int line;
    };
    const Case cases[] = {{1, 21}, {16, 36}, {17, 41}, {31, 55}, {32, 58}, {33, 59}, {37, 63}};
    for (const Case& c : cases)
        EXPECT_EQ(win.w->node(c.node)->text(0), QStringLiteral("L%1").arg(c.line)) << c.node;
    for (int k = 38; k <= 50; ++k)
        EXPECT_EQ(win.w->node(k)->text(0), before[k]) << k;
    EXPECT_EQ(win.w->windowTitle(), QStringLiteral("L1 ZEL470"));
}

TEST(LanguageFile, Line11ReachesMenuToolBarAndPage50)
{
    Window win;
    InterfaceTexts texts = win.w->interfaceTexts();
    ApplyLanguageLines(*win.w, *win.w->tree(), texts, numberedLines());
    EXPECT_EQ(win.w->menuBar()->findChild<QAction*>("N10")->text(), "L11");
    EXPECT_EQ(win.w->findChild<QToolButton*>("SpeedButton6")->text(), "L11");
    EXPECT_EQ(win.w->findChild<QPushButton*>("BitBtnProgSysPar")->text(), "L11");
    // The button keeps the text when its action is switched off and on.
    win.w->DisableDeviceActions();
    // Switching the actions off and on must not put the built-in caption back on the tool button.
    win.w->EnableDeviceActions();
    EXPECT_EQ(win.w->findChild<QToolButton*>("SpeedButton6")->text(), "L11");
    EXPECT_EQ(texts.LinkStatusTexts.value(0), "L389");
    EXPECT_EQ(texts.GsmStateTexts.value(11), "L387");
    EXPECT_EQ(texts.OutputNames.value(6), "L94");
    // Entry 7 of IndicationModeNames keeps its default, so the file gives that entry no text.
    EXPECT_EQ(texts.IndicationModeNames.value(7), InterfaceTexts::defaults().IndicationModeNames.value(7));
}

// Framed lines reach the groups they name on pages 1 and 2-9, with a blank each side.
TEST(LanguageFile, FramedLinesReachTheConnectionPageGroups)
{
    Window win;
    InterfaceTexts texts = win.w->interfaceTexts();
    ApplyLanguageLines(*win.w, *win.w->tree(), texts, numberedLines());
    const struct {
        int line;
        const char* group;
    } cases[] = {{113, "GroupBox6"}, {150, "GroupBoxConSharD"}, {157, "GroupBoxConDial"}, {157, "GroupBoxConSMS"}};
    for (const auto& c : cases) {
        const auto groups = win.w->findChildren<QGroupBox*>(QString::fromLatin1(c.group));
        // Exactly one group of each name must exist, so the title check is made on the one widget
        // meant and cannot pass on a copy.
        ASSERT_EQ(groups.size(), 1) << c.group;
        EXPECT_EQ(groups.front()->title(), QStringLiteral(" L%1 ").arg(c.line)) << c.group;
    }
}

TEST(LanguageFile, ListsKeepTheirSizes)
{
    Window win;
    InterfaceTexts texts = win.w->interfaceTexts();
    ApplyLanguageLines(*win.w, *win.w->tree(), texts, numberedLines());
    for (QComboBox* box : win.w->findChildren<QComboBox*>("ComboBoxCommType")) {
        ASSERT_EQ(box->count(), 15);
        EXPECT_EQ(box->itemText(0), "L345");
        EXPECT_EQ(box->itemText(14), "L111");
    }
    auto* grid = win.w->findChild<QTableWidget*>("StringGrid3");
    ASSERT_NE(grid, nullptr);
    for (int row = 1; row <= 8; ++row) {
        QWidget* cell = grid->cellWidget(row, 12);
        ASSERT_NE(cell, nullptr);
        // The cell widget may be the combo itself or a container holding one, so both shapes are
        // accepted.
        auto* actions = qobject_cast<QComboBox*>(cell) ? qobject_cast<QComboBox*>(cell) : cell->findChild<QComboBox*>();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->count(), 18);
        EXPECT_EQ(actions->itemText(0), "L215");
        EXPECT_EQ(actions->itemText(9), "L224");
        EXPECT_EQ(actions->itemText(17), QStringLiteral("Применить профиль 8")); // the last eight keep their texts
    }
    auto* zone = win.w->findChild<QComboBox*>("ComboBoxTimeZone");
    ASSERT_NE(zone, nullptr);
    // The 26 time zone names are fixed and no language line reaches them.
    EXPECT_EQ(zone->count(), 26);
    EXPECT_EQ(zone->itemText(0), "(GMT-12:00)");
    EXPECT_EQ(zone->itemText(12), "(GMT+0:00)");
}

TEST(LanguageFile, MarkupAndMnemonicsShowLiterally)
{
    Window win;
    QStringList lines = numberedLines();
    lines[115] = QStringLiteral("<b>bold</b> & <i>x</i>");
    lines[356] = QStringLiteral("Save & go");
    InterfaceTexts texts = win.w->interfaceTexts();
    ApplyLanguageLines(*win.w, *win.w->tree(), texts, lines);
    auto* label = win.w->findChild<QLabel*>("Label84");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), lines[115]);
    auto* button = win.w->findChild<QPushButton*>("Button1");
    ASSERT_NE(button, nullptr);
    // An ampersand from the file is doubled, so it shows as itself and is not taken as a mnemonic.
    EXPECT_EQ(button->text(), "Save && go"); // shown as "Save & go", no mnemonic
}

TEST(LanguageFile, ShippedEnglishFileIsAccepted)
{
    // Reads the language file shipped with the sources.
    const QStringList lines = ReadLanguageFile(QStringLiteral(ZEL_SOURCE_DIR "/assets/lng.txt"));
    ASSERT_EQ(lines.size(), kLanguageLineCount);
    EXPECT_EQ(lines[11], "Program");
}

TEST(LanguageFile, WindowAppliesLngTxtFromTheWorkingDirectoryAtStart)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/assets/lng.txt"), dir.filePath("lng.txt"));
    {
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/port");
        o.startTimer = false;
        TForm1 w(o);
        // The file in the working directory is applied while the window is being built, with no
        // call from the test.
        EXPECT_EQ(w.node(1)->text(0), "General connection parameters");
        // Node 50 keeps its built-in caption even with the real file, since no line reaches nodes
        // 38 to 50.
        EXPECT_EQ(w.node(50)->text(0), QStringLiteral("Системные параметры"));
        EXPECT_EQ(w.interfaceTexts().LinkStatusTexts.value(7), "Data read");
        auto* testOut = w.findChild<QComboBox*>("ComboBoxTestOut");
        ASSERT_NE(testOut, nullptr);
        EXPECT_EQ(testOut->itemText(0), "Relay 1");
    }
    // A file one line short changes nothing.
    QFile f(dir.filePath("lng.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // Dropping the final CRLF and then cutting just after the CRLF before it removes the whole
    // last line while keeping every earlier line ending.
    bytes.chop(2);
    bytes.truncate(bytes.lastIndexOf("\r\n") + 2);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    {
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/port");
        o.startTimer = false;
        TForm1 w(o);
        // With one line missing, the file is not applied and the built-in caption stays.
        EXPECT_EQ(w.node(1)->text(0), QStringLiteral("Общие параметры соединений"));
    }
    QDir::setCurrent(previous);
    SetDefaultLinkStatusTexts(BuiltInLinkStatusTexts()); // the process-wide table was translated above
}

TEST(LanguageFile, EveryTranslatedLabelIsPlainText)
{
    Window win;
    QStringList lines = numberedLines();
    for (int i = 1; i < kLanguageLineCount; ++i)
        lines[i] = QStringLiteral("<b>L%1</b>").arg(i);
    InterfaceTexts texts = win.w->interfaceTexts();
    ApplyLanguageLines(*win.w, *win.w->tree(), texts, lines);
    int seen = 0;
    for (QLabel* label : win.w->findChildren<QLabel*>()) {
        if (!label->text().contains("<b>"))
            continue;
        ++seen;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
    // More than 50 such labels must be found, so the plain text check is known to have covered
    // many labels.
    EXPECT_GT(seen, 50);
}
