// The red frame on an edit whose text leaving the page would clamp or rewrite: the
// real window, offscreen, typed into through key events.
#include "image/configuration.h"
#include "image/field_meaning.h"
#include "ui/window/main_window.h"
#include "ui/pages/section_panel.h"
#include "ui/window/edit_checks.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTableWidget>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zel;

namespace {

class EditChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/port");
        o.startTimer = false;
        window = std::make_unique<TForm1>(o);
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previous);
    }

    QLineEdit* editOn(int page, const char* name)
    {
        window->selectPage(page);
        auto* e = window->panelOfPage(page)->findChild<QLineEdit*>(QString::fromLatin1(name));
        return e;
    }
    // Types `text` over the whole edit, as a user would.
    static void typeOver(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->home(false);
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else // no key code for it: the character alone, as an input method gives it
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<TForm1> window;
};

// Numbers without their leading zeros, blanks dropped.
QString meaningOf(QString text)
{
    text.remove(QLatin1Char(' '));
    static const QRegularExpression zeros(QStringLiteral("(^|\\D)0+(?=\\d)"));
    return text.replace(zeros, QStringLiteral("\\1"));
}

struct CheckCase {
    int page;
    const char* edit;
    const char* typed;
    const char* stored; // the "будет записано" part; nullptr: no frame
};

const CheckCase kCases[] = {
    // Numbers over their range, clamped on leaving the page.
    {1, "EditBalansMinVal", "70000", "65535"},
    {1, "EditReqPeriodH", "300", "255"},
    {1, "EditModBusAddress", "300", "247"},
    {11, "MaskEditServerPort", "70000", "65535"},
    {50, "EditCALVAL", "99999999", "131071"},
    // Letters in a numeric edit read as 0.
    {1, "EditBalansMinVal", "abc", "0"},
    {50, "EditCALVAL", "abc", "0"},
    // An address group over 255.
    {10, "MaskEditDNS1", "300.1.2.3", "255.1.2.3"},
    // A character the controller's code page has not.
    {10, "EditAPN", "net\u263A", "net\uFFFD"},
    // What is stored as typed: no frame (leading zeros and mask blanks say the same).
    {1, "EditReqPeriodH", "12", nullptr},
    {1, "EditBalansMinVal", "00042", nullptr},
    {1, "EditModBusAddress", "17", nullptr},
    {10, "MaskEditDNS1", "192.168.1.10", nullptr},
    {10, "EditAPN", "internet", nullptr},
    {11, "MaskEditServerPort", "8080", nullptr},
    {50, "EditCALVAL", "131071", nullptr},
    {1, "MaskEditPassword", "abc12", nullptr},
    {1, "MaskEditPIN", "1234", nullptr},
    {2, "MaskEditPhone", "+79161234567", nullptr},
    {5, "MaskEditPhone", "112", nullptr},
    {10, "EditGPRSUserName", "user", nullptr},
    {11, "MaskEditServerIPAddr", "10.0.0.1", nullptr},
    {19, "MaskEditMinVal", "-5.5", nullptr},
};

std::string describe(const CheckCase& c)
{
    return std::to_string(c.page) + " " + c.edit + " \"" + c.typed + "\"";
}

const QString kFrameStyle = QStringLiteral("QLineEdit { border: 1px solid red; }");

} // namespace

TEST_F(EditChecksTest, FrameAndTipTellWhatLeavingThePageStores)
{
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(describe(c));
        QLineEdit* e = editOn(c.page, c.edit);
        ASSERT_NE(e, nullptr);
        const QString tipBefore = e->toolTip();
        typeOver(e, QString::fromUtf8(c.typed));
        // The edit keeps what was typed.
        QString shown = e->displayText();
        shown.remove(QLatin1Char(' '));
        EXPECT_EQ(meaningOf(shown), meaningOf(QString::fromUtf8(c.typed)));

        if (c.stored) {
            EXPECT_TRUE(EditChecker::isFramed(e));
            EXPECT_EQ(e->styleSheet(), kFrameStyle);
            EXPECT_TRUE(e->toolTip().startsWith(QStringLiteral("Допустимо: "))) << e->toolTip().toStdString();
            EXPECT_TRUE(e->toolTip().endsWith(QStringLiteral(" ; будет записано ") + QString::fromUtf8(c.stored)))
                << e->toolTip().toStdString();
        } else {
            EXPECT_FALSE(EditChecker::isFramed(e)) << e->toolTip().toStdString();
            EXPECT_EQ(e->styleSheet(), QString());
            EXPECT_EQ(e->toolTip(), tipBefore);
        }

        // Leaving the page stores what a plain pack of the page stores, and that is
        // what the tip announced.
        DeviceImage expected = window->image();
        window->panelOfPage(c.page)->pack(expected, c.page);
        window->selectPage(0);
        EXPECT_TRUE(window->image() == expected);
        const FieldEntry* entry = nullptr;
        for (const FieldEntry& f : fieldEntries())
            if (QLatin1String(f.field->name) == QLatin1String(c.edit) && f.page == c.page)
                entry = &f;
        ASSERT_NE(entry, nullptr);
        QString storedText = fieldText(window->image(), *entry);
        storedText.replace(QChar(0x1A), QChar(QChar::ReplacementCharacter)); // as the tip shows it
        EXPECT_EQ(meaningOf(storedText), meaningOf(QString::fromUtf8(c.stored ? c.stored : c.typed)));
        // Entering the page again shows the image: no frame, the tip as before.
        window->selectPage(c.page);
        EXPECT_FALSE(EditChecker::isFramed(e));
        EXPECT_EQ(e->toolTip(), tipBefore);
        window->selectPage(0);
    }
}

TEST_F(EditChecksTest, FrameGoesWhenTheTextBecomesFineAndTypingIsUndisturbed)
{
    QLineEdit* e = editOn(1, "EditBalansMinVal");
    typeOver(e, QStringLiteral("7000"));
    EXPECT_FALSE(EditChecker::isFramed(e));
    // A digit put in front: 97000 is over the range. The check packs the page into a
    // copy, and that pack tidies this very edit; the cursor must stay where it was.
    e->home(false);
    QTest::keyClick(e, Qt::Key_9);
    EXPECT_TRUE(EditChecker::isFramed(e));
    EXPECT_EQ(e->text(), QStringLiteral("97000"));
    EXPECT_EQ(e->cursorPosition(), 1);
    EXPECT_TRUE(e->isUndoAvailable());
    // Back under the range.
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("7000"));
    EXPECT_FALSE(EditChecker::isFramed(e));
    EXPECT_EQ(e->styleSheet(), QString());
    // The window's image is untouched until the page is left.
    const DeviceImage before = window->image();
    QTest::keyClicks(e, QStringLiteral("9"));
    EXPECT_TRUE(window->image() == before);
}

TEST_F(EditChecksTest, SchedulerTimeCellShowsMinutesMaskedToTheirBits)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct TimeCase {
        const char* typed;
        const char* stored; // nullptr: no frame
    };
    for (const TimeCase& c : {TimeCase{"25:99", "25:35"}, TimeCase{"12:30", nullptr}}) {
        SCOPED_TRACE(c.typed);
        window->selectPage(14);
        auto* grid = window->panelOfPage(14)->findChild<QTableWidget*>(QStringLiteral("StringGrid3"));
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        grid->setCurrentCell(2, 2);
        grid->editItem(grid->item(2, 2));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        editor->home(false);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed).remove(QLatin1Char(':')));
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(EditChecker::isFramed(editor), c.stored != nullptr) << editor->toolTip().toStdString();
        if (c.stored) {
            EXPECT_TRUE(editor->toolTip().endsWith(QStringLiteral(" ; будет записано ") + QLatin1String(c.stored)))
                << editor->toolTip().toStdString();
        }
        // The grid's cell still shows what it showed while the editor is open.
        EXPECT_NE(grid->item(2, 2)->text(), QString::fromLatin1(c.typed));
        // The grid takes the editor's text once the key has been handled.
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->item(2, 2)->text() == QLatin1String(c.typed); }, 5000));
        DeviceImage expected = window->image();
        window->panelOfPage(14)->pack(expected, 14);
        window->selectPage(0);
        EXPECT_TRUE(window->image() == expected);
        EXPECT_EQ(fieldText(window->image(), *findFieldEntry(QStringLiteral("SchedulerHour[2]"))) + ":"
                      + fieldText(window->image(), *findFieldEntry(QStringLiteral("SchedulerMinute[2]"))),
                  QString::fromLatin1(c.stored ? c.stored : c.typed));
    }
}
