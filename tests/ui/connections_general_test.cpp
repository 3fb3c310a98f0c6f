// Page 1: what packing makes of the passwords, the SMS centre, the balance request
// and the Modbus address.
#include "page_harness.h"

#include "image/configuration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace zel;
using namespace zel::test;

namespace {

// Fixture for page 1 over a default device image. visit() enters the page from the image, applies
// a change to the controls, and leaves the page, which packs the controls back into the image.
class GeneralPage : public ::testing::Test {
protected:
    GeneralPage() : page(1) { BuildDefaultImage(image); }
    template <class T>
    T* control(const char* name)
    {
        // Found by object name. A missing control is reported with its name and returned as
        // nullptr.
        T* w = page.panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }
    // Enters the page, lets `change` edit the controls, leaves it.
    template <class F>
    void visit(F change)
    {
        page.enter(image);
        change();
        page.leave(image);
    }
    PageUnderTest page;
    DeviceImage image;
};

// Each case types text into an edit, leaves the page, and checks the number at offset/width and
// the text left in the edit. The balance minimum (2 bytes) clamps "70000", "-1" and "-2" to 65535,
// and non-numeric text to 0. The hours (1 byte) clamp to 255. The Modbus address is held to
// 1..247, so "0", "-5" and "ab" store 1. Surrounding blanks are dropped, in the edit as well.
TEST_F(GeneralPage, NumbersAreClampedIntoTheirFields)
{
    struct Case {
        const char* edit;
        const char* typed;
        int offset;
        int width;
        unsigned stored;
        const char* shownAfter; // text of the edit after leaving
    };
    const Case cases[] = {
        {"EditBalansMinVal", "70000", 2838, 2, 65535, "70000"},
        {"EditBalansMinVal", "-1", 2838, 2, 65535, "-1"},
        {"EditBalansMinVal", "-2", 2838, 2, 65535, "-2"},
        {"EditBalansMinVal", "abc", 2838, 2, 0, "abc"},
        {"EditBalansMinVal", " 123 ", 2838, 2, 123, "123"},
        {"EditBalansMinVal", "65535", 2838, 2, 65535, "65535"},
        {"EditReqPeriodH", "300", 2840, 1, 255, "300"},
        {"EditReqPeriodH", "x1", 2840, 1, 0, "x1"},
        {"EditReqPeriodH", "24", 2840, 1, 24, "24"},
        {"EditModBusAddress", "0", 14, 1, 1, "0"},
        {"EditModBusAddress", "-5", 14, 1, 1, "-5"},
        {"EditModBusAddress", "ab", 14, 1, 1, "ab"},
        {"EditModBusAddress", "248", 14, 1, 247, "248"},
        {"EditModBusAddress", "999", 14, 1, 247, "999"},
        {"EditModBusAddress", " 17", 14, 1, 17, "17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " = '" + c.typed + "'");
        // The byte just past the field is captured, to prove the write stays inside its width.
        const QByteArray neighbours = image.slice(c.offset + c.width, 1);
        visit([&] { edit(c.edit)->setText(QString::fromLatin1(c.typed)); });
        EXPECT_EQ(image.uint(c.offset, c.width), c.stored);
        EXPECT_EQ(edit(c.edit)->text(), QString::fromLatin1(c.shownAfter));
        EXPECT_EQ(image.slice(c.offset + c.width, 1), neighbours);
    }
}

// Stored values are shown unchanged even when out of range, such as Modbus address 0. They are
// rewritten only once the user edits that edit.
TEST_F(GeneralPage, StoredValuesShowAsNumbers)
{
    image.setByte(14, 0); // as a controller may report it
    image.setU16(2838, 65535);
    image.setByte(2840, 255);
    page.enter(image);
    EXPECT_EQ(edit("EditModBusAddress")->text(), QStringLiteral("0"));
    EXPECT_EQ(edit("EditBalansMinVal")->text(), QStringLiteral("65535"));
    EXPECT_EQ(edit("EditReqPeriodH")->text(), QStringLiteral("255"));
    // Leaving without edits keeps the out-of-range values in the image.
    page.leave(image);
    // Shown as stored, kept as stored until the user edits it.
    EXPECT_EQ(image.byte(14), 0);
    EXPECT_EQ(image.u16(2838), 65535);
    // Editing another field does not rewrite the Modbus byte.
    visit([&] { edit("EditBalansMinVal")->setText(QStringLiteral("70")); });
    EXPECT_EQ(image.byte(14), 0);
    // Typed by the user, also over the same text, it is stored as the page stores it.
    visit([&] {
        edit("EditModBusAddress")->setText(QStringLiteral("0"));
        // textEdited marks the edit as changed by the user even though the text is unchanged, so
        // leaving clamps the 0 to 1.
        emit edit("EditModBusAddress")->textEdited(QStringLiteral("0"));
    });
    EXPECT_EQ(image.byte(14), 1);
}

// editingFinished rewrites the text itself: values below 1 and non-numbers become "1", values
// above 247 become "247", and blanks are trimmed. No visit is needed for this.
TEST_F(GeneralPage, ModbusExitReplacesOutOfRangeText)
{
    struct Case {
        const char* typed;
        const char* shown;
    } const cases[] = {{"0", "1"}, {"300", "247"}, {" 12 ", "12"}, {"x", "1"}, {"247", "247"}};
    for (const Case& c : cases) {
        edit("EditModBusAddress")->setText(QString::fromLatin1(c.typed));
        emit edit("EditModBusAddress")->editingFinished();
        EXPECT_EQ(edit("EditModBusAddress")->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

// The SMS centre occupies 16 bytes at 52. Blanks are removed and the rest is filled with zeros.
// The next 16 bytes at 68 are checked to stay untouched.
TEST_F(GeneralPage, SmsCentreIsStoredWithoutBlanks)
{
    image.setText(68, 16, QStringLiteral("+79161234567"));
    const QByteArray connection1 = image.slice(68, 16);
    visit([&] { edit("MaskEditSMSCA")->setText(QStringLiteral("+7 903 123")); });
    EXPECT_EQ(image.slice(52, 16), QByteArray("+7903123") + QByteArray(8, '\0'));
    EXPECT_EQ(image.slice(68, 16), connection1);
}

// The administrative password (9 bytes at 20) can be edited only while its box is ticked. Ticking
// it shows the warning, which then stays. A user untick, or an emptied edit, stores nine zero
// bytes.
TEST_F(GeneralPage, AdministrativePasswordNeedsItsBox)
{
    auto* box = control<QCheckBox>("CheckBoxSysPassword");
    auto* warning = control<QLabel>("LabelSharedParWarningMsg");
    image.setText(20, 9, QStringLiteral("secret1"));

    // Unticked and untouched: a visit keeps the stored password.
    visit([&] { EXPECT_EQ(edit("MaskEditSysPassword")->text(), QStringLiteral("secret1")); });
    // Untouched, the stored text comes back with its zero padding: 7 characters plus 2 zeros.
    EXPECT_EQ(image.slice(20, 9), QByteArray("secret1") + QByteArray(2, '\0'));
    EXPECT_FALSE(edit("MaskEditSysPassword")->isEnabled());
    EXPECT_TRUE(warning->text().isEmpty());

    // Ticked by the user: the edit opens, the warning appears, the password is stored.
    box->click();
    EXPECT_TRUE(edit("MaskEditSysPassword")->isEnabled());
    EXPECT_TRUE(control<QLabel>("Label84")->isEnabled());
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("Административный пароль необходим")));
    edit("MaskEditSysPassword")->setText(QStringLiteral("abc12"));
    // The edit is left without a visit(), because the page was not re-entered after the click.
    page.leave(image);
    // Five characters plus four zeros fill the 9 bytes.
    EXPECT_EQ(image.slice(20, 9), QByteArray("abc12") + QByteArray(4, '\0'));

    // Unticked again: disabled, the warning stays.
    box->click();
    EXPECT_FALSE(edit("MaskEditSysPassword")->isEnabled());
    EXPECT_FALSE(warning->text().isEmpty());

    // The user's untick empties the password, as does emptying the edit.
    page.leave(image);
    // Leaving after the untick clears the password.
    EXPECT_EQ(image.slice(20, 9), QByteArray(9, '\0'));
    // The password is restored and the page re-entered, so the empty-edit case starts from a
    // stored password.
    image.setText(20, 9, QStringLiteral("secret1"));
    page.enter(image);
    box->click();
    edit("MaskEditSysPassword")->clear();
    page.leave(image);
    EXPECT_EQ(image.slice(20, 9), QByteArray(9, '\0'));
}

// Leading blanks are dropped and inner ones kept ("ab cd"). The trailing tab of the balance
// command goes, while the keyword keeps its trailing space ("Bal "). Each field is zero-padded to
// its width: the PIN's 8 characters leave one zero byte. Only stored.size() bytes are compared.
TEST_F(GeneralPage, TextFieldsAreTrimmedAndCut)
{
    struct Case {
        const char* edit;
        QString typed;
        int offset;
        QByteArray stored;
    };
    const Case cases[] = {
        {"MaskEditPassword", QStringLiteral(" ab cd"), 43, QByteArray("ab cd") + QByteArray(4, '\0')},
        {"MaskEditDTMFPass", QStringLiteral("12"), 38, QByteArray("12") + QByteArray(3, '\0')},
        {"MaskEditPIN", QStringLiteral("12345678"), 29, QByteArray("12345678") + QByteArray(1, '\0')},
        {"MaskEditBalansReqCMD", QStringLiteral("  *100#\t"), 2820, QByteArray("*100#") + QByteArray(4, '\0')},
        {"MaskEditBalansIdWord", QStringLiteral("  Bal "), 2829, QByteArray("Bal ") + QByteArray(5, '\0')},
    };
    for (const Case& c : cases) {
        visit([&] { edit(c.edit)->setText(c.typed); });
        EXPECT_EQ(image.slice(c.offset, static_cast<int>(c.stored.size())), c.stored) << c.edit;
    }
}

// Each preset radio button fills the command (9 bytes at 2820) and the keyword (9 bytes at 2829).
// RadioButton3 leaves the keyword as all zeros.
TEST_F(GeneralPage, BalancePresetsFillCommandAndKeyword)
{
    struct Case {
        const char* radio;
        const char* command;
        QByteArray keyword; // 9 stored bytes
    } const cases[] = {
        {"RadioButton1", "*100#", QByteArray("\xc1\xe0\xeb\xe0\xed\xf1:") + QByteArray(2, '\0')},
        {"RadioButton2", "*102#", QByteArray("\xc1\xe0\xeb\xe0\xed\xf1 ") + QByteArray(2, '\0')},
        {"RadioButton3", "*100#", QByteArray(9, '\0')},
        {"RadioButton4", "*105#", QByteArray("OCTATOK ") + QByteArray(1, '\0')},
    };
    // Each case is a fresh visit, so it checks the bytes one preset writes over the previous one.
    for (const Case& c : cases) {
        visit([&] { control<QRadioButton>(c.radio)->click(); });
        EXPECT_EQ(image.text(2820, 9), QString::fromLatin1(c.command)) << c.radio;
        EXPECT_EQ(image.slice(2829, 9), c.keyword) << c.radio;
    }
}

// Byte 13 starts with its spare high bits set, a 0x10 flag, and 15 in the low four bits, which the
// outdated-message list shows as "30 Min.". After the edits, byte 13 keeps only the spare 0xE0.
// Byte 12 is packed to 0xC0 | 0x10 | 7 from the other lists and boxes.
TEST_F(GeneralPage, FlagsAndListsShareBytesTwelveAndThirteen)
{
    image.setByte(13, 0xE0 | 0x10 | 15); // bits 5-7 belong to no field
    visit([&] {
        EXPECT_EQ(control<QComboBox>("ComboBoxOutdatedMsgTime")->currentText(), QStringLiteral("30 Min."));
        control<QComboBox>("ComboBoxOutdatedMsgTime")->setCurrentIndex(0);
        control<QComboBox>("ComboBoxDATAProtocol")->setCurrentIndex(0);
        control<QComboBox>("ComboBoxDialPriority")->setCurrentIndex(3);
        control<QComboBox>("ComboBoxCall2CallPauseX10S")->setCurrentIndex(7);
        control<QCheckBox>("CheckBoxACK")->setChecked(false);
        control<QCheckBox>("CheckBoxDTMFControlOnlyList")->setChecked(false);
    });
    EXPECT_EQ(image.byte(13), 0xE0);
    EXPECT_EQ(image.byte(12), 0xC0 | 0x10 | 7);
    auto* outdated = control<QComboBox>("ComboBoxOutdatedMsgTime");
    // Sixteen entries, one for each value of the four low bits, with "---" for 0.
    ASSERT_EQ(outdated->count(), 16);
    EXPECT_EQ(outdated->itemText(0), QStringLiteral("---"));
    EXPECT_EQ(outdated->itemText(1), QStringLiteral("2 Min."));
}

// On this page the modem protocol group is visible, while the Modbus address and device id edits
// are hidden.
TEST_F(GeneralPage, ModemProtocolGroupIsShownAndModbusHidden)
{
    EXPECT_TRUE(control<QWidget>("GroupBoxOutDataParam")->isVisibleTo(page.panel.get()));
    EXPECT_FALSE(control<QWidget>("EditModBusAddress")->isVisibleTo(page.panel.get()));
    EXPECT_FALSE(control<QWidget>("MaskEditDevId")->isVisibleTo(page.panel.get()));
}

} // namespace
