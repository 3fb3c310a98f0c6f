// Input page readouts: units, borders, ZAZ-02 temperature, calibration, live colour,
// and the number rules of the range texts.
#include "image/configuration.h"
#include "page_harness.h"
#include "ui/pages/inputs/calibration_dialog.h"
#include "ui/pages/inputs/input_page_panel.h"
#include "ui/pages/inputs/input_values.h"
#include "ui/pages/live_unknown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>

#include <cfloat>
#include <cmath>

using namespace zel;
using namespace zel::inputs;

namespace {

// Input 1's record: 268 + 92.
constexpr int kRecord1 = 360;

// The user's locale for one test.
class LocaleGuard {
public:
    // Saves the default locale and sets the new one; the destructor restores it, so later tests
    // see the old locale even when a test fails early.
    explicit LocaleGuard(const QLocale& l) : previous_(QLocale()) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

// The input page with the calibration dialog answered by the test.
class TestInputPanel : public InputPagePanel {
public:
    // What the replaced dialog answers: OK (true) or Cancel (false).
    bool answerOk = true;
    // The value the replaced dialog returns.
    double answer = 0.0;
    // Counts dialog calls, so a test can check the button opened exactly one.
    int dialogs = 0;

protected:
    // Stands in for the modal dialog, so clicking the calibration button needs no user.
    bool askCalibrationValue(double& desired) override
    {
        ++dialogs;
        desired = answer;
        return answerOk;
    }
};

class InputReadoutsTest : public ::testing::Test {
protected:
    // Texts are declared before the panel and so are destroyed after it, because the panel holds a
    // pointer to them.
    InputReadoutsTest() : texts(InterfaceTexts::defaults())
    {
        panel.setInterfaceTexts(&texts);
        panel.setUpOnce();
        BuildDefaultImage(image);
    }
    // Enters input 1 with the given type.
    void enter(int type)
    {
        // The type goes into bits 1..3 of byte 55 of record 1 before the page reads the image.
        image.setBits(kRecord1 + 55, 1, 3, static_cast<std::uint32_t>(type));
        // prepare, unpack and refreshReadouts run in this order, as a page entry does.
        panel.prepare(18);
        panel.unpack(image, 18);
        panel.refreshReadouts();
    }
    InterfaceTexts texts;
    DeviceImage image;
    TestInputPanel panel;
};

// 2730 / 4095 is 66.7 % and 6.67 V on a 10 V scale; the unit button switches between them.
TEST_F(InputReadoutsTest, DiscreteBordersInPercentThenVolts)
{
    LocaleGuard ru{QLocale(QLocale::Russian)};
    enter(TypeDiscrete);
    EXPECT_EQ(panel.ButtonVoltPerc->text(), "В");
    EXPECT_EQ(panel.LabelHiBarrier->text(), "66,7 %");
    EXPECT_EQ(panel.LabelLoBarrier->text(), "33,3 %");
    EXPECT_EQ(panel.LabelCurrentVal->text(), live::kUnknownText); // no reading yet
    // A reading of 0 shows as "0 В" once the unit is volts.
    panel.ShowLiveInputValue(0, true);
    QTest::mouseClick(panel.ButtonVoltPerc, Qt::LeftButton);
    EXPECT_EQ(panel.ButtonVoltPerc->text(), "%");
    EXPECT_EQ(panel.LabelHiBarrier->text(), "6,67 В");
    EXPECT_EQ(panel.LabelCurrentVal->text(), "0 В");
    // The unit stays for the next input page shown.
    panel.pack(image, 18);
    panel.unpack(image, 19);
    panel.refreshReadouts();
    EXPECT_EQ(panel.LabelHiBarrier->text(), "6,67 В");
}

// Type, raw reading, range texts, and the expected readout, button and panel visibility.
struct ReadoutCase {
    int type;
    int raw;
    const char* minText;
    const char* maxText;
    const char* current;
    bool buttonVisible;
    const char* buttonCaption;
    bool analoguePanel;
};

class ReadoutTable : public InputReadoutsTest, public ::testing::WithParamInterface<ReadoutCase> {};

// Range texts are set before the reading, so the readout uses them.
TEST_P(ReadoutTable, CurrentValueInTheInputsUnit)
{
    const ReadoutCase c = GetParam();
    enter(c.type);
    panel.MaskEditMinVal->setText(c.minText);
    panel.MaskEditMaxVal->setText(c.maxText);
    panel.ShowLiveInputValue(c.raw, true);
    EXPECT_EQ(panel.LabelCurrentVal->text(), QString::fromUtf8(c.current));
    EXPECT_EQ(panel.ButtonVoltPerc->isVisibleTo(&panel), c.buttonVisible);
    if (c.buttonVisible) {
        EXPECT_EQ(panel.ButtonVoltPerc->text(), QString::fromUtf8(c.buttonCaption));
    }
    EXPECT_EQ(panel.PanelAnalogue->isVisibleTo(&panel), c.analoguePanel);
}

// Discrete and disabled types show raw / 4095 as percent (2048 is 50 %); analogue maps onto the
// range: 2048 on 0..1500 is 750.18, shown as 750.2; ZAZ-02 hides the button and the range panel.
INSTANTIATE_TEST_SUITE_P(
    Types, ReadoutTable,
    ::testing::Values(ReadoutCase{TypeZaz02, 0, "0", "10", "-50.2° C", false, "", false},
                      ReadoutCase{TypeZaz02, 4095, "0", "10", "284° C", false, "", false},
                      ReadoutCase{TypeDiscrete, 4095, "0", "10", "100 %", true, "В", false},
                      ReadoutCase{TypeDisabled, 2048, "0", "10", "50 %", true, "В", false},
                      ReadoutCase{TypeAnalogue, 4095, "-5", "5", "5", true, "K", true},
                      ReadoutCase{TypeAnalogue, 2048, "0", "1,5e3", "750.2", true, "K", true},
                      ReadoutCase{TypeVar03, 0, "-50", "150", "-50° C", true, "K", true},
                      ReadoutCase{TypeVar03, 4095, "x", "", "0° C", true, "K", true}));

// Changing the type and refreshing switches the caption from calibration to volts.
TEST_F(InputReadoutsTest, AnalogueSwitchesTheButtonToCalibrationAndBack)
{
    enter(TypeAnalogue);
    EXPECT_EQ(panel.ButtonVoltPerc->text(), "K");
    panel.ComboBoxSensType->setCurrentIndex(TypeDiscrete);
    panel.refreshReadouts();
    EXPECT_EQ(panel.ButtonVoltPerc->text(), "В");
}

// On the 0..10 range, 2048 reads 5.00122; asking for 6 moves both ends by 0.99878, shown with 7
// digits as 0,998779 and 10,99878.
TEST_F(InputReadoutsTest, CalibrationShiftsTheRange)
{
    LocaleGuard ru{QLocale(QLocale::Russian)};
    enter(TypeAnalogue);
    panel.ShowLiveInputValue(2048, true);
    panel.answer = 6;
    QTest::mouseClick(panel.ButtonVoltPerc, Qt::LeftButton);
    EXPECT_EQ(panel.dialogs, 1);
    EXPECT_EQ(panel.MaskEditMinVal->text(), "0,998779");
    EXPECT_EQ(panel.MaskEditMaxVal->text(), "10,99878");
    EXPECT_EQ(panel.LabelCurrentVal->text(), "6");
    // Cancel changes nothing.
    panel.answerOk = false;
    panel.answer = 100;
    QTest::mouseClick(panel.ButtonVoltPerc, Qt::LeftButton);
    EXPECT_EQ(panel.MaskEditMinVal->text(), "0,998779");
    EXPECT_EQ(panel.ButtonVoltPerc->text(), "K");
}

// Only choosing VAR-03 writes its -50..150 range; choosing analogue keeps the text the user typed.
TEST_F(InputReadoutsTest, ChoosingVar03SetsItsRange)
{
    enter(TypeDiscrete);
    panel.ComboBoxSensType->setCurrentIndex(TypeVar03);
    emit panel.ComboBoxSensType->activated(TypeVar03);
    EXPECT_EQ(panel.MaskEditMinVal->text(), "-50");
    EXPECT_EQ(panel.MaskEditMaxVal->text(), "150");
    EXPECT_TRUE(panel.PanelAnalogue->isVisibleTo(&panel));
    // Other types leave the range texts alone.
    panel.MaskEditMinVal->setText("1");
    panel.ComboBoxSensType->setCurrentIndex(TypeAnalogue);
    emit panel.ComboBoxSensType->activated(TypeAnalogue);
    EXPECT_EQ(panel.MaskEditMinVal->text(), "1");
}

// The upper border set below the lower one (1365) drags the lower one down to it, and the reverse.
TEST_F(InputReadoutsTest, BordersPushEachOther)
{
    enter(TypeDiscrete);
    panel.TrackBarHiBarrier->setValue(1000); // below the lower border 1365
    EXPECT_EQ(panel.TrackBarLoBarrier->value(), 1000);
    panel.TrackBarLoBarrier->setValue(3000);
    EXPECT_EQ(panel.TrackBarHiBarrier->value(), 3000);
}

// Live colour: the six active levels, with L = 1000 and H = 3000.
struct ColourCase {
    // Index of the active-level list.
    int level;
    int raw;
    // Needed for levels 4 and 5, which keep the previous colour between the borders.
    bool previousRed; // colour left by the reading before
    bool red;
};

class LiveColourTable : public InputReadoutsTest, public ::testing::WithParamInterface<ColourCase> {};

// Low border first: 1000 is below the factory upper border 2730, and 3000 is above 1000, so
// neither bar pushes the other.
TEST_P(LiveColourTable, RedWhenActive)
{
    const ColourCase c = GetParam();
    enter(TypeDiscrete);
    panel.TrackBarLoBarrier->setValue(1000);
    panel.TrackBarHiBarrier->setValue(3000);
    panel.ComboBoxSensActLevel->setCurrentIndex(0);
    // Level 0 reddens outside the borders, so 0 gives red and 2000 does not.
    panel.ShowLiveInputValue(c.previousRed ? 0 : 2000, true); // level 0: red at 0, face colour at 2000
    // ASSERT stops the case if the starting colour is not as intended.
    ASSERT_EQ(panel.liveColour() == QColor(Qt::red), c.previousRed);
    panel.ComboBoxSensActLevel->setCurrentIndex(c.level);
    panel.ShowLiveInputValue(c.raw, true);
    EXPECT_EQ(panel.liveColour() == QColor(Qt::red), c.red) << "level " << c.level << " raw " << c.raw;
    EXPECT_EQ(panel.LabelCurrentVal->palette().color(QPalette::Window), panel.liveColour());
}

// Level 1 is red at or below L, level 2 between L and H inclusive, level 3 at or above H, level 0
// outside; level 4 turns red at L and clears at H, level 5 the reverse.
INSTANTIATE_TEST_SUITE_P(
    Levels, LiveColourTable,
    ::testing::Values(ColourCase{0, 1000, false, true}, ColourCase{0, 3000, false, true},
                      ColourCase{0, 2000, true, false}, ColourCase{1, 1000, false, true},
                      ColourCase{1, 1001, true, false}, ColourCase{2, 1000, false, true},
                      ColourCase{2, 3000, false, true}, ColourCase{2, 3001, true, false},
                      ColourCase{2, 999, true, false}, ColourCase{3, 3000, false, true},
                      ColourCase{3, 2999, true, false},
                      // Hysteresis levels: between the borders the previous colour stays.
                      ColourCase{4, 1000, false, true}, ColourCase{4, 3000, true, false},
                      ColourCase{4, 2000, true, true}, ColourCase{4, 2000, false, false},
                      ColourCase{5, 3000, false, true}, ColourCase{5, 1000, true, false},
                      ColourCase{5, 2000, true, true}, ColourCase{5, 2000, false, false}));

// Before the first valid reading, neither a new level nor a border move changes the colour.
TEST_F(InputReadoutsTest, NoRecolouringBeforeTheFirstValidReading)
{
    enter(TypeDiscrete);
    // The colour before any reading is the face colour.
    const QColor face = panel.liveColour();
    panel.ComboBoxSensActLevel->setCurrentIndex(3);
    panel.ShowLiveInputValue(4095, false); // no valid reading yet
    EXPECT_EQ(panel.liveColour(), face);
    panel.TrackBarHiBarrier->setValue(100);
    EXPECT_EQ(panel.liveColour(), face);
    // With level 3 and the upper border at 100, 4095 is red.
    panel.ShowLiveInputValue(4095, true);
    EXPECT_EQ(panel.liveColour(), QColor(Qt::red));
    // Once seen, a border move recolours at once.
    panel.TrackBarLoBarrier->setValue(0);
    panel.TrackBarHiBarrier->setValue(4095);
    panel.ShowLiveInputValue(10, false);
    EXPECT_EQ(panel.liveColour(), face);
}

// No reading known (no controller yet, or it stopped answering): a dash on grey, kept
// through page switches and border moves, until the next reading.
TEST_F(InputReadoutsTest, UnknownReadingShowsADashUntilTheNextReading)
{
    // Unknown means no known value, the dash text and the unknown colour together.
    auto unknown = [&] {
        return !panel.liveValueKnown() && panel.LabelCurrentVal->text() == live::kUnknownText
               && panel.LabelCurrentVal->palette().color(QPalette::Window) == live::unknownColour();
    };
    enter(TypeZaz02);
    EXPECT_TRUE(unknown()) << "before the first reading";
    panel.ComboBoxSensActLevel->setCurrentIndex(3); // high: red at or above the upper border
    panel.ShowLiveInputValue(4000, true);
    EXPECT_FALSE(unknown());
    EXPECT_EQ(panel.LabelCurrentVal->palette().color(QPalette::Window), QColor(Qt::red));
    DeviceImage before = image;
    // Settings are packed while the value is known, to compare after the unknown state.
    panel.pack(before, 18);

    panel.showLiveUnknown();
    EXPECT_TRUE(unknown());
    EXPECT_EQ(panel.ProgressBarCurrentVal->value(), 0);
    DeviceImage after = image;
    panel.pack(after, 18);
    // Showing the unknown state must not change any stored setting.
    EXPECT_TRUE(after == before) << "the stored settings changed";
    panel.refreshReadouts(); // a page switch
    EXPECT_TRUE(unknown());
    panel.TrackBarHiBarrier->setValue(100);
    EXPECT_TRUE(unknown());
    // Borders still update in degrees, with 3 digits, while the current value stays a dash.
    EXPECT_EQ(panel.LabelHiBarrier->text(), formatGeneral(zaz02Temperature(100), 3) + QStringLiteral("° C"));

    // A valid reading clears the unknown state; 0 is below the upper border 100, so the face
    // colour returns.
    panel.ShowLiveInputValue(0, true);
    EXPECT_FALSE(unknown());
    EXPECT_EQ(panel.LabelCurrentVal->text(), formatGeneral(zaz02Temperature(0), 3) + QStringLiteral("° C"));
    EXPECT_EQ(panel.LabelCurrentVal->palette().color(QPalette::Window), panel.palette().color(QPalette::Window));
}

// --- Number rules ------------------------------------------------------------------

struct RangeCase {
    // Min and max texts and the floats they must pack to.
    const char* minText;
    const char* maxText;
    float min;
    float max;
};

class RangePacking : public ::testing::TestWithParam<RangeCase> {};

// Every packed range must be finite, whatever the texts.
TEST_P(RangePacking, StoredRange)
{
    const RangeCase c = GetParam();
    const ValueRange r = packValueRange(c.minText, c.maxText);
    EXPECT_FLOAT_EQ(r.min, c.min) << c.minText << " / " << c.maxText;
    EXPECT_FLOAT_EQ(r.max, c.max) << c.minText << " / " << c.maxText;
    EXPECT_TRUE(std::isfinite(r.min) && std::isfinite(r.max));
}

// Unreadable texts read as 0 and equal ends are pulled 1 apart ("" and "" become -1 and 1);
// trailing junk and an incomplete exponent are dropped; min above max is kept as typed.
INSTANTIATE_TEST_SUITE_P(
    Texts, RangePacking,
    ::testing::Values(RangeCase{"5", "5", 4.0f, 6.0f}, RangeCase{"1,5", "2", 1.5f, 2.0f},
                      RangeCase{"", "", -1.0f, 1.0f}, RangeCase{"abc", "10", 0.0f, 10.0f},
                      RangeCase{" -2.5e1x", "3.", -25.0f, 3.0f}, RangeCase{"1e", "+.5", 1.0f, 0.5f},
                      RangeCase{"7", "-3", 7.0f, -3.0f},
                      // Beyond the float range: held at the largest float, then pulled apart.
                      RangeCase{"1e999", "1e400", std::nextafter(FLT_MAX, 0.0f), FLT_MAX},
                      RangeCase{"-1e999", "0", -FLT_MAX, 0.0f},
                      // 1 is below the resolution: the neighbouring floats.
                      RangeCase{"1e20", "1e20", std::nextafter(1e20f, 0.0f), std::nextafter(1e20f, 2e20f)}));

// No grouping in 1234567, -0 shows as 0, and 2730 * 100 / 4095 shows as 66,7.
TEST(InputValues, GeneralFormatUsesTheUsersSeparatorWithoutGrouping)
{
    LocaleGuard ru{QLocale(QLocale::Russian)};
    EXPECT_EQ(formatGeneral(1234567.0, 7), "1234567");
    EXPECT_EQ(formatGeneral(-0.0, 7), "0");
    EXPECT_EQ(formatGeneral(2730 * 100.0 / 4095, 3), "66,7");
    // What the page shows, the page reads back.
    EXPECT_FLOAT_EQ(rangeTextValue(formatGeneral(0.1f, 7)), 0.1f);
}

TEST(InputValues, Zaz02Temperature)
{
    // Readings 0 and 4095 are the ends of the ZAZ-02 scale.
    EXPECT_DOUBLE_EQ(zaz02Temperature(0), -50.2);
    EXPECT_DOUBLE_EQ(zaz02Temperature(4095), 284.07);
    EXPECT_DOUBLE_EQ(zaz02Temperature(615), 0.0); // (984000 - 984100) / 196 rounds toward zero
}

// Return accepts and reads "2,5" as 2.5; rejecting returns 0 whatever was typed.
TEST(CalibrationDialog, OkParsesTheTextCancelKeepsZero)
{
    TFormCalibration dialog;
    EXPECT_EQ(dialog.windowTitle(), "Калибровка входа");
    EXPECT_EQ(dialog.MaskEditNeedVal->text(), "0");
    dialog.MaskEditNeedVal->setText("2,5");
    QTest::keyClick(dialog.MaskEditNeedVal, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.desiredValue(), 2.5);

    TFormCalibration other;
    other.MaskEditNeedVal->setText("7");
    other.reject();
    EXPECT_EQ(other.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(other.desiredValue(), 0.0);
}

// The dialog centres on the screen's available area within 2 pixels, not on its parent window.
TEST(CalibrationDialog, OpensCentredOnTheDesktopNotOnItsWindow)
{
    QWidget window;
    window.setGeometry(10, 10, 200, 150); // far from the middle of the screen
    window.show();
    TFormCalibration dialog(&window);
    dialog.show();
    // Events are processed so the dialog has its final position before it is measured.
    QCoreApplication::processEvents();
    const QPoint desktopCentre = dialog.screen()->availableGeometry().center();
    EXPECT_LE((dialog.frameGeometry().center() - desktopCentre).manhattanLength(), 2)
        << dialog.frameGeometry().center().x() << "," << dialog.frameGeometry().center().y();
    dialog.close();
}

} // namespace
