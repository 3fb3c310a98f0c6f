/*
 * Settings page for one input, chosen by inputOfPage(page), built from fixed-geometry widgets.
 * unpackControls copies that input's record from a DeviceImage into the widgets, and packControls
 * writes the widgets back in the same order. The two range edits go through packValueRange and are
 * stored as float32. Two border sliders share the raw scale of the live progress bar, and
 * refreshReadouts turns all three raw values into text according to the sensor type. That text is
 * volts or percent, a value scaled into the typed min..max range, or a ZAZ02 temperature. Live
 * readings arrive through ShowLiveInputValue or showLiveUnknown, which decide both the
 * current-value text and its background colour. The K button recalibrates by shifting the range.
 */
#include "ui/pages/inputs/input_page_panel.h"

#include "ui/pages/inputs/calibration_dialog.h"
#include "ui/pages/inputs/input_values.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/kit/up_down_edit.h"
#include "ui/pages/live_unknown.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace zel {

using namespace inputs;

namespace {

// This is the number of characters a user may type into the min and max edits; setRangeText widens
// the limit only for text the program itself puts there.
constexpr int kRangeTextLength = 10;

// The volt caption is only marked for translation here; each use translates it in the
// "InputPagePanel" context, and the caption toggle compares against that translated text.
const char* const kVolt = QT_TRANSLATE_NOOP("InputPagePanel", "В");
const QString kPercent = QStringLiteral("%");
// This caption replaces the volt/percent toggle while the type is analogue, and there a click
// opens calibration instead of switching units.
const QString kCalibrate = QStringLiteral("K");
const QString kDegrees = QStringLiteral("° C");

// These are the object names of the reaction combo boxes, in row order i = 0..6, which is the same
// order as the captions from kit::outputCaption(i).
const char* const kActNames[7] = {"ComboBoxActRele1", "ComboBoxActRele2", "ComboBoxActRele3", "ComboBoxActRele4",
                                  "ComboBoxActRele5", "ComboBoxActRele6", "ComboBoxActRele7"};
const char* const kPassNames[7] = {"ComboBoxPassRele1", "ComboBoxPassRele2", "ComboBoxPassRele3",
                                   "ComboBoxPassRele4", "ComboBoxPassRele5", "ComboBoxPassRele6",
                                   "ComboBoxPassRele7"};
// Row labels of the two reaction groups (relay 1, relay 2, outputs 1..5).
const char* const kActLabels[7] = {"Label102", "Label101", "Label24", "Label27", "Label31", "Label33", "Label34"};
const char* const kPassLabels[7] = {"Label98", "Label97", "Label36", "Label37", "Label38", "Label39", "Label40"};

} // namespace

// liveColour_ starts as the panel's window colour, which is the same colour a Passive live state
// restores. showLiveUnknown then paints the unknown state until a controller reading arrives.
InputPagePanel::InputPagePanel(QWidget* parent) : SectionPanel("Panel6", "Label10", parent)
{
    buildPage();
    liveColour_ = palette().color(QPalette::Window);
    // No controller has answered yet.
    showLiveUnknown();
}

void InputPagePanel::buildPage()
{
    // Left column: identity of the input and its alarm zone.
    const int lx = 4, lw = 178, cx = 186, cw = 114;
    kit::label(this, "Label87", QCoreApplication::translate("InputPagePanel", "Тип входа"), QRect(lx, 32, lw, 20));
    ComboBoxSensType = kit::catalogueList(this, "ComboBoxSensType", QRect(cx, 30, cw, 22), kit::kRows16);
    kit::label(this, "Label12", QCoreApplication::translate("InputPagePanel", "Название входа"), QRect(lx, 56, lw, 20));
    ComboBoxSensName = kit::catalogueNameList(this, "ComboBoxSensName", QRect(cx, 54, cw, 22), kit::kRows16);
    // The three long captions take two lines each; the column has room below.
    kit::wrappedLabel(this, "Label19", QCoreApplication::translate("InputPagePanel", "Название активного состояния входа"), QRect(lx, 78, lw, 28));
    ComboBoxSensActSt = kit::catalogueNameList(this, "ComboBoxSensActSt", QRect(cx, 81, cw, 22), kit::kRows16);
    kit::wrappedLabel(this, "Label26", QCoreApplication::translate("InputPagePanel", "Название пассивного состояния входа"), QRect(lx, 108, lw, 28));
    ComboBoxSensPassSt = kit::catalogueNameList(this, "ComboBoxSensPassSt", QRect(cx, 111, cw, 22), kit::kRows16);
    kit::wrappedLabel(this, "Label88", QCoreApplication::translate("InputPagePanel", "Время усреднения входного сгнала"), QRect(lx, 138, lw, 28));
    ComboBoxAverageTime = kit::catalogueList(this, "ComboBoxAverageTime", QRect(cx, 141, cw, 22), kit::kRows16);
    kit::label(this, "Label80", QCoreApplication::translate("InputPagePanel", "Источник питания датчиков поключенных к этому входу"),
               QRect(lx, 168, 302, 16));
    ComboBoxSensorPwrSource =
        kit::catalogueList(this, "ComboBoxSensorPwrSource", QRect(lx, 185, 296, 22), kit::kRows16);
    CheckBox24HZone =
        kit::check(this, "CheckBox24HZone", QCoreApplication::translate("InputPagePanel", "Всегда контролировать этот вход (24 часа в сутки)"),
                   QRect(lx, 210, 296, 20));

    QGroupBox* level =
        kit::group(this, "GroupBox2", QCoreApplication::translate("InputPagePanel", " Активный входной уровень "), QRect(lx, 232, 296, 46));
    ComboBoxSensActLevel = kit::catalogueList(level, "ComboBoxSensActLevel", QRect(8, 18, 280, 22), kit::kRows16);

    QGroupBox* zone =
        kit::group(this, "GroupBox10", QCoreApplication::translate("InputPagePanel", " Границы тревожной зоны "), QRect(lx, 282, 296, 156));
    kit::label(zone, "Label152", QCoreApplication::translate("InputPagePanel", "Верхняя граница"), QRect(8, 20, 100, 20));
    // Both sliders and the progress bar run from 0 to kRawFullScale, so the border rule and
    // liveStateFor can compare their raw values directly.
    TrackBarHiBarrier =
        kit::slider(zone, "TrackBarHiBarrier", Qt::Horizontal, 0, kRawFullScale, QRect(108, 20, 116, 22));
    kit::label(zone, "Label151", QCoreApplication::translate("InputPagePanel", "Текущее значение"), QRect(8, 46, 100, 20));
    ProgressBarCurrentVal = kit::bar(zone, "ProgressBarCurrentVal", 0, kRawFullScale, QRect(112, 48, 108, 16));
    kit::label(zone, "Label93", QCoreApplication::translate("InputPagePanel", "Нижняя граница"), QRect(8, 72, 100, 20));
    TrackBarLoBarrier =
        kit::slider(zone, "TrackBarLoBarrier", Qt::Horizontal, 0, kRawFullScale, QRect(108, 72, 116, 22));
    for (QSlider* s : {TrackBarHiBarrier, TrackBarLoBarrier})
        s->setPageStep(64);
    LabelHiBarrier = kit::label(zone, "LabelHiBarrier", QString(), QRect(228, 20, 62, 20));
    LabelCurrentVal = kit::label(zone, "LabelCurrentVal", QCoreApplication::translate("InputPagePanel", "0 В"), QRect(228, 46, 62, 20));
    // The label must paint its own background, or the Window colour that UpdateLiveColour sets on
    // it would not show.
    LabelCurrentVal->setAutoFillBackground(true);
    LabelLoBarrier = kit::label(zone, "LabelLoBarrier", QString(), QRect(228, 72, 62, 20));
    // The button starts with the volt caption, which means the readouts start in percent; the
    // caption always names the unit that a click switches to.
    ButtonVoltPerc = kit::button(zone, "ButtonVoltPerc", QCoreApplication::translate("InputPagePanel", kVolt), QRect(8, 100, 24, 22));
    PanelAnalogue = new QFrame(zone);
    PanelAnalogue->setObjectName("PanelAnalogue");
    PanelAnalogue->setGeometry(36, 98, 254, 52);
    kit::label(PanelAnalogue, "Label94", QCoreApplication::translate("InputPagePanel", "Минимальное значение"), QRect(4, 4, 140, 20));
    MaskEditMinVal = kit::edit(PanelAnalogue, "MaskEditMinVal", QRect(150, 3, 96, 22), kRangeTextLength);
    kit::label(PanelAnalogue, "Label95", QCoreApplication::translate("InputPagePanel", "Максимальное значение"), QRect(4, 28, 140, 20));
    MaskEditMaxVal = kit::edit(PanelAnalogue, "MaskEditMaxVal", QRect(150, 27, 96, 22), kRangeTextLength);
    // The range panel stays hidden until refreshReadouts finds an analogue type.
    PanelAnalogue->setVisible(false);

    // Right column: false-alarm filter and the actions on an alarm event.
    const int rx = 308, rw = 396;
    QGroupBox* filter =
        kit::group(this, "GroupBoxFiltr", QCoreApplication::translate("InputPagePanel", " Фильтр ложных тревожных событий "), QRect(rx, 30, rw, 108));
    kit::label(filter, "Label100", QCoreApplication::translate("InputPagePanel", "Формировать тревожное событие, когда зафиксированно"),
               QRect(8, 16, 380, 16));
    kit::label(filter, "Label103", QCoreApplication::translate("InputPagePanel", "минимум"), QRect(8, 38, 50, 20));
    ComboBoxActiveTriggerNum =
        kit::catalogueList(filter, "ComboBoxActiveTriggerNum", QRect(60, 36, 44, 22), kit::kRows16);
    kit::label(filter, "Label99", QCoreApplication::translate("InputPagePanel", "активизации за время"), QRect(110, 38, 120, 20));
    ComboBoxAlarmDelayTime = kit::catalogueList(filter, "ComboBoxAlarmDelayTime", QRect(232, 36, 80, 22), kit::kRows16);
    kit::wrappedLabel(filter, "Label89", QCoreApplication::translate("InputPagePanel", "В одной охранной сессии формировать тревожные события"),
                      QRect(8, 60, 250, 28));
    ComboBoxAlarmTry = kit::catalogueList(filter, "ComboBoxAlarmTry", QRect(262, 62, 126, 22), kit::kRows16);
    CheckBoxNotArmingAsActive =
        kit::check(filter, "CheckBoxNotArmingAsActive",
                   QCoreApplication::translate("InputPagePanel", "Не переходить в режим Охрана при активном состоянии входа"), QRect(8, 88, 380, 18));

    QGroupBox* actions = kit::group(
        this, "GroupBox14", QCoreApplication::translate("InputPagePanel", " Действия при возникновении тревожного события "), QRect(rx, 142, rw, 344));
    StaticText2 =
        kit::wrappedLabel(actions, "StaticText2",
                          QCoreApplication::translate("InputPagePanel", "Отправить голосовое и/или SMS оповещение в соответсвии с настройками "
                                         "каждого соединения"),
                          QRect(8, 16, 380, 30));
    StaticText2->setFrameShape(QFrame::Box);
    StaticText2->setAutoFillBackground(true);
    {
        QPalette p = StaticText2->palette();
        p.setColor(QPalette::Window, Qt::white);
        StaticText2->setPalette(p);
    }
    kit::wrappedLabel(actions, "Label193", QCoreApplication::translate("InputPagePanel", "Все реле/выходы управляются"), QRect(8, 47, 150, 28));
    ComboBoxReleToAlarm = kit::catalogueList(actions, "ComboBoxReleToAlarm", QRect(160, 50, 228, 22), kit::kRows16);
    kit::wrappedLabel(
        actions, "Label91",
        QCoreApplication::translate("InputPagePanel", "Задержка формирования тревожного события и управления реле при активизации входа"),
        QRect(8, 76, 300, 28));
    // This list is created empty; setUpOnce fills its 64 delay items.
    ComboBoxDelayTime = kit::list(actions, "ComboBoxDelayTime", {}, QRect(312, 79, 76, 22), kit::kRows16);
    kit::wrappedLabel(actions, "Label76",
                      QCoreApplication::translate("InputPagePanel", "Время восстановления опроса входа  после возникновения тревожного события, Мин"),
                      QRect(8, 108, 300, 28));
    UpDownRecoveryTime = new kit::UpDownEdit(actions, "UpDownRecoveryTime", "EditRecoveryTime", 63, 2);
    UpDownRecoveryTime->setGeometry(312, 111, 50, 22);
    EditRecoveryTime = UpDownRecoveryTime->edit();
    kit::wrappedLabel(actions, "Label35",
                      QCoreApplication::translate("InputPagePanel", "Установить голосовое соединение для связи через внешнее переговорное устройство, "
                                     "по номеру "),
                      QRect(8, 140, 300, 28));
    ComboBoxListenNum = kit::catalogueList(actions, "ComboBoxListenNum", QRect(312, 143, 50, 22), kit::kRows16);

    QGroupBox* act = kit::group(actions, "GroupBoxInActActions", QCoreApplication::translate("InputPagePanel", " При переходе в акт. сост. "),
                                QRect(8, 172, 186, 166));
    QGroupBox* pass = kit::group(actions, "GroupBoxInPasActions", QCoreApplication::translate("InputPagePanel", " При переходе в пасс. сост. "),
                                 QRect(202, 172, 186, 166));
    // The seven rows are 21 px apart from y = 18, so the last row starts at y = 144 and ends at
    // 164, inside the 166 px group.
    for (int i = 0; i < 7; ++i) {
        const int y = 18 + 21 * i;
        kit::label(act, kActLabels[i], kit::outputCaption(i), QRect(8, y, 50, 20));
        ComboBoxActRele[i] = kit::catalogueList(act, kActNames[i], QRect(60, y, 118, 20), kit::kRows16);
        kit::label(pass, kPassLabels[i], kit::outputCaption(i), QRect(8, y, 50, 20));
        ComboBoxPassRele[i] = kit::catalogueList(pass, kPassNames[i], QRect(60, y, 118, 20), kit::kRows16);
    }

    // Controls of the record that this configurator does not offer.
    ComboBoxActArmDisMode = kit::catalogueList(this, "ComboBoxActArmDisMode", QRect(0, 0, 10, 10), kit::kRows16);
    ComboBoxPassArmDisMode = kit::catalogueList(this, "ComboBoxPassArmDisMode", QRect(0, 0, 10, 10), kit::kRows16);
    CheckBoxActiveToGPS =
        kit::check(this, "CheckBoxActiveToGPS", QCoreApplication::translate("InputPagePanel", "Отправить GPS информацию"), QRect(0, 0, 10, 10));
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxActArmDisMode, ComboBoxPassArmDisMode,
                                                      CheckBoxActiveToGPS})
        w->setVisible(false);

    // activated is emitted only by a user choice, so unpacking the type does not run
    // ComboBoxSensTypeChange and does not overwrite a stored range with the -50..150 default.
    connect(ComboBoxSensType, &QComboBox::activated, this, [this] { ComboBoxSensTypeChange(); });
    // valueChanged also fires on setValue calls from code, so unpacking a border and the border
    // rule itself both reach these handlers.
    connect(TrackBarHiBarrier, &QSlider::valueChanged, this, [this] { TrackBarHiBarrierChange(); });
    connect(TrackBarLoBarrier, &QSlider::valueChanged, this, [this] { TrackBarLoBarrierChange(); });
    connect(ButtonVoltPerc, &QPushButton::clicked, this, [this] { ButtonVoltPercClick(); });
}

void InputPagePanel::setUpOnce()
{
    // Item i: the delay 5 * i seconds.
    QStringList delays;
    // For example, item 3 reads "15 Sec." and the last item, 63, reads "315 Sec.".
    for (int i = 0; i < 64; ++i)
        delays << QString::number(5 * i) + QStringLiteral(" Sec.");
    kit::refillList(ComboBoxDelayTime, delays);
}

void InputPagePanel::prepare(int page)
{
    // Inputs 9 to 14 have no choice of sensor power: the list only shows the stored value.
    ComboBoxSensorPwrSource->setEnabled(inputOfPage(page) <= 8);
}

// Example: a stored value formatted as "-1.234567e+10" has 13 characters, so the limit becomes 13
// and the whole text stays in the edit.
void InputPagePanel::setRangeText(QLineEdit* edit, const QString& text)
{
    // The edit takes 10 typed characters, but a stored value may need more (an
    // exponent); cutting it would change the value at the next packing.
    edit->setMaxLength(std::max(kRangeTextLength, static_cast<int>(text.size())));
    edit->setText(text);
}

void InputPagePanel::unpackControls(const DeviceImage& image, int page)
{
    // Every field below is read from record n of the image.
    const int n = inputOfPage(page);
    // This reads a numeric field by its field name for record n; it is used for the controls that
    // are not lists, flags or names.
    auto value = [&](const char* name) { return kit::readField(image, kit::field(name), n); };

    kit::unpackList(image, ComboBoxSensType, n);
    kit::unpackName(image, ComboBoxSensName, n);
    kit::unpackName(image, ComboBoxSensActSt, n);
    kit::unpackName(image, ComboBoxSensPassSt, n);

    kit::unpackList(image, ComboBoxSensActLevel, n);
    // Setting a border runs the border rule, as moving it does.
    TrackBarHiBarrier->setValue(static_cast<int>(value("TrackBarHiBarrier")));
    TrackBarLoBarrier->setValue(static_cast<int>(value("TrackBarLoBarrier")));
    kit::unpackFlag(image, CheckBox24HZone, n);
    kit::unpackList(image, ComboBoxAverageTime, n);
    kit::unpackList(image, ComboBoxDelayTime, n);
    UpDownRecoveryTime->setValue(static_cast<int>(value("UpDownRecoveryTime")));
    kit::unpackList(image, ComboBoxReleToAlarm, n);
    kit::unpackList(image, ComboBoxActiveTriggerNum, n);
    kit::unpackFlag(image, CheckBoxNotArmingAsActive, n);
    kit::unpackList(image, ComboBoxAlarmDelayTime, n);
    kit::unpackList(image, ComboBoxSensorPwrSource, n);
    kit::unpackList(image, ComboBoxListenNum, n);
    kit::unpackFlag(image, CheckBoxActiveToGPS, n);
    kit::unpackList(image, ComboBoxAlarmTry, n);

    // The range is stored as float32 and shown with precision 7; setRangeText keeps a longer
    // result whole instead of cutting it to 10 characters.
    setRangeText(MaskEditMinVal, formatGeneral(image.float32(kit::field("MaskEditMinVal").recordOffset(n)), 7));
    setRangeText(MaskEditMaxVal, formatGeneral(image.float32(kit::field("MaskEditMaxVal").recordOffset(n)), 7));

    for (int i = 0; i < 7; ++i)
        kit::unpackList(image, ComboBoxActRele[i], n);
    kit::unpackList(image, ComboBoxActArmDisMode, n);
    for (int i = 0; i < 7; ++i)
        kit::unpackList(image, ComboBoxPassRele[i], n);
    kit::unpackList(image, ComboBoxPassArmDisMode, n);
}

void InputPagePanel::packControls(DeviceImage& image, int page)
{
    const int n = inputOfPage(page);

    kit::packList(image, ComboBoxSensType, n);
    kit::packName(image, ComboBoxSensName, n);
    kit::packName(image, ComboBoxSensActSt, n);
    kit::packName(image, ComboBoxSensPassSt, n);
    kit::packList(image, ComboBoxSensActLevel, n);
    kit::packFlag(image, CheckBox24HZone, n);
    kit::packList(image, ComboBoxAverageTime, n);
    // The slider range starts at 0, so these casts to uint32 never see a negative value.
    kit::writeField(image, kit::field("TrackBarHiBarrier"), static_cast<std::uint32_t>(TrackBarHiBarrier->value()), n);
    kit::writeField(image, kit::field("TrackBarLoBarrier"), static_cast<std::uint32_t>(TrackBarLoBarrier->value()), n);
    kit::packList(image, ComboBoxDelayTime, n);
    kit::writeField(image, kit::field("UpDownRecoveryTime"), static_cast<std::uint32_t>(UpDownRecoveryTime->value()),
                    n);
    kit::packList(image, ComboBoxReleToAlarm, n);
    kit::packList(image, ComboBoxActiveTriggerNum, n);
    kit::packFlag(image, CheckBoxNotArmingAsActive, n);
    kit::packList(image, ComboBoxAlarmDelayTime, n);
    kit::packList(image, ComboBoxSensorPwrSource, n);
    kit::packList(image, ComboBoxListenNum, n);
    kit::packFlag(image, CheckBoxActiveToGPS, n);
    kit::packList(image, ComboBoxAlarmTry, n);

    // packValueRange turns the two edit texts into the min/max pair that is written as float32.
    const ValueRange range = packValueRange(MaskEditMinVal->text(), MaskEditMaxVal->text());
    image.setFloat32(kit::field("MaskEditMinVal").recordOffset(n), range.min);
    image.setFloat32(kit::field("MaskEditMaxVal").recordOffset(n), range.max);

    for (int i = 0; i < 7; ++i)
        kit::packList(image, ComboBoxActRele[i], n);
    kit::packList(image, ComboBoxActArmDisMode, n);
    for (int i = 0; i < 7; ++i)
        kit::packList(image, ComboBoxPassRele[i], n);
    kit::packList(image, ComboBoxPassArmDisMode, n);
}

// Only a user choice of TypeVar03 loads its default range of -50 to 150 into the edits; any other
// type keeps the typed range.
void InputPagePanel::ComboBoxSensTypeChange()
{
    if (ComboBoxSensType->currentIndex() == TypeVar03) {
        setRangeText(MaskEditMinVal, QStringLiteral("-50"));
        setRangeText(MaskEditMaxVal, QStringLiteral("150"));
    }
    refreshReadouts();
}

void InputPagePanel::TrackBarHiBarrierChange()
{
    // This keeps Hi >= Lo by dragging the other slider. That setValue re-enters
    // TrackBarLoBarrierChange, but the values are then equal, so the calls stop there. Example: Lo
    // is 2000 and Hi is moved to 1500, so Lo becomes 1500. While unpacking() is true the rule is
    // skipped, so a stored pair is shown as stored.
    if (!unpacking() && TrackBarHiBarrier->value() < TrackBarLoBarrier->value())
        TrackBarLoBarrier->setValue(TrackBarHiBarrier->value());
    refreshReadouts();
    UpdateLiveColour(false);
}

void InputPagePanel::TrackBarLoBarrierChange()
{
    // This is the mirror of the Hi rule: a Lo moved above Hi lifts Hi to the same value.
    if (!unpacking() && TrackBarHiBarrier->value() < TrackBarLoBarrier->value())
        TrackBarHiBarrier->setValue(TrackBarLoBarrier->value());
    refreshReadouts();
    UpdateLiveColour(false);
}

// The readouts are rebuilt from the current type, the two borders and the progress bar value. This
// also decides whether the unit button and the range panel are visible and what the button shows.
void InputPagePanel::refreshReadouts()
{
    const int type = ComboBoxSensType->currentIndex();
    const int H = TrackBarHiBarrier->value();
    const int L = TrackBarLoBarrier->value();
    const int r = ProgressBarCurrentVal->value();
    auto showCurrent = [this](const QString& text) {
        LabelCurrentVal->setText(liveKnown_ ? text : live::kUnknownText);
    };
    switch (type) {
    case TypeDisabled:
    case TypeDiscrete: {
        ButtonVoltPerc->setVisible(true);
        // When leaving an analogue type, the button still says K, so it goes back to the volt
        // caption, which means percent readouts.
        if (ButtonVoltPerc->text() == kCalibrate)
            ButtonVoltPerc->setText(QCoreApplication::translate("InputPagePanel", kVolt));
        PanelAnalogue->setVisible(false);
        // The caption names the unit a click switches to: "%" means the readouts are in volts.
        const bool volts = ButtonVoltPerc->text() == kPercent;
        // Example: a raw value of kRawFullScale / 2 shows as "5 В" in volts or "50 %" in percent,
        // with precision 3.
        auto show = [volts](int raw) {
            return volts ? formatGeneral(raw * 10.0 / kRawFullScale, 3) + QCoreApplication::translate("InputPagePanel", " В")
                         : formatGeneral(raw * 100.0 / kRawFullScale, 3) + QStringLiteral(" %");
        };
        LabelHiBarrier->setText(show(H));
        LabelLoBarrier->setText(show(L));
        showCurrent(show(r));
        break;
    }
    case TypeAnalogue:
    case TypeVar03: {
        ButtonVoltPerc->setVisible(true);
        ButtonVoltPerc->setText(kCalibrate);
        PanelAnalogue->setVisible(true);
        // These values come from the edits as they are now. Typing in the edits is not connected
        // to any refresh, so new text shows only at the next refresh, for example after a slider
        // move or a live value.
        const double min = rangeTextValue(MaskEditMinVal->text());
        const double max = rangeTextValue(MaskEditMaxVal->text());
        const QString unit = type == TypeVar03 ? kDegrees : QString();
        LabelHiBarrier->setText(formatGeneral(scaledValue(min, max, H), 4) + unit);
        LabelLoBarrier->setText(formatGeneral(scaledValue(min, max, L), 4) + unit);
        showCurrent(formatGeneral(scaledValue(min, max, r), 4) + unit);
        break;
    }
    // ZAZ02 uses its own fixed temperature conversion, so there is neither a range panel nor a
    // unit button.
    case TypeZaz02:
        ButtonVoltPerc->setVisible(false);
        PanelAnalogue->setVisible(false);
        LabelHiBarrier->setText(formatGeneral(zaz02Temperature(H), 3) + kDegrees);
        LabelLoBarrier->setText(formatGeneral(zaz02Temperature(L), 3) + kDegrees);
        showCurrent(formatGeneral(zaz02Temperature(r), 3) + kDegrees);
        break;
    default:
        break; // no type selected: the readouts stay as they are
    }
}

void InputPagePanel::UpdateLiveColour(bool newValue)
{
    // With no known reading, the stored liveColour_ is left untouched so that it can return once
    // readings resume.
    if (!liveKnown_) {
        // No reading to judge: neither red nor the passive colour would be true.
        QPalette p = LabelCurrentVal->palette();
        p.setColor(QPalette::Window, live::unknownColour());
        LabelCurrentVal->setPalette(p);
        return;
    }
    // A border move calls this with false, so the colour is judged again only after at least one
    // valid live value has been seen; until then the stored colour is painted unchanged.
    if (newValue)
        liveValueSeen_ = true;
    if (liveValueSeen_) {
        switch (liveStateFor(ComboBoxSensActLevel->currentIndex(), ProgressBarCurrentVal->value(),
                             TrackBarLoBarrier->value(), TrackBarHiBarrier->value())) {
        case LiveState::Active:
            liveColour_ = Qt::red;
            break;
        case LiveState::Passive:
            liveColour_ = palette().color(QPalette::Window);
            break;
        // Keep leaves the previous colour, so the label stays red, or stays plain, until
        // liveStateFor reports a definite state.
        case LiveState::Keep:
            break;
        }
    }
    QPalette p = LabelCurrentVal->palette();
    p.setColor(QPalette::Window, liveColour_);
    LabelCurrentVal->setPalette(p);
}

void InputPagePanel::ShowLiveInputValue(int raw, bool valid)
{
    // liveKnown_ is set before refreshReadouts, so showCurrent writes the number instead of the
    // unknown text.
    liveKnown_ = true;
    // An out-of-range reading is pinned to the bar's range; for example -5 becomes 0.
    ProgressBarCurrentVal->setValue(std::clamp(raw, 0, kRawFullScale));
    refreshReadouts();
    // Only a valid reading counts as a seen value for the colour decision.
    UpdateLiveColour(valid);
}

void InputPagePanel::showLiveUnknown()
{
    // liveKnown_ is cleared first, so the text and the colour both take the unknown form.
    liveKnown_ = false;
    ProgressBarCurrentVal->setValue(0);
    LabelCurrentVal->setText(live::kUnknownText);
    UpdateLiveColour(false);
}

bool InputPagePanel::askCalibrationValue(double& desired)
{
    // The dialog is parented to the top-level window, whose font it takes, and exec() blocks until
    // it closes.
    TFormCalibration dialog(window());
    // On Cancel, `desired` is left as the caller set it and no calibration follows.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    desired = dialog.desiredValue();
    return true;
}

// Both ends of the range move by the same amount (desired - current), so the span max - min is
// unchanged. Example: range 0..100, the reading scales to 40 and 42 is wanted, so the range
// becomes 2..102.
void InputPagePanel::applyCalibration(double desired)
{
    const double min = rangeTextValue(MaskEditMinVal->text());
    const double max = rangeTextValue(MaskEditMaxVal->text());
    const double current = scaledValue(min, max, ProgressBarCurrentVal->value());
    setRangeText(MaskEditMinVal, formatGeneral(min + (desired - current), 7));
    setRangeText(MaskEditMaxVal, formatGeneral(max + (desired - current), 7));
}

void InputPagePanel::ButtonVoltPercClick()
{
    const int type = ComboBoxSensType->currentIndex();
    // For analogue types the button is the K button: the range changes only if the dialog is
    // accepted.
    if (type == TypeAnalogue || type == TypeVar03) {
        double desired = 0.0;
        if (askCalibrationValue(desired))
            applyCalibration(desired);
    } else {
        // Otherwise the caption switches between the translated volt caption and "%", and the
        // refresh below redraws the readouts in the other unit.
        ButtonVoltPerc->setText(ButtonVoltPerc->text() == QCoreApplication::translate("InputPagePanel", kVolt) ? kPercent : QCoreApplication::translate("InputPagePanel", kVolt));
    }
    refreshReadouts();
}

} // namespace zel
