// Pages 15 to 31: entering and leaving a page changes nothing; a user who sets every
// control anew changes nothing outside the page's fields, and inside them only what
// the controls normalise; layout; factory values.
#include "image/configuration.h"
#include "page_harness.h"
#include "ui/pages/inputs/arm_in_panel.h"
#include "ui/pages/inputs/input_page_panel.h"
#include "ui/pages/inputs/input_values.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/up_down_edit.h"
#include "ui/pages/inputs/power_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>

using namespace zel;
using namespace zel::test;

namespace {

// Page p from 18 on shows record p - 17, so page 18 shows record 1 at 268 + 92 = 360 and page 31
// shows record 14 at 1556.
constexpr int kInputRecord = 268; // record n at 268 + 92 n
constexpr int kRecordSize = 92;

// Builds a fresh factory image on each call, so a test may change its copy without affecting
// another test.
DeviceImage factoryImage()
{
    DeviceImage img;
    BuildDefaultImage(img);
    return img;
}

// --- What the controls store when the user sets each anew where it stands ----------
// (the rules between two controls run only when one of them moves: not here)

// A list value without an item packs back as the field's all-ones value.
void normaliseLists(DeviceImage& img, int page)
{
    // Only fields with an item list are checked; text fields also carry items (name suggestions)
    // but store free text, so they are skipped.
    for (const FieldDef& f : fieldCatalogue()) {
        if (f.items.isEmpty() || f.kind == FieldKind::Text) // name suggestions are no list
            continue;
        // Records are numbered from 1; a field repeated per input has one record per input, and
        // only those whose record lands on the page under test are rewritten.
        for (int r = 1; r <= f.count; ++r) {
            if (f.pageOfRecord(r) != page)
                continue;
            const std::uint32_t v = inputs::readField(img, f, r);
            // A stored value equal to or above the item count has no item to show: for a 3-bit
            // field with 5 items, a stored 6 packs back as 7.
            if (v >= static_cast<std::uint32_t>(f.items.size())) {
                const int bits = inputs::fieldBitCount(f);
                // The 32-bit case is split off because shifting 1u by 32 is undefined in C++.
                inputs::writeField(img, f, bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u, r);
            }
        }
    }
}

// Text fields show the text up to the first NUL (at most width - 1 bytes) and pack
// it back NUL-padded.
void normaliseText(DeviceImage& img, int offset, int width)
{
    // Reading width - 1 bytes caps a 17-byte field at 16 characters, so a name that fills all 17
    // bytes with no NUL loses its last byte when packed back.
    img.setText(offset, width, img.text(offset, width - 1));
}

// Mirrors what setting every control of input page n + 17 stores for record n, after the list
// fields have been handled.
void normaliseInputRecord(DeviceImage& img, int n)
{
    // For n = 3 (page 20) R is 268 + 276 = 544.
    const int R = kInputRecord + kRecordSize * n;
    // Name, active-state and passive-state texts lie back to back, 17 bytes each.
    for (int rel : {0, 17, 34})
        normaliseText(img, R + rel, 17);
    // Borders are held at 4095 by the track bars.
    img.setU16(R + 60, static_cast<std::uint16_t>(std::min<int>(img.u16(R + 60), 4095)));
    // Each border is only capped here; their order is left alone, because the pair rule runs only
    // when a bar moves.
    img.setU16(R + 58, static_cast<std::uint16_t>(std::min<int>(img.u16(R + 58), 4095)));
    // The range is shown with 7 significant digits and packed by the range rule.
    const inputs::ValueRange range = inputs::packValueRange(inputs::formatGeneral(img.float32(R + 68), 7),
                                                            inputs::formatGeneral(img.float32(R + 72), 7));
    // The range texts are read back through packValueRange, so equal ends are pulled apart (5 and
    // 5 become 4 and 6) and unreadable texts get that function's values.
    img.setFloat32(R + 68, range.min);
    img.setFloat32(R + 72, range.max);
}

// Mirrors the power page (15): discharge borders, temperature borders and the two reaction levels.
void normalisePowerPage(DeviceImage& img)
{
    // Discharge borders: positions 100 - value held at 0..100.
    const int p1 = std::clamp(100 - static_cast<int>(img.bits(2813, 0, 7)), 0, 100);
    // The stored value is 0..127 in 7 bits, so 100 - value is -27..100; a stored 120 gives -20,
    // held at 0, and packs back as 100.
    const int p2 = std::clamp(100 - static_cast<int>(img.bits(2812, 0, 7)), 0, 100);
    // Positions are turned back into stored values only after both are clamped; the two borders
    // are not ordered against each other here.
    img.setBits(2813, 0, 7, static_cast<std::uint32_t>(100 - p1));
    img.setBits(2812, 0, 7, static_cast<std::uint32_t>(100 - p2));
    // Temperature borders: held by their bars at -40..90 (the narrower limits of each
    // border belong to the rule that runs when a bar moves).
    const int upper = std::clamp<int>(img.s8(2844), -40, 90);
    // A stored -100 is held at -40 and a stored 120 at 90.
    const int lower = std::clamp<int>(img.s8(2843), -40, 90);
    img.setS8(2844, static_cast<std::int8_t>(upper));
    img.setS8(2843, static_cast<std::int8_t>(lower));
    // Reaction levels (item i is 89 - i degrees): outside -39..89 no item, packed as
    // 89 - (-1). Choosing the upper border's level lowers the lower border's level to
    // it when that stood higher (the pair rule of a level the user chooses).
    constexpr int kLoLevel = 2845;
    // The reaction levels are signed bytes two apart from each other and from the temperature
    // borders.
    constexpr int kHiLevel = 2847;
    // Item index grows as degrees fall: 10 degrees is item 79, -20 degrees is item 109; -40 and 90
    // fall outside and show no item.
    auto item = [&img](int off) { return img.s8(off) < -39 || img.s8(off) > 89 ? -1 : 89 - img.s8(off); };
    const int hiItem = item(kHiLevel);
    // Taking the larger item index keeps the lower level at or below the upper one in degrees:
    // upper at 10 (item 79) and lower at 20 (item 69) give lower item 79, stored as 10; an upper
    // level with no item (-1) leaves the lower level's own item.
    const int loItem = std::max(item(kLoLevel), hiItem);
    img.setS8(kHiLevel, static_cast<std::int8_t>(89 - hiItem));
    // An item of -1 packs back as 89 - (-1) = 90.
    img.setS8(kLoLevel, static_cast<std::int8_t>(89 - loItem));
}

// Mirrors the Arm In page (16): one byte capped at 240 and the mode byte of each of the 32 key
// slots.
void normaliseArmInPage(DeviceImage& img)
{
    // A stored 250 packs back as 240; values up to 240 stay.
    img.setByte(3104, static_cast<std::uint8_t>(std::min<int>(img.byte(3104), 240)));
    // The mode boxes of every key row are clicked; the cells are not edited, so codes,
    // names and profiles stay as stored.
    for (int k = 0; k < 32; ++k) {
        // Slots are 32 bytes from 3292, so slot k is row k + 1 of the key table: slot 4 starts at
        // 3420.
        const int K = 3292 + 32 * k;
        // A slot counts as empty only when all 8 code bytes are zero; then its mode byte packs as
        // 0, otherwise only its two low bits, the two mode boxes, survive.
        bool empty = true;
        for (int b = 0; b < 8; ++b)
            empty = empty && img.byte(K + b) == 0;
        // An empty slot shows its boxes unticked.
        img.setByte(K + 25, empty ? 0 : img.byte(K + 25) & 3);
    }
}

// Lists are normalised on every page first; page 17 needs nothing more, and pages 18 to 31 map to
// records 1 to 14.
DeviceImage expectedAfterUserRoundTrip(const DeviceImage& in, int page)
{
    // Works on a copy so the caller's image stays the baseline for comparison.
    DeviceImage img = in;
    normaliseLists(img, page);
    if (page == 15)
        normalisePowerPage(img);
    else if (page == 16)
        normaliseArmInPage(img);
    else if (page >= 18)
        normaliseInputRecord(img, page - 17);
    return img;
}

// One page to visit and one seed for its random image.
struct RoundTripCase {
    int page;
    // Seeds the random image, so each case repeats the same bytes on every run.
    unsigned seed;
};

// Parameterised by page and seed through roundTripCases below.
class InputsRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// A random image holds values no control can show exactly, so this checks that entering and
// leaving writes back the stored bytes themselves.
TEST_P(InputsRoundTrip, ChangesNothing)
{
    const RoundTripCase c = GetParam();
    // Random bytes give names without a NUL, borders out of order and list values with no item.
    const DeviceImage before = randomImage(c.seed);
    PageUnderTest page(c.page);
    const DeviceImage after = page.roundTrip(before);

    // onlyPageFieldsChanged gives a readable failure; the byte loop after it is the strict check,
    // and ASSERT stops at the first differing byte.
    EXPECT_TRUE(onlyPageFieldsChanged(before, after, c.page));
    // A visit without input stores nothing: even values no control shows exactly
    // (names without their NUL, borders out of order, lists without an item) stay.
    for (int i = 0; i < kImageSize; ++i)
        ASSERT_EQ(after.byte(i), before.byte(i)) << "page " << c.page << " byte " << i;
    // Inputs 15 and 16 have no page, and bit 0 of byte 55 belongs to the Arm In page.
    if (c.page >= 17) {
        // Records 15 and 16 span 268 + 1380 = 1648 up to 1832, two full records no page shows.
        EXPECT_EQ(after.slice(kInputRecord + 15 * kRecordSize, 2 * kRecordSize),
                  before.slice(kInputRecord + 15 * kRecordSize, 2 * kRecordSize));
        // The input pages write bits 1..3 of byte 55 (the type) but must keep bit 0 of each of
        // records 1 to 14.
        for (int n = 1; n <= 14; ++n)
            EXPECT_EQ(after.bit(kInputRecord + kRecordSize * n + 55, 0),
                      before.bit(kInputRecord + kRecordSize * n + 55, 0));
    }
}

// Here every control is set anew where it stands, so what changes must be exactly what
// expectedAfterUserRoundTrip lists.
TEST_P(InputsRoundTrip, UserSettingEveryControlAnewStoresOnlyTheListedNormalisations)
{
    const RoundTripCase c = GetParam();
    const DeviceImage before = randomImage(c.seed);
    PageUnderTest page(c.page);
    // userRoundTrip sets each control anew before leaving the page.
    const DeviceImage after = page.userRoundTrip(before);

    // Both the page-field check and the full-image byte comparison must pass.
    EXPECT_TRUE(onlyPageFieldsChanged(before, after, c.page));
    // The expected image is built from the same random input the page received.
    const DeviceImage expected = expectedAfterUserRoundTrip(before, c.page);
    // ASSERT stops at the first wrong byte and names it with its page.
    for (int i = 0; i < kImageSize; ++i)
        ASSERT_EQ(after.byte(i), expected.byte(i)) << "page " << c.page << " byte " << i;
    // What the user stored is what the page shows: a second visit keeps it.
    EXPECT_TRUE(page.roundTrip(after) == after) << "page " << c.page;
}

// Three seeds times seven pages give 21 cases; the input pages chosen show records 1, 8, 9 and 14.
std::vector<RoundTripCase> roundTripCases()
{
    // Seeds form the outer loop, so each page appears once per seed.
    std::vector<RoundTripCase> cases;
    for (unsigned seed : {1u, 77u, 4242u})
        for (int page : {15, 16, 17, 18, 25, 26, 31})
            cases.push_back({page, seed});
    // Returned by value to ValuesIn.
    return cases;
}

// Names each case like "page18_seed77", so a failure names its page and seed.
INSTANTIATE_TEST_SUITE_P(Pages, InputsRoundTrip, ::testing::ValuesIn(roundTripCases()),
                         [](const auto& info) {
                             return "page" + std::to_string(info.param.page) + "_seed"
                                    + std::to_string(info.param.seed);
                         });

// The factory image must pass through every page from 15 to 31 unchanged, page 17 included.
TEST(InputsPages, FactoryImageRoundTripsUnchanged)
{
    const DeviceImage factory = factoryImage();
    for (int page = 15; page <= 31; ++page) {
        PageUnderTest p(page);
        EXPECT_TRUE(p.roundTrip(factory) == factory) << "page " << page;
    }
}

// One layout check: a page and, for input pages, the type of its record.
struct LayoutCase {
    int page;
    int type; // input type of the record shown (input pages)
};

// Parameterised through the LayoutCase list instantiated below.
class InputsLayout : public ::testing::TestWithParam<LayoutCase> {};

// Layout depends on the type because some types show extra controls.
TEST_P(InputsLayout, FitsThePageAreaAtTheWindowFont)
{
    const LayoutCase c = GetParam();
    // Factory image, so only the type differs between cases of one page.
    DeviceImage img = factoryImage();
    if (c.page >= 18)
        img.setBits(kInputRecord + kRecordSize * (c.page - 17) + 55, 1, 3, static_cast<std::uint32_t>(c.type));
    // The page is built before its font is set.
    PageUnderTest p(c.page);
    // A fixed 8-point font makes the geometry check independent of the platform's default font.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    // Font is set before enter so unpacked texts are measured at that size.
    p.panel->setFont(f);
    p.enter(img);
    // Readouts are refreshed so texts sized by live values are in place before measuring.
    p.panel->refreshReadouts();
    // layoutProblems returns one message per problem; they are joined into the failure text.
    const QStringList problems = layoutProblems(p.panel.get());
    EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    // Only direct children are checked; each one visible must lie inside the page area rectangle.
    for (QWidget* w : p.panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisibleTo(p.panel.get())) {
            EXPECT_TRUE(QRect(0, 0, kPageAreaWidth, kPageAreaHeight).contains(w->geometry()))
                << w->objectName().toStdString();
        }
    }
}

// An analogue input shows the range panel and the calibration button.
INSTANTIATE_TEST_SUITE_P(Pages, InputsLayout,
                         ::testing::Values(LayoutCase{15, 0}, LayoutCase{16, 0}, LayoutCase{17, 0},
                                           LayoutCase{18, 1}, LayoutCase{18, 2}, LayoutCase{31, 3}),
                         [](const auto& info) {
                             // Names cases like "page18_type2".
                             return "page" + std::to_string(info.param.page) + "_type"
                                    + std::to_string(info.param.type);
                         });

// Page 18 shows record 1 of the factory image.
TEST(InputsPages, FactoryInputOneShowsItsValues)
{
    PageUnderTest p(18);
    p.enter(factoryImage());
    // Cast is needed to reach the input page's controls.
    auto* panel = static_cast<InputPagePanel*>(p.panel.get());
    EXPECT_EQ(panel->ComboBoxSensType->currentText(), "Дискретный");
    EXPECT_EQ(panel->ComboBoxSensName->currentText(), "ВХОД1");
    EXPECT_EQ(panel->ComboBoxSensActSt->currentText(), "АКТИВЕН");
    EXPECT_EQ(panel->ComboBoxSensPassSt->currentText(), "НЕАКТИВЕН");
    EXPECT_EQ(panel->ComboBoxSensActLevel->currentText(), "Свободный (Нижн. гр. <= Uвх. <= Верхн. гр.)");
    EXPECT_EQ(panel->ComboBoxAverageTime->currentText(), "240 mSec.");
    // The upper border 2730 and lower border 1365 are raw readings on the 0..4095 scale.
    EXPECT_EQ(panel->TrackBarHiBarrier->value(), 2730);
    EXPECT_EQ(panel->TrackBarLoBarrier->value(), 1365);
    EXPECT_EQ(panel->ComboBoxReleToAlarm->currentText(), "тревожным событием, с учетом блокировки");
    EXPECT_EQ(panel->ComboBoxSensorPwrSource->currentText(), "Другое");
    EXPECT_EQ(panel->MaskEditMinVal->text(), "0");
    EXPECT_EQ(panel->MaskEditMaxVal->text(), "10");
    // Checks the text of item 63 of the delay list, not its current value.
    EXPECT_EQ(panel->ComboBoxDelayTime->itemText(63), "315 Sec.");
}

// Covers all 14 input pages with the power source forced to item 0.
TEST(InputsPages, PowerSourceListIsOnlyEnabledForInputsOneToEight)
{
    // Each page gets a fresh factory image and panel.
    for (int page = 18; page <= 31; ++page) {
        DeviceImage img = factoryImage();
        const int n = page - 17;
        img.setBits(kInputRecord + kRecordSize * n + 63, 0, 2, 0); // "Порт питания датчиков (10VS)"
        PageUnderTest p(page);
        p.enter(img);
        auto* panel = static_cast<InputPagePanel*>(p.panel.get());
        // Input n is enabled only for n up to 8, yet the list still shows item 0 when disabled.
        EXPECT_EQ(panel->ComboBoxSensorPwrSource->isEnabled(), n <= 8) << "input " << n;
        EXPECT_EQ(panel->ComboBoxSensorPwrSource->currentIndex(), 0);
        DeviceImage out = img;
        // Even a disabled list packs its value back, and it stays 0.
        p.leave(out);
        EXPECT_EQ(out.bits(kInputRecord + kRecordSize * n + 63, 0, 2), 0u);
    }
}

// Every control of the input page lands in its bits of the record shown, and nowhere else.
TEST(InputsPages, InputPagePacksEveryControlIntoItsField)
{
    // Page 20 shows record 3 at R = 544.
    const int page = 20, n = 3, R = kInputRecord + kRecordSize * n;
    // The same default image is the source and the target, so onlyPageFieldsChanged catches any
    // write outside the page's fields.
    const DeviceImage zero;
    PageUnderTest p(page);
    p.enter(zero);
    auto* w = static_cast<InputPagePanel*>(p.panel.get());
    // Each control gets a value different from the default, so each packed field can be told
    // apart.
    w->ComboBoxSensType->setCurrentIndex(4);
    w->ComboBoxSensName->setEditText("ПРИХОЖАЯ-ДЛИННОЕ-ИМЯ"); // cut to 16 bytes
    w->ComboBoxSensActSt->setEditText("OPEN");
    w->ComboBoxSensPassSt->setEditText("CLOSE");
    w->ComboBoxAverageTime->setCurrentIndex(15);
    w->ComboBoxSensActLevel->setCurrentIndex(5);
    w->CheckBox24HZone->setChecked(true);
    w->EditRecoveryTime->setText("45");
    w->ComboBoxDelayTime->setCurrentIndex(63);
    w->ComboBoxReleToAlarm->setCurrentIndex(2);
    w->TrackBarHiBarrier->setValue(4000);
    w->TrackBarLoBarrier->setValue(300);
    w->ComboBoxActiveTriggerNum->setCurrentIndex(3);
    w->CheckBoxNotArmingAsActive->setChecked(true);
    w->ComboBoxListenNum->setCurrentIndex(8);
    w->ComboBoxSensorPwrSource->setCurrentIndex(1);
    w->ComboBoxAlarmTry->setCurrentIndex(3);
    w->ComboBoxActArmDisMode->setCurrentIndex(2);
    w->ComboBoxPassArmDisMode->setCurrentIndex(3);
    w->ComboBoxAlarmDelayTime->setCurrentIndex(15);
    w->CheckBoxActiveToGPS->setChecked(true);
    // A comma decimal separator is read as 1.5.
    w->MaskEditMinVal->setText("1,5");
    // Trailing junk after a number is ignored, giving 2.25.
    w->MaskEditMaxVal->setText("2.25x");
    // Seven relay lists each for the active and passive states, with distinct values per list.
    for (int i = 0; i < 7; ++i) {
        w->ComboBoxActRele[i]->setCurrentIndex(i + 1);
        w->ComboBoxPassRele[i]->setCurrentIndex(16 - i);
    }
    DeviceImage out = zero;
    p.leave(out);

    // The name keeps what fits before the terminating byte of the 17-byte field.
    EXPECT_EQ(out.text(R, 17), "ПРИХОЖАЯ-ДЛИННОЕ");
    EXPECT_EQ(out.text(R + 17, 17), "OPEN");
    EXPECT_EQ(out.text(R + 34, 17), "CLOSE");
    // 0x80 | 0x50 | 15 is 223: bit 7 the 24 h box, bits 4..6 level 5, bits 0..3 averaging 15.
    EXPECT_EQ(out.byte(R + 52), 0x80 | 0x50 | 15); // 24 h, level 5, averaging 15
    // Recovery text 45 lands as a plain byte.
    EXPECT_EQ(out.byte(R + 53), 45);
    // 0x80 | 63 is 191.
    EXPECT_EQ(out.byte(R + 54), 0x80 | 63);   // driving 2 | delay 63
    // 4 << 1 is 8: type 4 in bits 1..3 and bit 0 left at the zero image's value.
    EXPECT_EQ(out.byte(R + 55), 4 << 1);      // type VAR-03, bit 0 untouched
    // Low border at 58, high border at 60; 300 and 4000 are already in order, so neither bar
    // pushes the other.
    EXPECT_EQ(out.u16(R + 58), 300);
    EXPECT_EQ(out.u16(R + 60), 4000);
    // 0x80 | 0x04 | 3 is 135.
    EXPECT_EQ(out.byte(R + 62), 0x80 | 0x04 | 3); // intercom 8 | do not arm | 4 activations
    // 0xC0 | 0x20 | 0x0C | 1 is 237, four controls sharing one byte.
    EXPECT_EQ(out.byte(R + 63), 0xC0 | 0x20 | 0x0C | 1);
    // 0x10 | 15 is 31.
    EXPECT_EQ(out.byte(R + 64), 0x10 | 15);
    EXPECT_FLOAT_EQ(out.float32(R + 68), 1.5f);
    EXPECT_FLOAT_EQ(out.float32(R + 72), 2.25f);
    // Active relays at 76..82 and passive relays at 83..89, one byte each.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(out.byte(R + 76 + i), i + 1);
        EXPECT_EQ(out.byte(R + 83 + i), 16 - i);
    }
    EXPECT_TRUE(onlyPageFieldsChanged(zero, out, page));
}

// Numbers above 63 are held at 63; text that is not a number, and empty text, give 0.
TEST(InputsPages, RecoveryEditReadsNumbersAndLimitsThem)
{
    struct Case {
        const char* text;
        int position;
    } cases[] = {{"7", 7}, {"63", 63}, {"99", 63}, {"ab", 0}, {"", 0}};
    PageUnderTest p(18);
    p.enter(factoryImage());
    auto* w = static_cast<InputPagePanel*>(p.panel.get());
    for (const Case& c : cases) {
        // Resetting to 5 before each case means a case that kept the old value would fail.
        w->UpDownRecoveryTime->setValue(5);
        w->EditRecoveryTime->setText(c.text);
        // interpretText reads the edit's text into the up-down value.
        w->UpDownRecoveryTime->interpretText();
        EXPECT_EQ(w->UpDownRecoveryTime->value(), c.position) << c.text;
    }
}

// --- Page 16 ---------------------------------------------------------------------

class KeyTableTest : public ::testing::Test {
protected:
    // Each test starts on page 16 with the factory image entered.
    KeyTableTest() : page(16)
    {
        page.enter(factoryImage());
        panel = static_cast<ArmInPanel*>(page.panel.get());
    }
    PageUnderTest page;
    ArmInPanel* panel;
    // The label where the key table reports its messages.
    QString label() const { return panel->LabelTouchActionDiscription->text(); }
};

// Factory slots are empty, so every row shows blank code cells and no ticks.
TEST_F(KeyTableTest, FactoryTableShowsEmptyRows)
{
    for (int row = 1; row <= 32; ++row) {
        // An empty code shows as 16 spaces, an empty profile as "-".
        EXPECT_EQ(panel->keyCell(row, 1), QString(16, ' '));
        EXPECT_EQ(panel->keyCell(row, 2), "");
        EXPECT_FALSE(panel->keyChecked(row, 3));
        EXPECT_FALSE(panel->keyChecked(row, 4));
        EXPECT_EQ(panel->keyCell(row, 5), "-");
    }
    // Row headers are right-aligned to two characters, so row 1 reads " 1"; row 0 holds column
    // titles.
    EXPECT_EQ(panel->keyCell(1, 0), " 1");
    EXPECT_EQ(panel->keyCell(0, 1), "Код ключа TOUCH");
    EXPECT_EQ(label(), "");
}

// Row 1 is filled first, so the read key must go into row 2.
TEST_F(KeyTableTest, NewKeyGoesIntoFirstEmptyRowAndPacks)
{
    panel->setKeyCell(1, 1, "00000000000000AA");
    panel->AddReadKey("0102030405060708");
    EXPECT_EQ(panel->keyCell(2, 1), "0102030405060708");
    // A new key is named after its row number and gets both mode boxes ticked.
    EXPECT_EQ(panel->keyCell(2, 2), "KEY2");
    EXPECT_TRUE(panel->keyChecked(2, 3));
    EXPECT_TRUE(panel->keyChecked(2, 4));
    EXPECT_EQ(panel->keyCell(2, 5), "-");
    EXPECT_EQ(label(), "");

    DeviceImage out = factoryImage();
    page.leave(out);
    // Row 2 is slot 1, at 3292 + 32 = 3324.
    const int K = 3292 + 32;
    // Code bytes are stored in the order of the hex pairs, most significant first.
    EXPECT_EQ(out.slice(K, 8), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    EXPECT_EQ(out.text(K + 8, 17), "KEY2");
    // 3 means both mode boxes ticked.
    EXPECT_EQ(out.byte(K + 25), 3);
    // The "-" profile packs as 0 in bits 0..3 of byte 26.
    EXPECT_EQ(out.bits(K + 26, 0, 4), 0u);
}

// A repeated key only reports itself: the name edited between the two reads stays, and no second
// row is filled.
TEST_F(KeyTableTest, KeyAlreadyPresentIsReportedAndNotAdded)
{
    panel->AddReadKey("FFEEDDCCBBAA9988");
    panel->setKeyCell(1, 2, "Иванов");
    panel->AddReadKey("FFEEDDCCBBAA9988");
    EXPECT_EQ(label(), "Ключ с кодом: FFEEDDCCBBAA9988, уже внесен в таблицу");
    EXPECT_EQ(panel->keyCell(1, 2), "Иванов");
    EXPECT_EQ(panel->keyCell(2, 1), QString(16, ' '));
}

// Fills all 32 rows with distinct codes: row 12 becomes "0000000000000012".
TEST_F(KeyTableTest, FullTableSaysSo)
{
    for (int row = 1; row <= 32; ++row)
        panel->setKeyCell(row, 1, inputs::formatGeneral(row, 3).rightJustified(16, '0'));
    panel->AddReadKey("ABCDEF0123456789");
    EXPECT_EQ(label(), "Вся память использована");
}

// Checks that the first empty row is found by current row order, not by where keys were added.
TEST_F(KeyTableTest, KeyGoesIntoTheFirstEmptyRowAfterARowMove)
{
    panel->AddReadKey("1111111111111111");
    panel->AddReadKey("2222222222222222");
    panel->moveKeyRow(1, 5); // rows 2..5 close up, the first key is now row 5
    EXPECT_EQ(panel->keyCell(1, 1), "2222222222222222");
    EXPECT_EQ(panel->keyCell(5, 1), "1111111111111111");
    EXPECT_EQ(panel->keyCell(5, 2), "KEY1");
    EXPECT_TRUE(panel->keyChecked(5, 3));
    // After the move, the row header loses its leading space.
    EXPECT_EQ(panel->keyCell(1, 0), "1");
    // Row 2 is empty after rows 2..5 closed up, so the new key goes there.
    panel->AddReadKey("3333333333333333");
    EXPECT_EQ(panel->keyCell(2, 1), "3333333333333333");

    DeviceImage out = factoryImage();
    page.leave(out);
    // Slot 4 (row 5) starts at 3420; 0x11 is the first code byte of the moved key.
    EXPECT_EQ(out.byte(3292 + 32 * 4), 0x11); // slot 4 holds the moved key
    EXPECT_EQ(out.text(3292 + 32 * 4 + 8, 17), "KEY1");
}

// Surrounding spaces are ignored; all spaces, non-hex digits or more than 16 digits give 0.
TEST(KeyCodes, CellTextParsesAsA64BitNumber)
{
    struct Case {
        const char* cell;
        quint64 code;
    } cases[] = {
        {"0102030405060708", 0x0102030405060708ull},
        {"ffeeddccbbaa9988", 0xFFEEDDCCBBAA9988ull}, // lower case, top bit set
        {"  12AB          ", 0x12AB},
        {"                ", 0},
        {"12G4", 0},
        {"11112222333344445", 0}, // 17 digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseKeyCode(c.cell), c.code) << c.cell;
    // Formatting writes 16 upper-case digits.
    EXPECT_EQ(formatKeyCode(0xFFEEDDCCBBAA9988ull), "FFEEDDCCBBAA9988");
}

// Packing rules for a bad code, a name on an empty row and profile numbers.
TEST_F(KeyTableTest, ProfileAndBadCodeRulesOnPacking)
{
    panel->setKeyCell(1, 1, "12G4            "); // not hexadecimal: an empty slot
    panel->setKeyCell(1, 2, "Петров");
    panel->setKeyChecked(1, 4, true);
    panel->setKeyCell(1, 5, " 7");
    panel->setKeyCell(2, 1, "00000000000000A1");
    panel->setKeyCell(2, 5, "9");
    DeviceImage out = factoryImage();
    page.leave(out);
    EXPECT_EQ(out.slice(3292, 8), QByteArray(8, '\0'));
    EXPECT_EQ(out.text(3292 + 8, 17), "Петров"); // written for empty rows too
    // 2 is only the second mode box, the one ticked in column 4.
    EXPECT_EQ(out.byte(3292 + 25), 2);
    // " 7" is read as profile 7 despite the leading space.
    EXPECT_EQ(out.bits(3292 + 26, 0, 4), 7u);
    EXPECT_EQ(out.bits(3292 + 32 + 26, 0, 4), 0u); // 9 is no profile
}

// A refused read reports it; a presented key turns the title red, goes into the first empty row
// and clears the label; no key restores the title colour.
TEST_F(KeyTableTest, MonitorHandOverColoursTitleAndLearnsKey)
{
    panel->showKeyReadingRefused();
    EXPECT_EQ(label(), "Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа");
    panel->showPresentedKey("0A0B0C0D0E0F1011");
    EXPECT_EQ(panel->titleLabel()->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(panel->keyCell(1, 1), "0A0B0C0D0E0F1011");
    EXPECT_EQ(label(), "");
    panel->showNoKeyPresented();
    EXPECT_NE(panel->titleLabel()->palette().color(QPalette::Window), QColor(Qt::red));
}

// The label shows "---" until the first entry empties it.
TEST(ArmInPage, EntryShowsProtectedModeControlsAndEmptiesLabel)
{
    PageUnderTest p(16);
    auto* panel = static_cast<ArmInPanel*>(p.panel.get());
    EXPECT_EQ(panel->LabelTouchActionDiscription->text(), "---");
    p.enter(factoryImage());
    EXPECT_EQ(panel->LabelTouchActionDiscription->text(), "");
    // Box 13 shows and box 14 does not on the factory image, as does the profile list.
    EXPECT_TRUE(panel->CheckBoxRestrArmMode[13]->isVisibleTo(panel));
    EXPECT_FALSE(panel->CheckBoxRestrArmMode[14]->isVisibleTo(panel));
    EXPECT_FALSE(panel->ComboBoxArmToProfile->isVisibleTo(panel));
    // geometry().bottom() is y + height - 1, so the protected group starts 8 pixels below the
    // countdown group.
    EXPECT_EQ(panel->GroupBoxProtected->y(), panel->GroupBoxCountdown->geometry().bottom() + 1 + 8);
}

// --- Page 15 ---------------------------------------------------------------------

class PowerPageTest : public ::testing::Test {
protected:
    // Each test starts on page 15 with the factory image entered.
    PowerPageTest() : page(15)
    {
        page.enter(factoryImage());
        panel = static_cast<PowerPanel*>(page.panel.get());
    }
    PageUnderTest page;
    PowerPanel* panel;
};

// Factory borders, levels and lists as shown on the power page.
TEST_F(PowerPageTest, FactoryValues)
{
    EXPECT_EQ(panel->ComboBoxPowerSignAverTime->currentText(), "4 Sec.");
    EXPECT_EQ(panel->ComboBoxRecoveryTime->currentText(), "32 Min.");
    // Label4 shows the first discharge border and Label14 the second.
    EXPECT_EQ(panel->Label4->text(), "40%");
    EXPECT_EQ(panel->Label14->text(), "20%");
    EXPECT_EQ(panel->TrackBarTemperatLowBorder->value(), -25);
    EXPECT_EQ(panel->TrackBarTemperatHiBorder->value(), 60);
    EXPECT_EQ(panel->ComboBoxLoBorderLevel->currentText(), "-20° C");
    // The lower level (-20) is already below the upper one (-15), as the pair rule keeps them.
    EXPECT_EQ(panel->ComboBoxHiBorderLevel->currentText(), "-15° C");
    EXPECT_EQ(panel->ComboBoxIndFunction->itemText(3), "Установлена плата расширенной индикации");
    EXPECT_EQ(panel->ComboBoxTamperActScnN->currentText(), "нет реакции");
    EXPECT_TRUE(panel->CheckBoxTamperInversion->isVisibleTo(panel));
}

// Bars hold 100 minus the percentage: 95 % is position 5, which the bar lifts to 10, so the first
// border is at most 90 %.
TEST_F(PowerPageTest, DischargeBordersKeepTheirOrder)
{
    panel->TrackBarDischargeWarn->setValue(100 - 95); // first border to 95 %
    EXPECT_EQ(panel->Label4->text(), "90%");
    EXPECT_EQ(panel->TrackBarDischargeWarn->value(), 10);
    // Moving either bar past the other carries the other one along.
    panel->TrackBarDischargeAlarm->setValue(100 - 70); // second above the first (40 %)
    panel->TrackBarDischargeWarn->setValue(100 - 40);
    EXPECT_EQ(panel->TrackBarDischargeWarn->value(), 100 - 40);
    EXPECT_EQ(panel->TrackBarDischargeAlarm->value(), 100 - 40); // pushed down with the first
    panel->TrackBarDischargeAlarm->setValue(100 - 70);
    // Label4 now reads 70 %, showing the first border followed the second.
    EXPECT_EQ(panel->Label4->text(), "70%");
}

// The upper bar is held at 82, the lower at least 2 below it, and lowering the upper bar to 0
// pushes the lower one to -2.
TEST_F(PowerPageTest, TemperatureBordersStayApart)
{
    panel->TrackBarTemperatHiBorder->setValue(85);
    EXPECT_EQ(panel->TrackBarTemperatHiBorder->value(), 82);
    panel->TrackBarTemperatLowBorder->setValue(81);
    EXPECT_EQ(panel->TrackBarTemperatLowBorder->value(), 80);
    EXPECT_EQ(panel->TrackBarTemperatHiBorder->value(), 82);
    panel->TrackBarTemperatHiBorder->setValue(0);
    EXPECT_EQ(panel->TrackBarTemperatLowBorder->value(), -2);
    EXPECT_EQ(panel->LabelLowBorder->text(), "-2° C");
}

// Item 89 - t shows t degrees; the pair rule runs on the activated signal, which the test emits as
// a user choice would.
TEST_F(PowerPageTest, LowReactionLevelNeverAboveHighLevel)
{
    panel->ComboBoxLoBorderLevel->setCurrentIndex(89 - 20);
    panel->ComboBoxHiBorderLevel->setCurrentIndex(89 - 30);
    panel->ComboBoxHiBorderLevel->setCurrentIndex(89 - 10);
    // The upper level at 10 lowers the lower level from 20 to 10.
    emit panel->ComboBoxHiBorderLevel->activated(89 - 10);
    EXPECT_EQ(panel->ComboBoxLoBorderLevel->currentText(), "10° C");
}

// Live readouts of supply, battery and temperature, including the separator of the user's locale.
TEST_F(PowerPageTest, LiveDisplays)
{
    panel->showMainSupply(4);
    EXPECT_EQ(panel->LabelMainPower->text(), "0.0 В");
    // The default locale switches to Russian to get the comma separator, then is set back to C.
    QLocale::setDefault(QLocale(QLocale::Russian));
    panel->showMainSupply(124);
    EXPECT_EQ(panel->LabelMainPower->text(), "12,4 В");
    QLocale::setDefault(QLocale::c());
    // Readings 254 and 255 show messages instead of a charge.
    panel->showBatteryCharge(254);
    EXPECT_EQ(panel->Label17->text(), "0%");
    EXPECT_EQ(panel->LabelBatMsg->text(), "Тестирование АКБ,\nподождите (не более 1 мин.)");
    panel->showBatteryCharge(255);
    EXPECT_EQ(panel->LabelBatMsg->text(), "\nАккумулятор не подключен");
    panel->showBoardTemperature(true, -10);
    EXPECT_EQ(panel->LabelTempCurVal->text(), "-10° C");
    // An unknown temperature shows a message and hides the modem temperature bar.
    panel->showBoardTemperature(false, -10);
    EXPECT_EQ(panel->LabelTemperature->text(), "Текущее значение температуры не доступно");
    EXPECT_FALSE(panel->ProgressBarModemTemperature->isVisibleTo(panel));
}

} // namespace
