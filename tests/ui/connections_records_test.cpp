// Pages 2 to 9: the connection records, the three-state sources and the exclusive
// voice sources of the type "Голосовое PB"; the sources survive page switches in the
// real window.
#include "page_harness.h"

#include "image/configuration.h"
#include "ui/window/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace zel;
using namespace zel::test;

namespace {

// Byte offset of connection record n: 36-byte records from offset 32, so record 1 starts at 68,
// record 3 at 140 and record 4 at 176.
int recordBase(int n) { return 32 + 36 * n; }

// One page panel and its own image per test; page 4 by default, whose fields the tests find in
// record 3.
class ConnectionPage : public ::testing::Test {
protected:
    // Every test starts from the factory image.
    explicit ConnectionPage(int pageIndex = 4) : page(pageIndex) { BuildDefaultImage(image); }
    template <class T = QCheckBox>
    T* control(const QString& name)
    {
        // Lookup by object name, hidden controls included; a missing one is reported by name and
        // null is still returned.
        T* w = page.panel->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QCheckBox* box(const QString& name) { return control<QCheckBox>(name); }
    QComboBox* list(const QString& name) { return control<QComboBox>(name); }
    // The user picks an item: the change handler runs.
    void choose(const QString& name, int index)
    {
        // setCurrentIndex does not emit activated, which Qt raises only for user choices, so the
        // signal is emitted by hand once the index is set.
        list(name)->setCurrentIndex(index);
        emit list(name)->activated(index);
    }
    PageUnderTest page; // connection 3
    DeviceImage image;
};

TEST_F(ConnectionPage, FactoryConnectionThreeUnpacks)
{
    // Entering unpacks factory record 3; index 9 of the waiting-time lists reads 10 minutes.
    page.enter(image);
    EXPECT_EQ(list("ComboBoxGroupNum")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(list("ComboBoxDialTranspWaitTime")->currentIndex(), 9);
    EXPECT_EQ(list("ComboBoxDialTranspWaitTime")->currentText(), QStringLiteral("10 Min."));
    EXPECT_EQ(list("ComboBoxSMSTranspWaitTime")->currentIndex(), 9);
    EXPECT_EQ(list("ComboBoxLang")->currentText(), QStringLiteral("Русский"));
    EXPECT_EQ(list("ComboBoxUserId")->currentText(), QStringLiteral("Имя пользователя"));
    for (const char* name : {"ComboBoxTransportPriority", "ComboBoxIncomungCallAction", "ComboBoxICToOUOutN",
                             "ComboBoxICToOUScnN", "ComboBoxOnLineTime", "ComboBoxConnectionType"})
        EXPECT_EQ(list(name)->currentIndex(), 0) << name;
    // findChildren also returns hidden boxes, so every box of the page must be clear.
    for (QCheckBox* b : page.panel->findChildren<QCheckBox*>())
        EXPECT_EQ(b->checkState(), Qt::Unchecked) << b->objectName().toStdString();
    EXPECT_TRUE(control<QLineEdit>("MaskEditPhone")->text().isEmpty());
    EXPECT_EQ(control<QLabel>("LabelProtocolAlias")->text(), QStringLiteral("Протокол обмена"));
    EXPECT_EQ(control<QGroupBox>("GroupBoxVoice")->title(), QStringLiteral(" Голосовое оповещение или вызов типа DATA "));
    EXPECT_EQ(list("ComboBoxIncomungCallAction")->toolTip(), list("ComboBoxIncomungCallAction")->currentText());
    EXPECT_EQ(list("ComboBoxOnLineTime")->count(), 62);
    EXPECT_EQ(list("ComboBoxOnLineTime")->itemText(61), QStringLiteral("61 Sec."));
    EXPECT_EQ(list("ComboBoxLang")->count(), 4);
}

TEST_F(ConnectionPage, ReactionDuringTheCallIsAddedOnce)
{
    // Repeated visits must not append the during-the-call item again: 18 items, that one last.
    for (int i = 0; i < 4; ++i)
        page.enter(image);
    ASSERT_EQ(list("ComboBoxICToOUScnN")->count(), 18);
    EXPECT_EQ(list("ComboBoxICToOUScnN")->itemText(17), QStringLiteral("вкл. на время соединения"));
    EXPECT_EQ(list("ComboBoxICToOUOutN")->itemText(0), QStringLiteral("Реле 1 и Реле 2"));
    list("ComboBoxICToOUScnN")->setCurrentIndex(17);
    list("ComboBoxICToOUOutN")->setCurrentIndex(0);
    // Both relay lists pack into byte 140 + 18 = 158, which must read 0x88.
    page.leave(image);
    EXPECT_EQ(image.byte(recordBase(3) + 18), 0x88);
}

TEST_F(ConnectionPage, ThreeStateSourcesKeepBothBits)
{
    // Bits written, state shown, bits after leaving: selected alone shows partially checked, both
    // show checked.
    struct Case {
        bool selected;
        bool ticked;
        Qt::CheckState shown;
        bool selectedAfter;
        bool tickedAfter;
    } const cases[] = {
        {false, false, Qt::Unchecked, false, false},
        {true, false, Qt::PartiallyChecked, true, false},
        {true, true, Qt::Checked, true, true},
        {false, true, Qt::Checked, false, true}, // a ticked bit alone shows ticked and stays as it is
    };
    const int b = recordBase(3);
    // Offsets of the selected and ticked words and the bit; input N uses bit N - 1, so input 14 is
    // bit 13.
    struct Group {
        const char* box;
        int selected;
        int ticked;
        int bit;
    } const groups[] = {
        {"CheckBoxMaskDInput1", b + 22, b + 24, 0},
        {"CheckBoxMaskDInput14", b + 22, b + 24, 13},
        {"CheckBoxMaskSInput7", b + 30, b + 32, 6},
        {"CheckBoxMaskSInput13", b + 30, b + 32, 12},
    };
    for (const Group& g : groups)
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << g.box << " " << c.selected << c.ticked);
            // Bits 14 and 15 start set in both words, so the check after leaving sees whether a
            // visit touched them.
            image.setU16(g.selected, 0xC000); // inputs 15 and 16 are never offered
            image.setU16(g.ticked, 0xC000);
            image.setBit(g.selected, g.bit, c.selected);
            image.setBit(g.ticked, g.bit, c.ticked);
            page.enter(image);
            EXPECT_EQ(box(g.box)->checkState(), c.shown);
            page.leave(image);
            EXPECT_EQ(image.bit(g.selected, g.bit), c.selectedAfter);
            EXPECT_EQ(image.bit(g.ticked, g.bit), c.tickedAfter);
            // Inputs 15 and 16 are never offered; a visit leaves their bits as they were.
            EXPECT_EQ(image.u16(g.selected) & ~(1u << g.bit), 0xC000u);
            EXPECT_EQ(image.u16(g.ticked) & ~(1u << g.bit), 0xC000u);
        }
}

TEST_F(ConnectionPage, PhoneNumberIsStoredWithoutBlanks)
{
    // Record 4 follows at 176; its 36 bytes are kept to show that the phone number stays in its
    // field.
    const QByteArray next = image.slice(recordBase(4), 36);
    page.enter(image);
    control<QLineEdit>("MaskEditPhone")->setText(QStringLiteral("+7 916 12 34"));
    page.leave(image);
    // 16 bytes: the 9 characters left after removing blanks, then 7 zero bytes.
    EXPECT_EQ(image.slice(recordBase(3), 16), QByteArray("+79161234") + QByteArray(7, '\0'));
    EXPECT_EQ(image.slice(recordBase(4), 36), next);
}

TEST_F(ConnectionPage, UnmappedBitsTravelUnchanged)
{
    const int b = recordBase(3);
    // Bits no control shows sit next to values that controls do show; one visit must give back
    // every byte.
    image.setByte(b + 16, 0xC0 | (2 << 2) | 1);
    image.setByte(b + 17, 0x80 | 0x09);
    image.setByte(b + 20, 0xFC | 2);
    image.setByte(b + 21, 0x5A);
    image.setByte(b + 27, 0xF0 | 0x08); // GPS is hidden but kept
    image.setByte(b + 29, 0xC0 | 0x20 | 0x05);
    image.setByte(b + 35, 0xE0);
    const DeviceImage before = image;
    page.enter(image);
    page.leave(image);
    EXPECT_TRUE(image == before);
}

// "Голосовое PB" allows voice sources of one group only.
TEST_F(ConnectionPage, PbVoiceSourcesStayInOneGroup)
{
    page.enter(image);
    // Index 2 is the restricted type; the next test finds 2 stored in the low two bits of byte
    // 160.
    choose("ComboBoxConnectionType", 2);
    // setCheckState only sets the two inputs; the click on the arm box, another group, is what
    // clears them.
    box("CheckBoxMaskDInput1")->setCheckState(Qt::Checked);
    box("CheckBoxMaskDInput2")->setCheckState(Qt::Checked);
    box("CheckBoxMaskDArm")->click();
    EXPECT_EQ(box("CheckBoxMaskDArm")->checkState(), Qt::Checked);
    EXPECT_EQ(box("CheckBoxMaskDInput1")->checkState(), Qt::Unchecked);
    EXPECT_EQ(box("CheckBoxMaskDInput2")->checkState(), Qt::Unchecked);

    // Set without a click; the later click on input 3 keeps it and drops the arm box.
    box("CheckBoxMaskDPower")->setCheckState(Qt::Checked); // same group as the inputs
    box("CheckBoxMaskDInput3")->click();
    // A three-state box may land on partially checked after one click, so only a state other than
    // unchecked is required.
    EXPECT_NE(box("CheckBoxMaskDInput3")->checkState(), Qt::Unchecked);
    EXPECT_EQ(box("CheckBoxMaskDPower")->checkState(), Qt::Checked);
    EXPECT_EQ(box("CheckBoxMaskDArm")->checkState(), Qt::Unchecked);

    // Other types do not restrict the sources.
    choose("ComboBoxConnectionType", 0);
    box("CheckBoxMaskDDisarm")->click();
    EXPECT_EQ(box("CheckBoxMaskDPower")->checkState(), Qt::Checked);
    EXPECT_EQ(box("CheckBoxMaskDDisarm")->checkState(), Qt::Checked);
}

TEST_F(ConnectionPage, SwitchingToPbKeepsTheFirstSetGroup)
{
    // Boxes set before the switch, those that must stay checked and those that must be cleared;
    // the last case sets none.
    struct Case {
        std::vector<const char*> ticked;
        std::vector<const char*> kept;
        std::vector<const char*> cleared;
    };
    const Case cases[] = {
        // The disarm box comes before input 5 in the examined order.
        {{"CheckBoxMaskDInput5", "CheckBoxMaskDDisarm"}, {"CheckBoxMaskDDisarm"}, {"CheckBoxMaskDInput5"}},
        // Input 4 is examined before input 3, both of one group; the arm box goes.
        {{"CheckBoxMaskDArm", "CheckBoxMaskDInput3", "CheckBoxMaskDTest"},
         {"CheckBoxMaskDInput3", "CheckBoxMaskDTest"},
         {"CheckBoxMaskDArm"}},
        // Hidden boxes take part: guard mode 2 is examined before the GPS box and input 9.
        {{"CheckBoxMaskDArm2", "CheckBoxMaskDInput9", "CheckBoxMaskDGPS"},
         {"CheckBoxMaskDArm2"},
         {"CheckBoxMaskDInput9", "CheckBoxMaskDGPS"}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        // Re-entering restores the boxes from the factory record before each case.
        page.enter(image);
        for (const char* name : c.ticked)
            box(name)->setCheckState(Qt::Checked);
        choose("ComboBoxConnectionType", 2);
        for (const char* name : c.kept)
            EXPECT_EQ(box(name)->checkState(), Qt::Checked) << name;
        for (const char* name : c.cleared)
            EXPECT_EQ(box(name)->checkState(), Qt::Unchecked) << name;
        EXPECT_TRUE(box("CheckBoxNotACK")->isChecked());
        page.leave(image);
        // Type 2 in bits 0 and 1 of byte 140 + 20 = 160.
        EXPECT_EQ(image.bits(recordBase(3) + 20, 0, 2), 2u);
        // Back to the factory record for the next case.
        BuildDefaultImage(image);
    }
}

TEST_F(ConnectionPage, UnpackingAPbRecordDoesNotApplyTheRule)
{
    // Record 3 is stored with type 2 and with sources of two groups: entering shows them as stored
    // and leaves CheckBoxNotACK clear, so the rule runs on user changes, not on unpacking.
    const int b = recordBase(3);
    image.setBits(b + 20, 0, 2, 2);
    image.setBit(b + 22, 0, true);
    image.setBit(b + 24, 0, true);
    image.setBit(b + 26, 0, true);
    page.enter(image);
    EXPECT_EQ(box("CheckBoxMaskDInput1")->checkState(), Qt::Checked);
    EXPECT_EQ(box("CheckBoxMaskDArm")->checkState(), Qt::Checked);
    EXPECT_FALSE(box("CheckBoxNotACK")->isChecked());
}

// The window with no dialogs and no start timer, in its own working directory.
class ConnectionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A temporary working directory keeps the files the window writes there; the port cannot
        // open, and startTimer false keeps the window from starting on its own.
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/port");
        o.startTimer = false;
        window = std::make_unique<TForm1>(o);
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previous);
    }
    QCheckBox* box(int page, const char* name)
    {
        // Null when the page has no such box; the test asserts on that before use.
        return window->panelOfPage(page)->findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<TForm1> window;
};

TEST_F(ConnectionsWindowTest, SourceBoxesSurvivePageSwitches)
{
    // Each case sets a box, leaves for another page and for page 1, then returns; the box must
    // still show the state it was given.
    struct Case {
        int page;
        const char* box;
        Qt::CheckState state;
    } const cases[] = {
        {10, "CheckBoxMaskGInput13", Qt::Checked},
        {10, "CheckBoxMaskGInput14", Qt::Checked},
        {10, "CheckBoxMaskGInput2", Qt::PartiallyChecked},
        {2, "CheckBoxMaskDInput13", Qt::Checked},
        {2, "CheckBoxMaskSInput14", Qt::Checked},
        {2, "CheckBoxMaskSInput1", Qt::PartiallyChecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.page << " " << c.box);
        window->selectPage(c.page);
        ASSERT_NE(box(c.page, c.box), nullptr);
        box(c.page, c.box)->setCheckState(c.state);
        // Another page of the same panel first, then a page of another panel.
        window->selectPage(c.page == 10 ? 11 : 3);
        // Page 3 shows another record in the same panel, so the same-named box must read unchecked
        // there.
        if (c.page == 2) {
            EXPECT_EQ(box(3, c.box)->checkState(), Qt::Unchecked);
        }
        window->selectPage(1);
        window->selectPage(c.page);
        EXPECT_EQ(box(c.page, c.box)->checkState(), c.state);
    }
    // Leaving page 2 packs the last case into the window's image.
    window->selectPage(1);
    DeviceImage& img = window->image();
    // Page 10: inputs 13 and 14 set bits 12 and 13 in both words (0x3000); partially checked input
    // 2 adds bit 1 to the first word only, giving 0x3002.
    EXPECT_EQ(img.u16(2928), 0x3002);
    EXPECT_EQ(img.u16(2930), 0x3000);
    // Record 1 at 68: D input 13 sets bit 12 (0x1000) at 90 and 92; S input 14 sets bit 13 and
    // partially checked S input 1 sets bit 0, giving 0x2001 at 98 and 0x2000 at 100.
    EXPECT_EQ(img.u16(68 + 22), 0x1000);
    EXPECT_EQ(img.u16(68 + 24), 0x1000);
    EXPECT_EQ(img.u16(68 + 30), 0x2001);
    EXPECT_EQ(img.u16(68 + 32), 0x2000);
}

} // namespace
