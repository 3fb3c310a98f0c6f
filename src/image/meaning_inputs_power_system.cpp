// How the fields of pages 15 to 31, 50 are shown and stored: captions, generated list
// items and the rules of their controls.
//
// Coupled controls (the border pairs of pages 15 and 18-31) run their rule only when
// the user moves one of them on the page: a stored text goes into its own field and
// never moves the partner.

#include "image/field_meaning.h"
#include "image/indication_mode_names.h"
#include "image/range_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace zel {

namespace {

// The fields a rule reads or moves are looked up once, when the table is built:
// the formats run for every record of a configuration.
const FieldDef* fieldNamed(const char* name) { return &requireField(name); }

QString wholeNumberReason(long long min, long long max)
{
    return QStringLiteral("допустимо целое число от %1 до %2").arg(min).arg(max);
}

FieldPresentation captioned(const char* name, const QString& caption)
{
    FieldPresentation p;
    p.name = name;
    p.caption = caption;
    return p;
}

// ---------------------------------------------------------------------------------
// Page 15

// The borders' track bars keep each border in its own range and, when the user moves
// one, the other out of its way. A stored value is shown and stored as it is: only
// the user's move on the page runs the rule between the two.
FieldPresentation boundedBorder(const char* name, const QString& caption, long long min, long long max)
{
    FieldPresentation p = captioned(name, caption);
    p.min = min;
    p.max = max;
    p.format = [=](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const long long v = meaning::storedNumber(image, f, record);
        if (v < min || v > max)
            return std::nullopt;
        return QString::number(v);
    };
    p.store = [=](DeviceImage& image, const FieldDef& f, int record, const QString& text) {
        QString reason;
        const auto v = meaning::parseWholeNumber(text, min, max, &reason);
        if (!v)
            return QStringLiteral("«%1»: %2").arg(caption, reason);
        meaning::storeNumber(image, f, record, *v);
        return QString();
    };
    return p;
}

// Vertical track bars 0..100 hold 100 - percent; the page shows the percentage. The
// first border stays at 90 % or less, the second never above the first (so at 90 %
// or less as well).
constexpr int kDischargeBorderMax = 90;

// Track bars -40..90 degrees; the upper border is held to -30..82, the lower one to
// -32..80, and the lower stays at least 2 degrees below the upper.
constexpr int kUpperMin = -30, kUpperMax = 82;
constexpr int kLowerMin = -32, kLowerMax = 80;

// Reaction levels: item i is 89 - i degrees, "89° C" down to "-39° C".
constexpr int kLevelTop = 89;
constexpr int kLevelCount = 129;

const QStringList& levelItems()
{
    static const QStringList items = [] {
        QStringList l;
        for (int i = 0; i < kLevelCount; ++i)
            l << QString::number(kLevelTop - i) + QStringLiteral("° C");
        return l;
    }();
    return items;
}

FieldPresentation temperatureLevel(const char* name, const QString& caption)
{
    FieldPresentation p = captioned(name, caption);
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const long long index = kLevelTop - meaning::storedNumber(image, f, record);
        if (index < 0 || index >= kLevelCount)
            return std::nullopt;
        return levelItems().at(int(index));
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) {
        const int index = levelItems().indexOf(text.trimmed());
        if (index < 0)
            return QStringLiteral("допустимые значения: от «%1» до «%2»").arg(levelItems().last(), levelItems().first());
        image.setS8(f.recordOffset(record), static_cast<std::int8_t>(kLevelTop - index));
        return QString();
    };
    return p;
}

QStringList indicationItems()
{
    const QStringList& names = defaultIndicationModeNames();
    return {names.value(0), names.value(1), names.value(2), names.value(7)};
}

void appendPowerPage(std::vector<FieldPresentation>& v)
{
    v.push_back(captioned("ComboBoxPowerSignAverTime", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Время усреднения сигнала"))));
    v.push_back(captioned("CheckBoxExtPowerFault", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Формировать сообщение при отключении"))));
    v.push_back(captioned("ComboBoxRecoveryTime", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Формировать сообщения не чаще"))));
    v.push_back(captioned("CheckBoxExtPowerRec", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Формировать сообщение при восстановлении"))));
    // Hidden controls without a text: the group of the condition they belong to.
    v.push_back(captioned("CheckBoxAsFaultSendGPSPos", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Основное питание "))));
    v.push_back(captioned("CheckBoxAsDischargeSendGPSPos", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Батарея "))));
    for (const char* name : {"ComboBoxFltBrdArriveOut", "ComboBoxFltBrdArriveScn"})
        v.push_back(captioned(name, QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "При падении питания"))));
    for (const char* name : {"ComboBoxFltBrdRecoveryOut", "ComboBoxFltBrdRecoveryScn"})
        v.push_back(captioned(name, QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "При восстановлении питания"))));

    v.push_back(boundedBorder("TrackBarDischargeWarn", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Первая граница разряда")), 0, kDischargeBorderMax));
    v.push_back(boundedBorder("TrackBarDischargeAlarm", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вторая граница разряда")), 0, kDischargeBorderMax));
    v.push_back(captioned("CheckBoxBatteryDischargeWarnEventEn",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Формировать сообщение при разряде до первой границы"))));
    v.push_back(captioned("CheckBoxBatteryDischargeAlarmEventEn",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Формировать сообщение при разряде до второй границы"))));
    for (const char* name : {"ComboBoxDischWarnBrdArrOut", "ComboBoxDischWarnBrdArrScn"})
        v.push_back(captioned(name, QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "При разряде до 1-й границы"))));
    for (const char* name : {"ComboBoxDischAlarmBrdArrOut", "ComboBoxDischAlarmBrdArrScn"})
        v.push_back(captioned(name, QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "При разряде до 2-й границы"))));

    FieldPresentation indication = captioned("ComboBoxIndFunction", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Индикация ")));
    indication.items = indicationItems();
    v.push_back(indication);
    v.push_back(captioned("CheckBoxAlarmBlinking", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Показывать прошедшую активность входов вспышками"))));
    v.push_back(captioned("CheckBoxDisableLedsAtCoverClose",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выключить индикаторы In1-In8 при закрытом корпусе"))));
    v.push_back(captioned("CheckBoxShowActiveInsToArmOut",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Показывать активность входов на ArmOut в реж. ОХРАНА"))));

    v.push_back(captioned("CheckBoxTemperatureEvent",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Оповещать о выходе температуры за указанные пределы"))));
    v.push_back(boundedBorder("TrackBarTemperatHiBorder", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Верхняя граница оповещения")), kUpperMin,
                            kUpperMax));
    v.push_back(boundedBorder("TrackBarTemperatLowBorder", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Нижняя граница оповещения")), kLowerMin,
                            kLowerMax));
    v.push_back(temperatureLevel("ComboBoxHiBorderLevel", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "При превышении"))));
    for (const char* name : {"ComboBoxHiBorderOut", "ComboBoxHiBorderScn"})
        v.push_back(captioned(name, QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "При превышении"))));
    v.push_back(temperatureLevel("ComboBoxLoBorderLevel", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "При падении ниже"))));
    for (const char* name : {"ComboBoxLoBorderOut", "ComboBoxLoBorderScn"})
        v.push_back(captioned(name, QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "При падении ниже"))));

    v.push_back(captioned("CheckBoxTamperEnable", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Оповещать о вскрытии корпуса устройства"))));
    v.push_back(captioned("CheckBoxTamperInversion", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Инверсия"))));
    for (const char* name : {"ComboBoxTamperActOutN", "ComboBoxTamperActScnN"})
        v.push_back(captioned(name, QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "При вскрытии устройства"))));
}

// ---------------------------------------------------------------------------------
// Page 16

// The key grid StringGrid1: slot k is row k + 1. An empty slot (code 0) shows no code
// and no name; its modes and profile show what is stored, so that a profile given
// before the key is learnt is neither hidden nor lost.
constexpr int kKeyCodeDigits = 16;
constexpr int kUserNameChars = 16;

quint64 storedKeyCode(const DeviceImage& image, int record)
{
    static const FieldDef* codeField = fieldNamed("StringGrid1KeyCode");
    quint64 code = 0;
    const int offset = codeField->recordOffset(record);
    for (int b = 0; b < 8; ++b)
        code = (code << 8) | image.byte(offset + b);
    return code;
}

bool emptySlot(const DeviceImage& image, int record) { return storedKeyCode(image, record) == 0; }

bool allZero(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

FieldPresentation keyCode()
{
    FieldPresentation p = captioned("StringGrid1KeyCode", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Код ключа TOUCH")));
    // 16 upper-case hexadecimal digits, most significant first; an empty slot shows
    // no code.
    p.format = [](const DeviceImage& image, const FieldDef&, int record) -> std::optional<QString> {
        const quint64 code = storedKeyCode(image, record);
        if (code == 0)
            return QString();
        return QStringLiteral("%1").arg(code, kKeyCodeDigits, 16, QLatin1Char('0')).toUpper();
    };
    // Packing reads 1 to 16 hexadecimal digits, blanks around them ignored; an empty
    // cell is an empty slot.
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) {
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,16}$"));
        const QString t = text.trimmed();
        if (!t.isEmpty() && !hex.match(t).hasMatch())
            return QStringLiteral("допустимо от 1 до 16 шестнадцатеричных цифр (0-9, A-F) или пустое значение");
        const quint64 code = t.isEmpty() ? 0 : t.toULongLong(nullptr, 16);
        const int offset = f.recordOffset(record);
        for (int b = 0; b < 8; ++b)
            image.setByte(offset + b, static_cast<std::uint8_t>(code >> (8 * (7 - b))));
        return QString();
    };
    return p;
}

FieldPresentation keyUserName()
{
    FieldPresentation p = captioned("StringGrid1UserName", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Имя пользователя")));
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        if (emptySlot(image, record)) {
            if (!allZero(meaning::storedBytes(image, f, record)))
                return std::nullopt;
            return QString();
        }
        // The field's last byte is its terminating NUL.
        return image.text(f.recordOffset(record), kUserNameChars);
    };
    return p;
}

// Column " О" (the key may select the armed mode) is bit 0, column " Н" (the
// disarmed mode) bit 1; packing writes the other bits as 0.
const QString kArmLetter = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "О"));
const QString kDisarmLetter = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Н"));
const QString kNone = QStringLiteral("-");

FieldPresentation keyModeFlags()
{
    // No one text names both columns; the first column's header stands for them.
    FieldPresentation p = captioned("StringGrid1ModeFlags", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " О")));
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const long long flags = meaning::storedNumber(image, f, record);
        if (flags > 3)
            return std::nullopt;
        QStringList ticked;
        if (flags & 1)
            ticked << kArmLetter;
        if (flags & 2)
            ticked << kDisarmLetter;
        return ticked.isEmpty() ? kNone : ticked.join(QLatin1Char(' '));
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) {
        static const QRegularExpression separators(QStringLiteral("[\\s,+]+"));
        const QString t = text.trimmed();
        int flags = 0;
        if (t != kNone) {
            for (const QString& part : t.split(separators, Qt::SkipEmptyParts)) {
                // Latin O and H look the same and are taken for them.
                const QString letter = part.toUpper();
                if (letter == kArmLetter || letter == QLatin1String("O"))
                    flags |= 1;
                else if (letter == kDisarmLetter || letter == QLatin1String("H"))
                    flags |= 2;
                else
                    return QStringLiteral("допустимые значения: «-», «О», «Н», «О Н» (отмеченные столбцы « О» и « Н»)");
            }
        }
        meaning::storeNumber(image, f, record, flags);
        return QString();
    };
    return p;
}

FieldPresentation keyProfile()
{
    FieldPresentation p = captioned("StringGrid1Profile", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Проф.")));
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const long long profile = meaning::storedNumber(image, f, record);
        if (profile > 8)
            return std::nullopt;
        return profile == 0 ? kNone : QString::number(profile);
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) {
        QString t = text;
        t.remove(QLatin1Char(' '));
        if (t.isEmpty() || t == kNone) {
            meaning::storeNumber(image, f, record, 0);
            return QString();
        }
        QString reason;
        const auto v = meaning::parseWholeNumber(t, 1, 8, &reason);
        if (!v)
            return QStringLiteral("допустимые значения: «-» или целое число от 1 до 8");
        meaning::storeNumber(image, f, record, *v);
        return QString();
    };
    return p;
}

QString outputRowName(int i)
{
    return i < 2 ? QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Реле %1")).arg(i + 1) : QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выход %1")).arg(i - 1);
}

// Seven reaction lists named <prefix>1..7, each captioned by its row label.
void appendReactionRows(std::vector<FieldPresentation>& v, const char* prefix)
{
    for (int i = 0; i < 7; ++i) {
        // The catalogue's name outlives the presentation.
        const FieldDef& f = requireField((QByteArray(prefix) + QByteArray::number(i + 1)).constData());
        v.push_back(captioned(f.name, outputRowName(i)));
    }
}

void appendArmInPage(std::vector<FieldPresentation>& v)
{
    FieldPresentation delay = captioned("UpDownDelayARM",
                                        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Задержка взвода после поступления активного уровня, С")));
    delay.max = 240;
    v.push_back(delay);
    v.push_back(captioned("ComboBoxArmInMode", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Режим входа "))));
    for (const char* prefix : {"ComboBoxArmToRele", "ComboBoxDisarmToRele", "ComboBoxCDtoRele", "ComboBoxRAtoRele"})
        appendReactionRows(v, prefix);
    // The hidden profile lists lie in the group of their mode change.
    v.push_back(captioned("ComboBoxArmToProfile", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Переход в режим ОХРАНА "))));
    v.push_back(captioned("ComboBoxDisarmToProfile", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Переход в НАБЛЮДЕНИЕ "))));
    v.push_back(captioned("ComboBoxCDtoProfile", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Начат обратный отсчет "))));
    v.push_back(captioned("ComboBoxRAtoProfile", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Переход в режим ЗАЩИТА "))));
    static const char* const kRestr[14] = {
        "CheckBoxRestrArmMode1",  "CheckBoxRestrArmMode2",  "CheckBoxRestrArmMode3",
        "CheckBoxRestrArmMode4",  "CheckBoxRestrArmMode5",  "CheckBoxRestrArmMode6",
        "CheckBoxRestrArmMode7",  "CheckBoxRestrArmMode8",  "CheckBoxRestrArmMode9",
        "CheckBoxRestrArmMode10", "CheckBoxRestrArmMode11", "CheckBoxRestrArmMode12",
        "CheckBoxRestrArmMode13", "CheckBoxRestrArmMode14"};
    for (int n = 1; n <= 14; ++n)
        v.push_back(captioned(kRestr[n - 1], QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вх. %1")).arg(n)));
    v.push_back(keyCode());
    v.push_back(keyUserName());
    v.push_back(keyModeFlags());
    v.push_back(keyProfile());
}

// ---------------------------------------------------------------------------------
// Page 17

void appendInputsGeneralPage(std::vector<FieldPresentation>& v)
{
    v.push_back(captioned("ComboBoxPortPwrSensAllOn", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Порт питания датчиков (10VS) "))));
    v.push_back(captioned("ComboBoxNoScaningTimeAftArm",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Время восстановления опроса входов после подачи питания"))));
    v.push_back(captioned(
        "ComboBoxLoopPwrResetTime",
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Время снятия питания в случае формирования тревоги от любого ассоциированного входа"))));
    v.push_back(captioned(
        "ComboBoxNoScaningTimeAftReset",
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Задержка опроса входов при включении или при выходе из режима пониженного потребления"))));
}

// ---------------------------------------------------------------------------------
// Pages 18 to 31

constexpr int kRawFullScale = 4095;

// Border track bars 0..4095 of the alarm zone; the bars keep the upper border at or
// above the lower one when the user moves one.
// The range edits show their float in the general format with 7 significant digits
// and pack both texts together: equal values are pulled apart.
QString rangeText(const DeviceImage& image, const FieldDef* f, int record)
{
    return inputs::formatGeneral(image.float32(f->recordOffset(record)), 7);
}

bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool ordered(float a, float b) { return a < b || a > b; }

FieldPresentation rangeEdit(const char* name, const QString& caption, bool isMin)
{
    FieldPresentation p = captioned(name, caption);
    const FieldDef* minField = fieldNamed("MaskEditMinVal");
    const FieldDef* maxField = fieldNamed("MaskEditMaxVal");
    p.format = [=](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const QString minText = rangeText(image, minField, record);
        const QString maxText = rangeText(image, maxField, record);
        const float min = inputs::rangeTextValue(minText);
        const float max = inputs::rangeTextValue(maxText);
        if (!ordered(min, max) || !sameFloat(isMin ? min : max, image.float32(f.recordOffset(record))))
            return std::nullopt;
        return isMin ? minText : maxText;
    };
    p.store = [=](DeviceImage& image, const FieldDef&, int record, const QString& text) {
        // What the lenient parse of packing reads in full; other text is refused
        // rather than stored as 0.
        static const QRegularExpression decimal(
            QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\s*$"));
        if (!decimal.match(text).hasMatch())
            return QStringLiteral("допустимо десятичное число, например 1,5 или -20");
        const QString minText = isMin ? text : rangeText(image, minField, record);
        const QString maxText = isMin ? rangeText(image, maxField, record) : text;
        const inputs::ValueRange range = inputs::packValueRange(minText, maxText);
        const int minOffset = minField->recordOffset(record);
        const int maxOffset = maxField->recordOffset(record);
        // The other edit keeps its bits unless the pair had to be pulled apart.
        const bool pulled = !ordered(inputs::rangeTextValue(minText), inputs::rangeTextValue(maxText));
        if (isMin || pulled)
            image.setFloat32(minOffset, range.min);
        if (!isMin || pulled)
            image.setFloat32(maxOffset, range.max);
        return QString();
    };
    return p;
}

void appendInputPages(std::vector<FieldPresentation>& v)
{
    v.push_back(captioned("ComboBoxSensType", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Тип входа"))));
    v.push_back(captioned("ComboBoxSensName", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Название входа"))));
    v.push_back(captioned("ComboBoxSensActSt", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Название активного состояния входа"))));
    v.push_back(captioned("ComboBoxSensPassSt", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Название пассивного состояния входа"))));
    v.push_back(captioned("ComboBoxAverageTime", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Время усреднения входного сгнала"))));
    v.push_back(captioned("ComboBoxSensorPwrSource",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Источник питания датчиков поключенных к этому входу"))));
    v.push_back(captioned("CheckBox24HZone", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Всегда контролировать этот вход (24 часа в сутки)"))));
    v.push_back(captioned("ComboBoxSensActLevel", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Активный входной уровень "))));
    v.push_back(boundedBorder("TrackBarHiBarrier", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Верхняя граница")), 0, kRawFullScale));
    v.push_back(boundedBorder("TrackBarLoBarrier", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Нижняя граница")), 0, kRawFullScale));
    v.push_back(rangeEdit("MaskEditMinVal", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Минимальное значение")), true));
    v.push_back(rangeEdit("MaskEditMaxVal", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Максимальное значение")), false));
    v.push_back(captioned("ComboBoxActiveTriggerNum", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "минимум"))));
    v.push_back(captioned("ComboBoxAlarmDelayTime", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "активизации за время"))));
    v.push_back(captioned("ComboBoxAlarmTry", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "В одной охранной сессии формировать тревожные события"))));
    v.push_back(captioned("CheckBoxNotArmingAsActive",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Не переходить в режим Охрана при активном состоянии входа"))));
    v.push_back(captioned("ComboBoxReleToAlarm", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Все реле/выходы управляются"))));
    v.push_back(captioned(
        "ComboBoxDelayTime",
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Задержка формирования тревожного события и управления реле при активизации входа"))));
    v.push_back(captioned(
        "UpDownRecoveryTime",
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Время восстановления опроса входа  после возникновения тревожного события, Мин"))));
    v.push_back(captioned("ComboBoxListenNum", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Установить голосовое соединение для связи через "
                                                              "внешнее переговорное устройство, по номеру "))));
    appendReactionRows(v, "ComboBoxActRele");
    appendReactionRows(v, "ComboBoxPassRele");
    // Hidden controls: the group of their state change, and the check box's own text.
    v.push_back(captioned("ComboBoxActArmDisMode", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " При переходе в акт. сост. "))));
    v.push_back(captioned("ComboBoxPassArmDisMode", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " При переходе в пасс. сост. "))));
    v.push_back(captioned("CheckBoxActiveToGPS", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Отправить GPS информацию"))));
}

// ---------------------------------------------------------------------------------
// Page 50

void appendSystemPage(std::vector<FieldPresentation>& v)
{
    // The edit reads a whole number leniently: above 131071 it stores 131071, a
    // negative number its low 17 bits.
    FieldPresentation cal = captioned("EditCALVAL", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Калибровочное значение хода часов ")));
    cal.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) {
        bool ok = false;
        const long long v = text.trimmed().toLongLong(&ok);
        const std::uint32_t all = (1u << f.bitCount) - 1;
        if (!ok)
            return wholeNumberReason(0, all);
        meaning::storeNumber(image, f, record, v > static_cast<long long>(all) ? all : static_cast<std::uint32_t>(v) & all);
        return QString();
    };
    v.push_back(cal);
    v.push_back(captioned("ComboBoxCALDIR", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Калибровочное значение хода часов "))));
    v.push_back(captioned("ComboBoxBatteryType", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Тип резервной батареи "))));
    v.push_back(captioned("CheckBoxFWUpdateEnable",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Разрешено входить в режим обновления микропрограммы GSM модуля"))));
    v.push_back(captioned("CheckBoxCRCCheckDisable", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Не проверять CRC при считывании ключей TouchMemory"))));
}

} // namespace

std::vector<FieldPresentation> inputPowerSystemPresentations()
{
    std::vector<FieldPresentation> v;
    appendPowerPage(v);
    appendArmInPage(v);
    appendInputsGeneralPage(v);
    appendInputPages(v);
    appendSystemPage(v);
    return v;
}

} // namespace zel
