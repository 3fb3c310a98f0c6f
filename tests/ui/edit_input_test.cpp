// Edits take what the user types: mask edits put a click at the first free place, the
// key grid of page 16 takes short and empty codes and Windows-1251 names.
#include "image/configuration.h"
#include "page_harness.h"
#include "ui/window/main_window.h"
#include "ui/widgets/mask_edit_cursor.h"
#include "ui/widgets/name_validator.h"
#include "ui/pages/kit/masks.h"
#include "ui/pages/inputs/arm_in_panel.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace zel;
using namespace zel::test;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Types text as a keyboard would, one character per key event (Cyrillic included).
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// The x coordinate where a click puts the cursor at `pos`; -1: the far right end,
// beyond the text.
int xOfPosition(QLineEdit* e, int pos)
{
    if (pos < 0)
        return e->width() - 4;
    for (int x = 0; x < e->width(); ++x)
        if (e->cursorPositionAt(QPoint(x, e->height() / 2)) >= pos)
            return x;
    return e->width() - 4;
}

// A window with a plain edit (to tab from) and the mask edit under test.
class MaskEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qApp->installEventFilter(&filter);
        plain = new QLineEdit(&host);
        plain->setGeometry(4, 4, 300, 22);
        edit = new QLineEdit(&host);
        edit->setGeometry(4, 30, 300, 22);
        host.resize(320, 60);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void prepare(const QString& mask, const QString& text)
    {
        edit->setInputMask(mask);
        edit->setText(text);
        edit->setCursorPosition(0);
        edit->deselect();
    }
    void clickAt(int pos) { QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(xOfPosition(edit, pos), 11)); }

    MaskEditCursor filter;
    QWidget host;
    QLineEdit* plain = nullptr;
    QLineEdit* edit = nullptr;
};

TEST_F(MaskEditTest, ClickIntoTheUnfilledPartGoesToTheFirstFreePosition)
{
    struct Case {
        const char* what;
        QString mask, text;
        int click;  // position clicked, -1 beyond the text
        int cursor; // where the cursor is after the click
        QString typed, result;
    };
    const QString phone = QStringLiteral("#00000000000000; ");
    const QString password = QStringLiteral("nnnnnnnn; ");
    const QString time = QStringLiteral("00:00;-");
    const QString minutes = QStringLiteral("0000 Мин.; ");
    const QString optionalAddress = QStringLiteral("999.999.999.999; ");
    const Case cases[] = {
        {"phone, empty, middle", phone, "", 7, 0, "+7912", "+7912"},
        {"phone, empty, beyond", phone, "", -1, 0, "8", "8"},
        {"phone, part, beyond", phone, "+79", -1, 3, "12", "+7912"},
        {"phone, part, inside", phone, "+7912", 2, 2, "0", "+7012"},
        {"address, empty, middle", connections::kAddressMask, "", 9, 0, "192168001001", "192.168.001.001"},
        {"address, part, beyond", connections::kAddressMask, "192.168", 13, 8, "001", "192.168.001."},
        {"address, full, inside", connections::kAddressMask, "192.168.001.001", 5, 5, "7", "192.178.001.001"},
        {"optional address, part, beyond", optionalAddress, "10", -1, 2, "0", "100..."},
        {"time, empty, middle", time, "", 4, 0, "0930", "09:30"},
        {"time, part, beyond", time, "12", 4, 3, "30", "12:30"},
        {"password, empty, middle", password, "", 5, 0, "ab12", "ab12"},
        {"password, part, beyond", password, "ab", 6, 2, "cd", "abcd"},
        {"password, part, inside", password, "abcd", 1, 1, "X", "aXcd"},
        {"minutes, empty, on the unit", minutes, "", 7, 0, "15", "15 Мин."},
    };
    for (const Case& c : cases) {
        prepare(c.mask, c.text);
        clickAt(c.click);
        EXPECT_EQ(edit->cursorPosition(), c.cursor) << c.what;
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.result) << c.what;
    }
}

TEST_F(MaskEditTest, ClickIntoAGapOrWithShiftKeepsWhatTheUserChose)
{
    // A character typed after a gap is filled part: the click stays on it.
    prepare(QStringLiteral("nnnnnnnn; "), "");
    edit->setCursorPosition(5);
    QTest::keyClicks(edit, "xy");
    ASSERT_EQ(edit->displayText(), "     xy ");
    clickAt(6);
    EXPECT_EQ(edit->cursorPosition(), 6);

    // Shift+click selects; the selection stays.
    prepare(QStringLiteral("nnnnnnnn; "), "abcd");
    clickAt(1);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, QPoint(xOfPosition(edit, -1), 11));
    EXPECT_EQ(edit->selectedText(), "bcd    ");
}

TEST_F(MaskEditTest, TabSelectsTheContentSoThatTypingReplacesIt)
{
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    struct Case {
        QString mask, text;
        QString selected, typed, result;
    };
    const Case cases[] = {
        // Filled: all selected, the new number replaces the old one instead of
        // overwriting its first digits.
        {"#00000000000000; ", "+79121234567", "+79121234567   ", "+7999", "+7999"},
        {connections::kAddressMask, "192.168.001.001", "192.168.001.001", "010000000001", "010.000.000.001"},
        // Empty: nothing to select, the cursor waits at the first position.
        {"00:00;-", "", "", "0930", "09:30"},
    };
    for (const Case& c : cases) {
        prepare(c.mask, c.text);
        plain->setFocus();
        ASSERT_TRUE(plain->hasFocus());
        QTest::keyClick(plain, Qt::Key_Tab);
        ASSERT_TRUE(edit->hasFocus()) << c.mask.toStdString();
        EXPECT_EQ(edit->selectedText(), c.selected) << c.mask.toStdString();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.result) << c.mask.toStdString();
    }
}

TEST(MaskEditCursorTest, FreePositionsFollowTheMaskNotTheEcho)
{
    QLineEdit e;
    e.setInputMask(QStringLiteral("00.00.00 00:00:00;-"));
    e.setText(QStringLiteral("01.02"));
    EXPECT_EQ(MaskEditCursor::firstFreePosition(&e), 6);
    e.setEchoMode(QLineEdit::Password); // the echo does not hide the free places
    EXPECT_EQ(MaskEditCursor::firstFreePosition(&e), 6);
    EXPECT_EQ(e.echoMode(), QLineEdit::Password);
    e.setInputMask(QString());
    EXPECT_EQ(MaskEditCursor::firstFreePosition(&e), -1);
}

TEST(MaskEditCursorTest, TheMainWindowInstallsItForItsPages)
{
    QTemporaryDir dir; // the window may write its working file there
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        StartOptions options;
        options.portName = QStringLiteral("/nonexistent/port");
        options.startTimer = false;
        TForm1 window(options);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.selectPage(1);
        auto* pin = window.panelOfPage(1)->findChild<QLineEdit*>(QStringLiteral("MaskEditPIN"));
        ASSERT_TRUE(pin);
        pin->clear();
        QTest::mouseClick(pin, Qt::LeftButton, {}, QPoint(xOfPosition(pin, -1), pin->height() / 2));
        QTest::keyClicks(pin, "1234");
        EXPECT_EQ(pin->text(), "1234");
    }
    QDir::setCurrent(previous);
}

TEST(NameValidatorTest, LettersOfTheCodePageDigitsAndBlanks)
{
    NameValidator v(16);
    struct Case {
        QString text;
        bool acceptable;
    } cases[] = {
        {"Иван", true},
        {"Пётр Ёжиков 2", true},
        {"Ivan Petrov", true},
        {"ЇЄІЎ", true},               // letters of the code page beyond Russian
        {"", true},
        {"Иван-2", false},            // punctuation
        {"Łukasz", false},            // a letter Windows-1251 cannot hold
        {QString::fromUtf8("€"), false}, // in the code page, but no letter
        {"АБВГДЕЖЗИЙКЛМНОП", true},   // 16 characters
        {"АБВГДЕЖЗИЙКЛМНОПР", false}, // 17
    };
    for (Case& c : cases) {
        int pos = 0;
        EXPECT_EQ(v.validate(c.text, pos) == QValidator::Acceptable, c.acceptable) << c.text.toStdString();
    }
}

// --- Page 16 key grid, edited through its cell editors -------------------------------

DeviceImage factoryImage()
{
    DeviceImage img;
    BuildDefaultImage(img);
    return img;
}

constexpr int kKeyRecord1 = 3292;

class KeyGridEditTest : public ::testing::Test {
protected:
    KeyGridEditTest() : page(16)
    {
        panel = static_cast<ArmInPanel*>(page.panel.get());
    }
    void SetUp() override
    {
        page.enter(factoryImage());
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    }
    // Opens the cell's editor as a double click would.
    QLineEdit* openEditor(int row, int column)
    {
        const QModelIndex index = panel->StringGrid1->model()->index(row - 1, column);
        panel->StringGrid1->setCurrentIndex(index);
        panel->StringGrid1->edit(index);
        return qobject_cast<QLineEdit*>(panel->StringGrid1->indexWidget(index));
    }
    // Enter commits the editor; the cell then holds `expected`.
    ::testing::AssertionResult commit(QLineEdit* editor, int row, int column, const QString& expected)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        if (QTest::qWaitFor([&] { return panel->keyCell(row, column) == expected; }, 5000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "cell (" << row << ", " << column << ") holds \""
                                             << panel->keyCell(row, column).toStdString() << "\"";
    }
    PageUnderTest page;
    ArmInPanel* panel;
};

TEST_F(KeyGridEditTest, CodesOfAnyLengthUpTo16DigitsPackAsHexadecimalNumbers)
{
    const QString empty(16, ' ');
    struct Case {
        const char* what;
        QString stored, typed; // typed after the cell's content is cleared
        QString cell;          // what the cell shows after Enter
        QByteArray bytes;      // the slot's eight code bytes after packing
    } cases[] = {
        {"learnt key cleared", "0102030405060708", "", empty, QByteArray(8, '\0')},
        {"short code", "", "1a", "000000000000001A", QByteArray("\0\0\0\0\0\0\0\x1A", 8)},
        {"full code, lower case", "", "ffeeddccbbaa9988", "FFEEDDCCBBAA9988",
         QByteArray("\xFF\xEE\xDD\xCC\xBB\xAA\x99\x88", 8)},
        {"zero is no key", "0102030405060708", "000", empty, QByteArray(8, '\0')},
        {"17th digit and non-digits refused", "", "12g3456789012345678", "1234567890123456",
         QByteArray("\x12\x34\x56\x78\x90\x12\x34\x56", 8)},
        {"blanks dropped", "", "12 AB", "00000000000012AB", QByteArray("\0\0\0\0\0\0\x12\xAB", 8)},
    };
    for (const Case& c : cases) {
        panel->setKeyCell(1, 1, c.stored.isEmpty() ? empty : c.stored);
        QLineEdit* editor = openEditor(1, 1);
        ASSERT_TRUE(editor) << c.what;
        EXPECT_EQ(editor->text(), c.stored) << c.what;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        typeText(editor, c.typed);
        EXPECT_TRUE(commit(editor, 1, 1, c.cell)) << c.what;

        DeviceImage out = factoryImage();
        page.leave(out);
        EXPECT_EQ(out.slice(kKeyRecord1, 8), c.bytes) << c.what;
        // What the page shows after switching back is what the cell showed.
        page.enter(out);
        EXPECT_EQ(panel->keyCell(1, 1), c.cell) << c.what;
    }
}

TEST_F(KeyGridEditTest, AClearedRowTakesTheNextPresentedKey)
{
    panel->AddReadKey("1111111111111111");
    panel->AddReadKey("2222222222222222");
    QLineEdit* editor = openEditor(1, 1);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    ASSERT_TRUE(commit(editor, 1, 1, QString(16, ' ')));
    panel->AddReadKey("3333333333333333");
    EXPECT_EQ(panel->keyCell(1, 1), "3333333333333333");
    EXPECT_EQ(panel->keyCell(1, 2), "KEY1");
}

TEST_F(KeyGridEditTest, CyrillicNamesAreTypedEditedAndStoredInWindows1251)
{
    panel->AddReadKey("0102030405060708");
    QLineEdit* editor = openEditor(1, 2);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    typeText(editor, QStringLiteral("Иван"));
    ASSERT_TRUE(commit(editor, 1, 2, QStringLiteral("Иван")));

    DeviceImage out = factoryImage();
    page.leave(out);
    EXPECT_EQ(out.slice(kKeyRecord1 + 8, 17), QByteArray("\xC8\xE2\xE0\xED", 4) + QByteArray(13, '\0'));
    page.enter(out);
    EXPECT_EQ(panel->keyCell(1, 2), QStringLiteral("Иван"));

    // A stored name, punctuation included, stays editable; new punctuation is refused.
    out.setText(kKeyRecord1 + 8, 17, QStringLiteral("Пётр-Ёж"));
    page.enter(out);
    editor = openEditor(1, 2);
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->text(), QStringLiteral("Пётр-Ёж"));
    editor->end(false);
    typeText(editor, QStringLiteral("ик#2"));
    ASSERT_TRUE(commit(editor, 1, 2, QStringLiteral("Пётр-Ёжик2")));
    page.leave(out);
    EXPECT_EQ(out.slice(kKeyRecord1 + 8, 11), QByteArray("\xCF\xB8\xF2\xF0-\xA8\xE6\xE8\xEA" "2\0", 11));

    // The field holds 16 characters.
    editor = openEditor(1, 2);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    typeText(editor, QStringLiteral("АБВГДЕЖЗИЙКЛМНОПР"));
    EXPECT_TRUE(commit(editor, 1, 2, QStringLiteral("АБВГДЕЖЗИЙКЛМНОП")));
}

} // namespace
