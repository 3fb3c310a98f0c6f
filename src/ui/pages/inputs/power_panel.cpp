/*
 * Builds and drives the page for mains power, battery, tamper switch, indication and board
 * temperature. The constructor lays out fixed controls, connects the slider and level-list
 * handlers, and starts in the live-unknown state. setUpOnce fills the averaging and interval
 * lists, and prepare fills the level and indication lists. unpackControls and packControls move
 * each setting between the DeviceImage and its control, turning slider positions and level indexes
 * into stored numbers and back. The change handlers keep the battery and temperature borders in
 * order unless unpacking() is true; the show methods paint live readings.
 */
#include "ui/pages/inputs/power_panel.h"

#include "ui/interface_texts.h"
#include "ui/pages/inputs/input_values.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/live_unknown.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace zel {

using namespace inputs;

namespace {

// Example: a stored 20 % becomes position 80, and position 80 packs back to 20 %.
constexpr int kDischargeMax = 100;  // vertical track bars: value = Max - position
constexpr int kFirstBorderMinPos = 10; // the first border stays at 90 % or less
// Used both ways: to build item texts and to turn a stored temperature into an index and back.
constexpr int kLevelTop = 89;       // level item i means 89 - i degrees
// 129 items run from 89 down to 89 - 128 = -39 degrees.
constexpr int kLevelCount = 129;
// The reading comes in tenths of a volt, so the bar is full at 16.5 V; higher readings still show
// in full in the label.
constexpr int kMainPowerBarMax = 165;

QString degrees(double v) { return formatGeneral(v, 3) + QStringLiteral("° C"); }

// Marked for extraction only. The caption is translated in the "PowerPanel" context each time it
// is shown, by the constructor, showBoardTemperature and showLiveUnknown.
const char* const kTemperatureCaption = QT_TRANSLATE_NOOP("PowerPanel", "Текущее значение");

} // namespace

// Two columns: the left one at x 4 holds mains, battery and tamper; the right one at x 356 holds
// indication and temperature. Both are 348 wide.
PowerPanel::PowerPanel(QWidget* parent) : SectionPanel("Panel3", "Label23", parent)
{
    const int lx = 4, rx = 356, cw = 348;

    QGroupBox* mains = kit::group(this, "GroupBox9", QCoreApplication::translate("PowerPanel", " Основное питание "), QRect(lx, 30, cw, 204));
    kit::label(mains, "Label2", QCoreApplication::translate("PowerPanel", "Время усреднения сигнала"), QRect(8, 18, 236, 20));
    // Created empty; setUpOnce fills both time lists.
    ComboBoxPowerSignAverTime = kit::list(mains, "ComboBoxPowerSignAverTime", {}, QRect(250, 16, 90, 22), kit::kRows16);
    kit::label(mains, "Label3", QCoreApplication::translate("PowerPanel", "Формировать сообщения не чаще"), QRect(8, 42, 236, 20));
    ComboBoxRecoveryTime = kit::list(mains, "ComboBoxRecoveryTime", {}, QRect(250, 40, 90, 22), kit::kRows16);
    CheckBoxExtPowerFault = kit::check(mains, "CheckBoxExtPowerFault",
                                       QCoreApplication::translate("PowerPanel", "Формировать сообщение при отключении"), QRect(8, 66, 332, 18));
    CheckBoxExtPowerRec = kit::check(mains, "CheckBoxExtPowerRec",
                                     QCoreApplication::translate("PowerPanel", "Формировать сообщение при восстановлении"), QRect(8, 86, 332, 18));
    kit::label(mains, "LabelPowerFault", QCoreApplication::translate("PowerPanel", "При падении питания"), QRect(8, 110, 156, 20));
    ComboBoxFltBrdArriveOut =
        kit::catalogueList(mains, "ComboBoxFltBrdArriveOut", QRect(166, 108, 73, 22), kit::kRows16);
    ComboBoxFltBrdArriveScn =
        kit::catalogueList(mains, "ComboBoxFltBrdArriveScn", QRect(242, 108, 98, 22), kit::kRows16);
    kit::label(mains, "LabelPowerRecovery", QCoreApplication::translate("PowerPanel", "При восстановлении питания"), QRect(8, 134, 156, 20));
    ComboBoxFltBrdRecoveryOut =
        kit::catalogueList(mains, "ComboBoxFltBrdRecoveryOut", QRect(166, 132, 73, 22), kit::kRows16);
    ComboBoxFltBrdRecoveryScn =
        kit::catalogueList(mains, "ComboBoxFltBrdRecoveryScn", QRect(242, 132, 98, 22), kit::kRows16);
    QGroupBox* mainsNow = kit::group(mains, "GroupBox21", QCoreApplication::translate("PowerPanel", " Текущее значение "), QRect(8, 158, 332, 40));
    ProgressBarMainPower =
        kit::bar(mainsNow, "ProgressBarMainPower", 0, kMainPowerBarMax, QRect(8, 18, 240, 14), Qt::Horizontal);
    LabelMainPower = kit::label(mainsNow, "LabelMainPower", QString(), QRect(254, 15, 70, 20));

    QGroupBox* battery = kit::group(this, "GroupBox1", QCoreApplication::translate("PowerPanel", " Батарея "), QRect(lx, 238, cw, 182));
    TrackBarDischargeWarn =
        kit::slider(battery, "TrackBarDischargeWarn", Qt::Vertical, 0, kDischargeMax, QRect(8, 18, 28, 100));
    TrackBarDischargeWarn->setToolTip(QCoreApplication::translate("PowerPanel", "Первая граница разряда"));
    TrackBarDischargeAlarm =
        kit::slider(battery, "TrackBarDischargeAlarm", Qt::Vertical, 0, kDischargeMax, QRect(40, 18, 28, 100));
    TrackBarDischargeAlarm->setToolTip(QCoreApplication::translate("PowerPanel", "Вторая граница разряда"));
    // Position 0 means 100 %, so it is drawn at the top, as a full battery.
    for (QSlider* s : {TrackBarDischargeWarn, TrackBarDischargeAlarm})
        s->setInvertedAppearance(true); // position 0 (100 %) at the top
    // Label4 and Label14 show the percent of the first and second border sliders. Their handlers
    // set these labels.
    Label4 = kit::label(battery, "Label4", QString(), QRect(6, 120, 32, 18));
    Label14 = kit::label(battery, "Label14", QString(), QRect(38, 120, 32, 18));
    ProgressBarBatCharge = kit::bar(battery, "ProgressBarBatCharge", 0, 100, QRect(76, 18, 16, 100), Qt::Vertical);
    // Label17 shows the live battery charge; showBatteryCharge and showLiveUnknown set it.
    Label17 = kit::label(battery, "Label17", QStringLiteral("0%"), QRect(72, 120, 32, 18));
    kit::label(battery, "LabelDischargeWarn", QCoreApplication::translate("PowerPanel", "При разряде до 1-й границы"), QRect(108, 16, 232, 18));
    ComboBoxDischWarnBrdArrOut =
        kit::catalogueList(battery, "ComboBoxDischWarnBrdArrOut", QRect(108, 34, 76, 22), kit::kRows16);
    ComboBoxDischWarnBrdArrScn =
        kit::catalogueList(battery, "ComboBoxDischWarnBrdArrScn", QRect(188, 34, 152, 22), kit::kRows16);
    kit::label(battery, "LabelDischargeAlarm", QCoreApplication::translate("PowerPanel", "При разряде до 2-й границы"), QRect(108, 60, 232, 18));
    ComboBoxDischAlarmBrdArrOut =
        kit::catalogueList(battery, "ComboBoxDischAlarmBrdArrOut", QRect(108, 78, 76, 22), kit::kRows16);
    ComboBoxDischAlarmBrdArrScn =
        kit::catalogueList(battery, "ComboBoxDischAlarmBrdArrScn", QRect(188, 78, 152, 22), kit::kRows16);
    LabelBatMsg = kit::wrappedLabel(battery, "LabelBatMsg", QString(), QRect(108, 104, 232, 32));
    CheckBoxBatteryDischargeWarnEventEn =
        kit::check(battery, "CheckBoxBatteryDischargeWarnEventEn",
                   QCoreApplication::translate("PowerPanel", "Формировать сообщение при разряде до первой границы"), QRect(8, 140, 332, 18));
    CheckBoxBatteryDischargeAlarmEventEn =
        kit::check(battery, "CheckBoxBatteryDischargeAlarmEventEn",
                   QCoreApplication::translate("PowerPanel", "Формировать сообщение при разряде до второй границы"), QRect(8, 160, 332, 18));

    QGroupBox* tamper =
        kit::group(this, "GroupBox42", QCoreApplication::translate("PowerPanel", " Датчик вскрытия корпуса "), QRect(lx, 424, cw, 62));
    CheckBoxTamperEnable = kit::check(tamper, "CheckBoxTamperEnable",
                                      QCoreApplication::translate("PowerPanel", "Оповещать о вскрытии корпуса устройства"), QRect(8, 16, 254, 18));
    CheckBoxTamperInversion =
        kit::check(tamper, "CheckBoxTamperInversion", QCoreApplication::translate("PowerPanel", "Инверсия"), QRect(264, 16, 76, 18));
    // Hidden at construction; prepare makes it visible.
    CheckBoxTamperInversion->setVisible(false);
    kit::label(tamper, "Label157", QCoreApplication::translate("PowerPanel", "При вскрытии устройства"), QRect(8, 38, 156, 20));
    ComboBoxTamperActOutN = kit::catalogueList(tamper, "ComboBoxTamperActOutN", QRect(166, 36, 73, 22), kit::kRows16);
    ComboBoxTamperActScnN = kit::catalogueList(tamper, "ComboBoxTamperActScnN", QRect(242, 36, 98, 22), kit::kRows16);

    QGroupBox* indication = kit::group(this, "GroupBox23", QCoreApplication::translate("PowerPanel", " Индикация "), QRect(rx, 30, cw, 108));
    // Empty until prepare fills it with four indication mode names.
    ComboBoxIndFunction = kit::list(indication, "ComboBoxIndFunction", {}, QRect(8, 16, 332, 22), kit::kRows16);
    CheckBoxAlarmBlinking =
        kit::check(indication, "CheckBoxAlarmBlinking",
                   QCoreApplication::translate("PowerPanel", "Показывать прошедшую активность входов вспышками"), QRect(8, 42, 332, 18));
    CheckBoxDisableLedsAtCoverClose =
        kit::check(indication, "CheckBoxDisableLedsAtCoverClose",
                   QCoreApplication::translate("PowerPanel", "Выключить индикаторы In1-In8 при закрытом корпусе"), QRect(8, 62, 332, 18));
    CheckBoxShowActiveInsToArmOut =
        kit::check(indication, "CheckBoxShowActiveInsToArmOut",
                   QCoreApplication::translate("PowerPanel", "Показывать активность входов на ArmOut в реж. ОХРАНА"), QRect(8, 82, 332, 18));

    QGroupBox* temperature =
        kit::group(this, "GroupBox29", QCoreApplication::translate("PowerPanel", " Температура системной платы "), QRect(rx, 142, cw, 216));
    CheckBoxTemperatureEvent =
        kit::check(temperature, "CheckBoxTemperatureEvent",
                   QCoreApplication::translate("PowerPanel", "Оповещать о выходе температуры за указанные пределы"), QRect(8, 16, 332, 18));
    kit::label(temperature, "Label133", QCoreApplication::translate("PowerPanel", "Верхняя граница оповещения"), QRect(8, 40, 162, 20));
    // The slider covers -40..90 like the temperature bar. The handlers narrow it to -30..82 for
    // the upper border and -32..80 for the lower one.
    TrackBarTemperatHiBorder =
        kit::slider(temperature, "TrackBarTemperatHiBorder", Qt::Horizontal, -40, 90, QRect(172, 38, 108, 22));
    LabelHiBorder = kit::label(temperature, "LabelHiBorder", QString(), QRect(284, 40, 56, 20));
    LabelTemperature = kit::wrappedLabel(temperature, "LabelTemperature", QCoreApplication::translate("PowerPanel", kTemperatureCaption), QRect(8, 64, 150, 30));
    ProgressBarModemTemperature =
        kit::bar(temperature, "ProgressBarModemTemperature", -40, 90, QRect(176, 70, 100, 14), Qt::Horizontal);
    LabelTempCurVal = kit::label(temperature, "LabelTempCurVal", QString(), QRect(284, 67, 56, 20));
    kit::label(temperature, "Label132", QCoreApplication::translate("PowerPanel", "Нижняя граница оповещения"), QRect(8, 98, 162, 20));
    TrackBarTemperatLowBorder =
        kit::slider(temperature, "TrackBarTemperatLowBorder", Qt::Horizontal, -40, 90, QRect(172, 96, 108, 22));
    LabelLowBorder = kit::label(temperature, "LabelLowBorder", QString(), QRect(284, 98, 56, 20));
    kit::label(temperature, "Label134", QCoreApplication::translate("PowerPanel", "При превышении"), QRect(8, 124, 150, 18));
    // Both level lists stay empty until prepare fills them. Until then, unpackControls has no item
    // to select.
    ComboBoxHiBorderLevel = kit::list(temperature, "ComboBoxHiBorderLevel", {}, QRect(8, 142, 70, 22), kit::kRows16);
    ComboBoxHiBorderOut = kit::catalogueList(temperature, "ComboBoxHiBorderOut", QRect(82, 142, 80, 22), kit::kRows16);
    ComboBoxHiBorderScn =
        kit::catalogueList(temperature, "ComboBoxHiBorderScn", QRect(166, 142, 174, 22), kit::kRows16);
    kit::label(temperature, "Label135", QCoreApplication::translate("PowerPanel", "При падении ниже"), QRect(8, 168, 150, 18));
    ComboBoxLoBorderLevel = kit::list(temperature, "ComboBoxLoBorderLevel", {}, QRect(8, 186, 70, 22), kit::kRows16);
    ComboBoxLoBorderOut = kit::catalogueList(temperature, "ComboBoxLoBorderOut", QRect(82, 186, 80, 22), kit::kRows16);
    ComboBoxLoBorderScn =
        kit::catalogueList(temperature, "ComboBoxLoBorderScn", QRect(166, 186, 174, 22), kit::kRows16);

    // Position reports with power and battery events are not offered by this configurator.
    CheckBoxAsFaultSendGPSPos = kit::check(this, "CheckBoxAsFaultSendGPSPos", QString(), QRect(0, 0, 10, 10));
    CheckBoxAsDischargeSendGPSPos = kit::check(this, "CheckBoxAsDischargeSendGPSPos", QString(), QRect(0, 0, 10, 10));
    // Hidden, yet unpackControls and packControls still pass their flags through, so whatever is
    // stored is written back as read.
    CheckBoxAsFaultSendGPSPos->setVisible(false);
    CheckBoxAsDischargeSendGPSPos->setVisible(false);

    // valueChanged fires for programmatic setValue too. A handler that moves another slider
    // therefore runs that slider's handler, and this is how the border rules chain.
    connect(TrackBarDischargeWarn, &QSlider::valueChanged, this, [this] { TrackBarDischargeWarnChange(); });
    connect(TrackBarDischargeAlarm, &QSlider::valueChanged, this, [this] { TrackBarDischargeAlarmChange(); });
    connect(TrackBarTemperatHiBorder, &QSlider::valueChanged, this, [this] { TrackBarTemperatHiBorderChange(); });
    connect(TrackBarTemperatLowBorder, &QSlider::valueChanged, this, [this] { TrackBarTemperatLowBorderChange(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so unpacking a level never
    // runs these rules.
    connect(ComboBoxHiBorderLevel, &QComboBox::activated, this, [this] { ComboBoxHiBorderLevelChange(); });
    connect(ComboBoxLoBorderLevel, &QComboBox::activated, this, [this] { ComboBoxLoBorderLevelChange(); });

    // No controller has answered yet.
    showLiveUnknown();
}

void PowerPanel::setUpOnce()
{
    // Averaging 2^(i+1) seconds, message interval 2^(i+1) minutes.
    QStringList seconds, minutes;
    for (int i = 0; i < 8; ++i) {
        // 2 << i doubles from 2: item 0 is "2 Sec.", item 7 is "256 Sec.".
        seconds << QString::number(2 << i) + QStringLiteral(" Sec.");
        minutes << QString::number(2 << i) + QStringLiteral(" Min.");
    }
    kit::refillList(ComboBoxPowerSignAverTime, seconds);
    kit::refillList(ComboBoxRecoveryTime, minutes);
}

void PowerPanel::fillLevelList(QComboBox* list)
{
    QStringList levels;
    // Item 0 reads "89° C" and item 128 reads "-39° C". Lower indexes are warmer.
    for (int i = 0; i < kLevelCount; ++i)
        levels << QString::number(kLevelTop - i) + QStringLiteral("° C");
    kit::refillList(list, levels);
}

// The page number is not used.
void PowerPanel::prepare(int page)
{
    Q_UNUSED(page);
    fillLevelList(ComboBoxHiBorderLevel);
    fillLevelList(ComboBoxLoBorderLevel);
    {
        // When texts_ is set, the local stays empty; it exists only so that names can bind to
        // either source in one expression. The local lives until the end of the block.
        const InterfaceTexts defaults = texts_ ? InterfaceTexts() : InterfaceTexts::defaults();
        const QStringList& names = texts_ ? texts_->IndicationModeNames : defaults.IndicationModeNames;
        QStringList modes;
        // Mode names 0, 1, 2 and 7 become items 0 to 3. A name missing from a short list becomes
        // an empty item, so the list always has four items.
        for (int entry : {0, 1, 2, 7})
            modes << (entry < names.size() ? names.at(entry) : QString());
        kit::refillList(ComboBoxIndFunction, modes);
    }
    CheckBoxTamperInversion->setVisible(true);
}

void PowerPanel::unpackControls(const DeviceImage& image, int page)
{
    Q_UNUSED(page);
    // Reads a field's raw stored number by the field's name.
    auto value = [&](const char* name) { return kit::readField(image, kit::field(name)); };
    // The temperature is stored as a signed byte in degrees, and the item index is 89 minus it.
    // Example: a stored 25 selects index 64, "25° C"; a stored -40 gives index 129, past the last
    // item.
    auto level = [&](QComboBox* c, const char* name) {
        // A level outside -39..89 has no item and shows no selection.
        kit::showListIndex(c, kLevelTop - image.s8(kit::field(name).offset));
    };

    kit::unpackList(image, ComboBoxPowerSignAverTime);
    kit::unpackFlag(image, CheckBoxExtPowerFault);
    kit::unpackList(image, ComboBoxRecoveryTime);
    kit::unpackFlag(image, CheckBoxExtPowerRec);
    kit::unpackFlag(image, CheckBoxAsFaultSendGPSPos);
    kit::unpackList(image, ComboBoxFltBrdArriveOut);
    kit::unpackList(image, ComboBoxFltBrdArriveScn);
    kit::unpackList(image, ComboBoxFltBrdRecoveryOut);
    kit::unpackList(image, ComboBoxFltBrdRecoveryScn);

    // The borders show what is stored; their rules run when the user moves one. The
    // change handlers run once more for the labels, also when a position did not change.
    TrackBarDischargeWarn->setValue(kDischargeMax - static_cast<int>(value("TrackBarDischargeWarn")));
    // While unpacking() is true, the handler sets only its label and returns before any rule.
    TrackBarDischargeWarnChange();
    TrackBarDischargeAlarm->setValue(kDischargeMax - static_cast<int>(value("TrackBarDischargeAlarm")));
    TrackBarDischargeAlarmChange();
    kit::unpackFlag(image, CheckBoxBatteryDischargeAlarmEventEn);
    kit::unpackFlag(image, CheckBoxBatteryDischargeWarnEventEn);
    kit::unpackFlag(image, CheckBoxAsDischargeSendGPSPos);
    kit::unpackList(image, ComboBoxDischAlarmBrdArrOut);
    kit::unpackList(image, ComboBoxDischAlarmBrdArrScn);
    kit::unpackList(image, ComboBoxDischWarnBrdArrOut);
    kit::unpackList(image, ComboBoxDischWarnBrdArrScn);

    kit::unpackList(image, ComboBoxIndFunction);
    kit::unpackFlag(image, CheckBoxAlarmBlinking);
    kit::unpackFlag(image, CheckBoxDisableLedsAtCoverClose);
    kit::unpackFlag(image, CheckBoxShowActiveInsToArmOut);

    kit::unpackFlag(image, CheckBoxTemperatureEvent);
    // Shown as stored; the rule keeping them 2 degrees apart runs when the user moves one.
    TrackBarTemperatLowBorder->setValue(image.s8(kit::field("TrackBarTemperatLowBorder").offset));
    TrackBarTemperatLowBorderChange();
    TrackBarTemperatHiBorder->setValue(image.s8(kit::field("TrackBarTemperatHiBorder").offset));
    TrackBarTemperatHiBorderChange();
    level(ComboBoxLoBorderLevel, "ComboBoxLoBorderLevel");
    kit::unpackList(image, ComboBoxLoBorderOut);
    kit::unpackList(image, ComboBoxLoBorderScn);
    level(ComboBoxHiBorderLevel, "ComboBoxHiBorderLevel");
    kit::unpackList(image, ComboBoxHiBorderOut);
    kit::unpackList(image, ComboBoxHiBorderScn);

    kit::unpackFlag(image, CheckBoxTamperEnable);
    kit::unpackFlag(image, CheckBoxTamperInversion);
    kit::unpackList(image, ComboBoxTamperActOutN);
    kit::unpackList(image, ComboBoxTamperActScnN);
}

void PowerPanel::packControls(DeviceImage& image, int page)
{
    Q_UNUSED(page);
    // Writes a raw number into a named field.
    auto put = [&](const char* name, std::uint32_t v) { kit::writeField(image, kit::field(name), v); };
    auto level = [&](const char* name, const QComboBox* c) {
        // Inverse of the unpack mapping: index 64 stores 25. With no selection, currentIndex is -1
        // and 90 is stored.
        image.setS8(kit::field(name).offset, static_cast<std::int8_t>(kLevelTop - c->currentIndex()));
    };

    kit::packList(image, ComboBoxPowerSignAverTime);
    kit::packFlag(image, CheckBoxExtPowerFault);
    kit::packList(image, ComboBoxRecoveryTime);
    kit::packFlag(image, CheckBoxExtPowerRec);
    kit::packFlag(image, CheckBoxAsFaultSendGPSPos);
    kit::packList(image, ComboBoxFltBrdArriveOut);
    kit::packList(image, ComboBoxFltBrdArriveScn);
    kit::packList(image, ComboBoxFltBrdRecoveryOut);
    kit::packList(image, ComboBoxFltBrdRecoveryScn);

    // Positions go back to percent: position 80 stores 20.
    put("TrackBarDischargeAlarm", static_cast<std::uint32_t>(kDischargeMax - TrackBarDischargeAlarm->value()));
    kit::packFlag(image, CheckBoxBatteryDischargeAlarmEventEn);
    put("TrackBarDischargeWarn", static_cast<std::uint32_t>(kDischargeMax - TrackBarDischargeWarn->value()));
    kit::packFlag(image, CheckBoxBatteryDischargeWarnEventEn);
    kit::packFlag(image, CheckBoxAsDischargeSendGPSPos);
    kit::packList(image, ComboBoxDischAlarmBrdArrOut);
    kit::packList(image, ComboBoxDischAlarmBrdArrScn);
    kit::packList(image, ComboBoxDischWarnBrdArrOut);
    kit::packList(image, ComboBoxDischWarnBrdArrScn);

    kit::packList(image, ComboBoxIndFunction);
    kit::packFlag(image, CheckBoxAlarmBlinking);
    kit::packFlag(image, CheckBoxDisableLedsAtCoverClose);
    kit::packFlag(image, CheckBoxShowActiveInsToArmOut);

    kit::packFlag(image, CheckBoxTemperatureEvent);
    // The slider range -40..90 fits a signed byte, so the cast keeps the value.
    image.setS8(kit::field("TrackBarTemperatLowBorder").offset,
                static_cast<std::int8_t>(TrackBarTemperatLowBorder->value()));
    image.setS8(kit::field("TrackBarTemperatHiBorder").offset,
                static_cast<std::int8_t>(TrackBarTemperatHiBorder->value()));
    level("ComboBoxLoBorderLevel", ComboBoxLoBorderLevel);
    kit::packList(image, ComboBoxLoBorderOut);
    kit::packList(image, ComboBoxLoBorderScn);
    level("ComboBoxHiBorderLevel", ComboBoxHiBorderLevel);
    kit::packList(image, ComboBoxHiBorderOut);
    kit::packList(image, ComboBoxHiBorderScn);

    kit::packFlag(image, CheckBoxTamperEnable);
    kit::packFlag(image, CheckBoxTamperInversion);
    kit::packList(image, ComboBoxTamperActOutN);
    kit::packList(image, ComboBoxTamperActScnN);
}

// The label is set before the unpacking check, so it is current even when no rule runs.
void PowerPanel::TrackBarDischargeWarnChange()
{
    const int pos = TrackBarDischargeWarn->value();
    Label4->setText(QString::number(kDischargeMax - pos) + QStringLiteral("%"));
    if (unpacking())
        return;
    // A position below 10 means more than 90 %. Snapping to 10 re-enters this handler, and the
    // return keeps the stale position from being used below.
    if (pos < kFirstBorderMinPos) {
        TrackBarDischargeWarn->setValue(kFirstBorderMinPos); // runs this rule again
        return;
    }
    // The second border may not sit above the first. Example: the first moves to position 50 (50
    // %) while the second is at 40 (60 %), so the second follows to 50.
    if (TrackBarDischargeAlarm->value() < pos)
        TrackBarDischargeAlarm->setValue(pos);
}

void PowerPanel::TrackBarDischargeAlarmChange()
{
    const int pos = TrackBarDischargeAlarm->value();
    Label14->setText(QString::number(kDischargeMax - pos) + QStringLiteral("%"));
    // Example: the second border is dragged to position 5 while the first is at 30. The first is
    // set to 5, its rule raises it to 10, and that pushes the second back to 10. That last move
    // finds both at 10 and stops.
    if (!unpacking() && pos < TrackBarDischargeWarn->value())
        TrackBarDischargeWarn->setValue(pos); // the first border's rule applies in turn
}

void PowerPanel::TrackBarTemperatHiBorderChange()
{
    const int upper = TrackBarTemperatHiBorder->value();
    LabelHiBorder->setText(degrees(upper));
    if (unpacking())
        return;
    // -30..82 keeps room for the lower border, which needs its own range -32..80 and must stay 2
    // degrees below. The snap re-enters this handler with the bounded value.
    const int limited = std::clamp(upper, -30, 82);
    if (limited != upper) {
        TrackBarTemperatHiBorder->setValue(limited);
        return;
    }
    // Example: upper moved to 20 while lower is 19. Lower becomes 18, and lower's own rule then
    // asks for upper 20, which is unchanged and emits nothing.
    if (TrackBarTemperatLowBorder->value() >= upper - 2)
        TrackBarTemperatLowBorder->setValue(upper - 2);
    LabelHiBorder->setText(degrees(upper));
}

void PowerPanel::TrackBarTemperatLowBorderChange()
{
    const int lower = TrackBarTemperatLowBorder->value();
    LabelLowBorder->setText(degrees(lower));
    if (unpacking())
        return;
    // -32..80 is 2 below each end of the upper border's range, so pushing the upper border up by 2
    // never leaves its range.
    const int limited = std::clamp(lower, -32, 80);
    if (limited != lower) {
        TrackBarTemperatLowBorder->setValue(limited);
        return;
    }
    // Example: lower moved to 30 while upper is 31, so upper becomes 32. Upper's rule then finds
    // lower 30 below 30 + 2 and stops.
    if (lower + 2 >= TrackBarTemperatHiBorder->value())
        TrackBarTemperatHiBorder->setValue(lower + 2);
    LabelLowBorder->setText(degrees(lower));
}

// Higher indexes are colder. A low-border index below the high-border index means the low border
// is warmer, so it is brought to the same item. Example: high at index 20 (69°) and low at index
// 10 (79°), so low becomes index 20.
void PowerPanel::ComboBoxHiBorderLevelChange()
{
    if (ComboBoxLoBorderLevel->currentIndex() < ComboBoxHiBorderLevel->currentIndex()) {
        // The other list's signals are blocked while it is set, so nothing connected to it reacts
        // to this adjustment.
        const QSignalBlocker block(ComboBoxLoBorderLevel);
        ComboBoxLoBorderLevel->setCurrentIndex(ComboBoxHiBorderLevel->currentIndex());
    }
}

// Same rule from the other side: the high border is brought down to the low border's item when the
// low one is chosen warmer.
void PowerPanel::ComboBoxLoBorderLevelChange()
{
    if (ComboBoxLoBorderLevel->currentIndex() < ComboBoxHiBorderLevel->currentIndex()) {
        const QSignalBlocker block(ComboBoxHiBorderLevel);
        ComboBoxHiBorderLevel->setCurrentIndex(ComboBoxLoBorderLevel->currentIndex());
    }
}

// charge 0..100 is a percent, 254 shows the battery-test message, and any other value is shown as
// no battery connected, with 0 %.
void PowerPanel::showBatteryCharge(int charge)
{
    if (charge >= 0 && charge <= 100) {
        Label17->setText(QString::number(charge) + QStringLiteral("%"));
        ProgressBarBatCharge->setValue(charge);
        LabelBatMsg->setText(QCoreApplication::translate("PowerPanel", "\nАккумулятор подключен"));
    } else if (charge == 254) {
        Label17->setText(QStringLiteral("0%"));
        ProgressBarBatCharge->setValue(0);
        LabelBatMsg->setText(QCoreApplication::translate("PowerPanel", "Тестирование АКБ,\nподождите (не более 1 мин.)"));
    } else {
        Label17->setText(QStringLiteral("0%"));
        ProgressBarBatCharge->setValue(0);
        LabelBatMsg->setText(QCoreApplication::translate("PowerPanel", "\nАккумулятор не подключен"));
    }
}

void PowerPanel::showMainSupply(int tenthsOfVolt)
{
    // Readings below 5 tenths are shown as 0.0 V, and the bar stays empty for them.
    const int v = tenthsOfVolt < 5 ? 0 : tenthsOfVolt;
    // Formatting is fixed to one decimal with a point, and the point is then swapped for the
    // user's decimal separator. Example: 123 gives "12.3", shown as "12,3" where the comma is the
    // separator.
    QString text = QLocale::c().toString(v * 0.1, 'f', 1);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    LabelMainPower->setText(text + QCoreApplication::translate("PowerPanel", " В"));
    ProgressBarMainPower->setValue(std::min(v, kMainPowerBarMax));
}

// When the temperature is not available, the bar is hidden and the value cleared. The caption then
// states that no temperature is available.
void PowerPanel::showBoardTemperature(bool available, int celsius)
{
    if (available) {
        LabelTemperature->setText(QCoreApplication::translate("PowerPanel", kTemperatureCaption));
        // Only the bar is bounded to -40..90; the label shows the reported degrees as they are.
        ProgressBarModemTemperature->setValue(std::clamp(celsius, -40, 90));
        ProgressBarModemTemperature->setVisible(true);
        LabelTempCurVal->setText(QString::number(celsius) + QStringLiteral("° C"));
    } else {
        LabelTemperature->setText(QCoreApplication::translate("PowerPanel", "Текущее значение температуры не доступно"));
        ProgressBarModemTemperature->setVisible(false);
        LabelTempCurVal->clear();
    }
}

// Called from the constructor and whenever no live reading is known. The labels show the unknown
// text, and each bar drops to its minimum; for the temperature bar that is -40.
void PowerPanel::showLiveUnknown()
{
    Label17->setText(live::kUnknownText);
    // The battery message is cleared rather than claiming a connected or missing battery.
    ProgressBarBatCharge->setValue(ProgressBarBatCharge->minimum());
    LabelBatMsg->clear();
    LabelMainPower->setText(live::kUnknownText);
    ProgressBarMainPower->setValue(ProgressBarMainPower->minimum());
    // Unknown is not "not available": that one the controller itself reports.
    LabelTemperature->setText(QCoreApplication::translate("PowerPanel", kTemperatureCaption));
    ProgressBarModemTemperature->setValue(ProgressBarModemTemperature->minimum());
    ProgressBarModemTemperature->setVisible(true);
    LabelTempCurVal->setText(live::kUnknownText);
}

} // namespace zel
