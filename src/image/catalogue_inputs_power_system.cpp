// Fields of the input pages (16 to 31), the power/temperature page (15) and the
// system parameters page (50).
#include "image/field_catalogue.h"

namespace zel {

namespace {

// Input record n (1..16) begins at 360 + 92 * (n - 1), so the sixteen records cover bytes
// 360..1831 and record 16 starts at 1740.
constexpr int kInputRecord1 = 360; // input record n starts at 268 + 92 * n
// The fields below fill all 92 bytes: three 17-byte texts (0..50), setting bytes 51..67, two
// floats (68..75), two 7-byte reaction rows (76..89) and reserved bytes 90..91.
constexpr int kInputRecordSize = 92;
// Every input field repeats 16 times, though the page range covers only 14 records, so records 15
// and 16 still get fields but no page.
constexpr int kInputRecordCount = 16;
constexpr int kFirstInputPage = 18; // pages 18..31 show inputs 1..14; 15 and 16 have no page
constexpr int kLastInputPage = 31;

// Perimeter p (1..4) begins at 3087 + 51 * (p - 1), so the four blocks end at byte 3290, just
// before the key table at 3292.
constexpr int kPerimeter1 = 3087; // perimeter p starts at 3036 + 51 * p
constexpr int kPerimeterSize = 51;
constexpr int kPerimeterCount = 4;
// Each perimeter block opens with its 17-byte name; the other 34 bytes are its settings, laid out
// field by field only for perimeter 1.
constexpr int kPerimeterNameWidth = 17;

// The 32 slots span bytes 3292..4315: an 8-byte code, a 17-byte user name, a flag byte, a profile
// byte and 5 reserved bytes (8 + 17 + 1 + 1 + 5 = 32).
constexpr int kKeyRecord1 = 3292; // key slot k (0..31) starts at 3292 + 32 * k
constexpr int kKeyRecordSize = 32;
constexpr int kKeyRecordCount = 32;

// Single-page fields set firstPage to one of these and leave lastPage out; only the Arm In
// reaction rows pass lastPage -1.
constexpr int kArmInPage = 16;
constexpr int kPowerPage = 15;
constexpr int kInputsGeneralPage = 17;
constexpr int kSystemPage = 50;

constexpr int kNameWidth = 17; // 16 characters + NUL

// Seventeen entries: index 0 no reaction, 1 switch on, 2 switch off, then index s + 2 runs
// scenario s for s = 1..14, so index 16 is scenario 14.
QStringList reactionItems()
{
    QStringList items{QT_TRANSLATE_NOOP("FieldMeaning", "нет реакции"), QT_TRANSLATE_NOOP("FieldMeaning", "включить"), QT_TRANSLATE_NOOP("FieldMeaning", "выключить")};
    // The scenario number goes into the text here, so each stored entry already carries its digit.
    for (int s = 1; s <= 14; ++s)
        items << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "сценарий %1")).arg(s);
    return items;
}

// Seven entries (relay 1, relay 2, outputs 1..5), so indices 0..6 fit the 3-bit output group of
// appendOutputReactionPair, which holds 0..7.
QStringList outputItems()
{
    QStringList items{QT_TRANSLATE_NOOP("FieldMeaning", "Реле 1"), QT_TRANSLATE_NOOP("FieldMeaning", "Реле 2")};
    for (int o = 1; o <= 5; ++o)
        items << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выход %1")).arg(o);
    return items;
}

// Nine entries: index 0 applies no profile and index p applies profile p, for p = 1..8.
QStringList profileItems()
{
    QStringList items{QT_TRANSLATE_NOOP("FieldMeaning", "Не применять профиль")};
    for (int p = 1; p <= 8; ++p)
        items << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Применить профиль %1")).arg(p);
    return items;
}

// Items "<first>", "<first + step>", ... with the given suffix.
QStringList numberedItems(int first, int step, int count, const QString& suffix)
{
    // Each caller passes a count equal to 2^bitCount of its field (8, 16, 64); for example,
    // numberedItems(0, 5, 64, " Sec.") gives "0 Sec." through "315 Sec.".
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(first + i * step) + suffix;
    return items;
}

// These word lists are not wrapped in QT_TRANSLATE_NOOP, unlike the option lists, and they serve
// as items for the Text fields.
QStringList nameSuggestions()
{
    return {"КОМНАТА", "ГОСТИНАЯ", "ПРИХОЖАЯ", "ОКНО", "ДВЕРЬ", "DOOR", "WINDOW", "HALL"};
}

QStringList stateSuggestions()
{
    return {"ДВИЖЕНИЕ", "ДЫМ", "АКТИВЕН", "ОТКРЫТА", "ЗАКРЫТА", "НОРМА", "ON",
            "OFF",      "OPEN", "CLOSE",  "MOVE",    "SMOKE",   "CLEAR"};
}

// Four entries for a 2-bit group: 0 keeps the mode, 1 picks armed (ОХРАНА), 2 picks disarmed
// (НАБЛЮДЕНИЕ) and 3 switches to the opposite mode.
QStringList modeChangeItems()
{
    return {QT_TRANSLATE_NOOP("FieldMeaning", "не менять"), QT_TRANSLATE_NOOP("FieldMeaning", "ОХРАНА"), QT_TRANSLATE_NOOP("FieldMeaning", "НАБЛЮДЕНИЕ"), QT_TRANSLATE_NOOP("FieldMeaning", "Противоположный")};
}

// A field of the input record, given with its offset inside the record; it repeats
// for all 16 records and record n is shown on page 17 + n.
FieldDef inputField(FieldDef f)
{
    // Moves the record-relative offset to record 1's absolute byte; for example, 54 becomes 414,
    // and record n's copy lies at 414 + 92 * (n - 1). The page range then puts record 1 on page 18
    // and record 14 on page 31.
    f.offset += kInputRecord1;
    f.stride = kInputRecordSize;
    f.count = kInputRecordCount;
    f.firstPage = kFirstInputPage;
    f.lastPage = kLastInputPage;
    return f;
}

// Record bytes that no page touches; they only carry the controller's values.
FieldDef inputReserved(const char* name, int relOffset, int width)
{
    // No firstPage is given, so these bytes have no page. Each of the 16 copies gets width zero
    // bytes as its factory content.
    return {.name = name,
            .offset = kInputRecord1 + relOffset,
            .kind = FieldKind::Bytes,
            .width = width,
            .stride = kInputRecordSize,
            .count = kInputRecordCount,
            .factoryBytes = QByteArray(width, '\0')};
}

// Seven reaction bytes, relay 1, relay 2, outputs 1..5, one control each.
void appendReactionRow(std::vector<FieldDef>& v, const char* const (&names)[7], int offset,
                       int stride, int count, int firstPage, int lastPage)
{
    // Byte i of the row (0..6) maps to relay 1, relay 2, then outputs 1..5. For the input rows,
    // offset 436 gives bytes 436..442 in record 1 and then repeats every 92 bytes. With stride 0
    // and count 1 the row occurs once.
    for (int i = 0; i < 7; ++i)
        v.push_back({.name = names[i],
                     .offset = offset + i,
                     .kind = FieldKind::U8,
                     .stride = stride,
                     .count = count,
                     .factory = {0},
                     .firstPage = firstPage,
                     .lastPage = lastPage,
                     .items = reactionItems()});
}

// One byte: bits 0-2 the output index, bits 3-7 its reaction (acts only when not 0).
void appendOutputReactionPair(std::vector<FieldDef>& v, const char* outName, const char* reactionName,
                              int offset)
{
    // Output and reaction share one byte. As an example, byte 26 (binary 11010) has output index
    // 2, which is output 1, and reaction index 3, which is scenario 1. Both factories are 0, so
    // the factory byte is 0.
    v.push_back({.name = outName,
                 .offset = offset,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 3,
                 .factory = {0},
                 .firstPage = kPowerPage,
                 .items = outputItems()});
    // Five bits hold 0..31, but reactionItems names only indices 0..16.
    v.push_back({.name = reactionName,
                 .offset = offset,
                 .kind = FieldKind::Bits,
                 .bitLow = 3,
                 .bitCount = 5,
                 .factory = {0},
                 .firstPage = kPowerPage,
                 .items = reactionItems()});
}

// Bytes 356 and 357 sit just before input record 1 at 360. Byte 356 is fully split into bit 0,
// bits 1-3 and bits 4-7. The reset-time factory of 3 gives 10 * (3 + 1) = 40 s, and the factory
// byte 356 is 1 + 3 * 2 = 7.
void appendInputsGeneral(std::vector<FieldDef>& v)
{
    // Factory 1 selects the second item, power always applied.
    v.push_back({.name = "ComboBoxPortPwrSensAllOn",
                 .offset = 356,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 1,
                 .factory = {1},
                 .firstPage = kInputsGeneralPage,
                 .items = {QT_TRANSLATE_NOOP("FieldMeaning", "Зависит от режима (Охрана - включен, Наблюдение - выключен)"),
                           QT_TRANSLATE_NOOP("FieldMeaning", "Питание всегда подано")}});
    // 10 s * (index + 1).
    v.push_back({.name = "ComboBoxLoopPwrResetTime",
                 .offset = 356,
                 .kind = FieldKind::Bits,
                 .bitLow = 1,
                 .bitCount = 3,
                 .factory = {3},
                 .firstPage = kInputsGeneralPage,
                 .items = numberedItems(10, 10, 8, "  Sec.")});
    // 10 s * index.
    v.push_back({.name = "ComboBoxNoScaningTimeAftArm",
                 .offset = 356,
                 .kind = FieldKind::Bits,
                 .bitLow = 4,
                 .bitCount = 4,
                 .factory = {0},
                 .firstPage = kInputsGeneralPage,
                 .items = numberedItems(0, 10, 16, "  Sec.")});
    // 15 s * index; bits 3-7 of 357 belong to no control and travel unchanged.
    v.push_back({.name = "ComboBoxNoScaningTimeAftReset",
                 .offset = 357,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 3,
                 .factory = {0},
                 .firstPage = kInputsGeneralPage,
                 .items = {"0 Sec.", "15 Sec.", "30  Sec.", "45  Sec.", "60  Sec.", "75  Sec.",
                           "90  Sec.", "105  Sec."}});
}

// All these fields go through inputField or inputReserved, so each offset here is relative to the
// record (0..91) and repeats over the 16 records.
void appendInputRecords(std::vector<FieldDef>& v)
{
    // One factory name per record, "ВХОД1" to "ВХОД16", whereas the two state texts below give a
    // single string each.
    std::vector<QString> names;
    for (int n = 1; n <= kInputRecordCount; ++n)
        names.push_back(QStringLiteral("ВХОД%1").arg(n));

    // Bytes 0..16 of each record; for record 3 the name starts at 360 + 2 * 92 = 544.
    v.push_back(inputField({.name = "ComboBoxSensName",
                            .offset = 0,
                            .kind = FieldKind::Text,
                            .width = kNameWidth,
                            .factoryText = names,
                            .items = nameSuggestions()}));
    // Bytes 17..33.
    v.push_back(inputField({.name = "ComboBoxSensActSt",
                            .offset = 17,
                            .kind = FieldKind::Text,
                            .width = kNameWidth,
                            .factoryText = {"АКТИВЕН"},
                            .items = stateSuggestions()}));
    // Bytes 34..50; the three texts end right before reserved byte 51.
    v.push_back(inputField({.name = "ComboBoxSensPassSt",
                            .offset = 34,
                            .kind = FieldKind::Text,
                            .width = kNameWidth,
                            .factoryText = {"НЕАКТИВЕН"},
                            .items = stateSuggestions()}));
    // Byte 51 has no control and defaults to zero.
    v.push_back(inputReserved("InputRecordReserved51", 51, 1));

    // Byte 52 holds three groups: bits 0-3 averaging time (factory 2, 240 ms), bits 4-6 active
    // level and bit 7 the 24-hour flag.
    v.push_back(inputField({.name = "ComboBoxAverageTime",
                            .offset = 52,
                            .kind = FieldKind::Bits,
                            .bitLow = 0,
                            .bitCount = 4,
                            .factory = {2},
                            .items = {"60 mSec.", "120 mSec.", "240 mSec.", "360 mSec.", "480 mSec.",
                                      "660 mSec.", "840 mSec.", "1 Sec.", "2 Sec.", "3 Sec.", "4 Sec.",
                                      "6 Sec.", "8 Sec.", "10 Sec.", "12 Sec.", "15 Sec."}}));
    // Three bits allow 0..7, but only six levels are listed. Factory 2 picks the third, the middle
    // band between the borders.
    v.push_back(inputField({.name = "ComboBoxSensActLevel",
                            .offset = 52,
                            .kind = FieldKind::Bits,
                            .bitLow = 4,
                            .bitCount = 3,
                            .factory = {2},
                            .items = {QT_TRANSLATE_NOOP("FieldMeaning", "Низкий (Uвх. <= Нижн. гр.) или высокий (Uвх. >= Верхн. гр.)"),
                                      QT_TRANSLATE_NOOP("FieldMeaning", "Низкий (Uвх. <= Нижн. гр.)"),
                                      QT_TRANSLATE_NOOP("FieldMeaning", "Свободный (Нижн. гр. <= Uвх. <= Верхн. гр.)"),
                                      QT_TRANSLATE_NOOP("FieldMeaning", "Высокий (Uвх. >= Верхн. гр.)"),
                                      QT_TRANSLATE_NOOP("FieldMeaning", "Низкий гистерезисный (Uвх. <= Нижн. гр.)"),
                                      QT_TRANSLATE_NOOP("FieldMeaning", "Высокий гистерезисный (Uвх. >= Верхн. гр.)")}}));
    // Factory byte 52 is 2 + 2 * 16 + 0 = 34.
    v.push_back(inputField({.name = "CheckBox24HZone",
                            .offset = 52,
                            .kind = FieldKind::Bits,
                            .bitLow = 7,
                            .bitCount = 1,
                            .factory = {0}}));
    // Minutes 0..63; the edit EditRecoveryTime shows the same value. Bits 6-7 unused.
    v.push_back(inputField({.name = "UpDownRecoveryTime",
                            .offset = 53,
                            .kind = FieldKind::Bits,
                            .bitLow = 0,
                            .bitCount = 6,
                            .factory = {0}}));
    // 5 s * index.
    v.push_back(inputField({.name = "ComboBoxDelayTime",
                            .offset = 54,
                            .kind = FieldKind::Bits,
                            .bitLow = 0,
                            .bitCount = 6,
                            .factory = {0},
                            .items = numberedItems(0, 5, 64, " Sec.")}));
    // Bits 6-7 of byte 54, above the 6-bit delay. Factory 1 picks the second item, so factory byte
    // 54 is 1 << 6 = 64. Two bits give four values for three items.
    v.push_back(inputField({.name = "ComboBoxReleToAlarm",
                            .offset = 54,
                            .kind = FieldKind::Bits,
                            .bitLow = 6,
                            .bitCount = 2,
                            .factory = {1},
                            .items = {QT_TRANSLATE_NOOP("FieldMeaning", "напрямую, сигналом на входе"),
                                      QT_TRANSLATE_NOOP("FieldMeaning", "тревожным событием, с учетом блокировки"),
                                      QT_TRANSLATE_NOOP("FieldMeaning", "тревожным событием, без учета блокировки")}}));
    // Bit 0 of byte 55 belongs to the Arm In page (CheckBoxRestrArmMode1..14); bits 4-7 unused.
    v.push_back(inputField({.name = "ComboBoxSensType",
                            .offset = 55,
                            .kind = FieldKind::Bits,
                            .bitLow = 1,
                            .bitCount = 3,
                            .factory = {1},
                            .items = {QT_TRANSLATE_NOOP("FieldMeaning", "Запрещен"), QT_TRANSLATE_NOOP("FieldMeaning", "Дискретный"), QT_TRANSLATE_NOOP("FieldMeaning", "Аналоговый"), QT_TRANSLATE_NOOP("FieldMeaning", "Термодатчик ZAZ-02"),
                                      QT_TRANSLATE_NOOP("FieldMeaning", "Термодатчик VAR-03")}}));
    // Bytes 56..57, ahead of the two 16-bit borders.
    v.push_back(inputReserved("InputRecordReserved56", 56, 2));
    // Raw readings 0..4095.
    v.push_back(inputField({.name = "TrackBarLoBarrier",
                            .offset = 58,
                            .kind = FieldKind::U16,
                            .factory = {1365}}));
    // Factory borders 1365 and 2730 split the raw range 0..4095 into thirds (4095 / 3 = 1365).
    v.push_back(inputField({.name = "TrackBarHiBarrier",
                            .offset = 60,
                            .kind = FieldKind::U16,
                            .factory = {2730}}));
    // Byte 62: bits 0-1 trigger count, where index 0 means "1", bit 2 the flag below and bits 4-7
    // the listen number.
    v.push_back(inputField({.name = "ComboBoxActiveTriggerNum",
                            .offset = 62,
                            .kind = FieldKind::Bits,
                            .bitLow = 0,
                            .bitCount = 2,
                            .factory = {0},
                            .items = {"1", "2", "3", "4"}}));
    // Bit 3 of byte 62 is unused.
    v.push_back(inputField({.name = "CheckBoxNotArmingAsActive",
                            .offset = 62,
                            .kind = FieldKind::Bits,
                            .bitLow = 2,
                            .bitCount = 1,
                            .factory = {0}}));
    // Index 0 shows " -" and indices 1..8 the numbers; four bits reach 15, but only nine items
    // exist.
    v.push_back(inputField({.name = "ComboBoxListenNum",
                            .offset = 62,
                            .kind = FieldKind::Bits,
                            .bitLow = 4,
                            .bitCount = 4,
                            .factory = {0},
                            .items = {" -", "1", "2", "3", "4", "5", "6", "7", "8"}}));
    // Bit 1 of byte 63 is unused.
    v.push_back(inputField({.name = "ComboBoxSensorPwrSource",
                            .offset = 63,
                            .kind = FieldKind::Bits,
                            .bitLow = 0,
                            .bitCount = 2,
                            .factory = {2},
                            .items = {QT_TRANSLATE_NOOP("FieldMeaning", "Порт питания датчиков (10VS)"), QT_TRANSLATE_NOOP("FieldMeaning", "По шлейфу, со сбросом питания"),
                                      QT_TRANSLATE_NOOP("FieldMeaning", "Другое")}}));
    // Bits 2-3 limit alarms to 2^index - 1 times (1, 3, 7), with index 0 meaning no limit. Factory
    // byte 63 is 2, as only the power source has a nonzero factory index.
    v.push_back(inputField({.name = "ComboBoxAlarmTry",
                            .offset = 63,
                            .kind = FieldKind::Bits,
                            .bitLow = 2,
                            .bitCount = 2,
                            .factory = {0},
                            .items = {QT_TRANSLATE_NOOP("FieldMeaning", "без ограничения"), QT_TRANSLATE_NOOP("FieldMeaning", "не более 1 раза"), QT_TRANSLATE_NOOP("FieldMeaning", "не более 3 раз"),
                                      QT_TRANSLATE_NOOP("FieldMeaning", "не более 7 раз")}}));
    // Bits 4-5 and bits 6-7 (next field) pick the mode change for the active and passive state
    // from the same four-item list.
    v.push_back(inputField({.name = "ComboBoxActArmDisMode",
                            .offset = 63,
                            .kind = FieldKind::Bits,
                            .bitLow = 4,
                            .bitCount = 2,
                            .factory = {0},
                            .items = modeChangeItems()}));
    v.push_back(inputField({.name = "ComboBoxPassArmDisMode",
                            .offset = 63,
                            .kind = FieldKind::Bits,
                            .bitLow = 6,
                            .bitCount = 2,
                            .factory = {0},
                            .items = modeChangeItems()}));
    // 10 s * (index + 1).
    v.push_back(inputField({.name = "ComboBoxAlarmDelayTime",
                            .offset = 64,
                            .kind = FieldKind::Bits,
                            .bitLow = 0,
                            .bitCount = 4,
                            .factory = {0},
                            .items = numberedItems(10, 10, 16, QT_TRANSLATE_NOOP("FieldMeaning", " Сек."))}));
    // Bits 5-7 of byte 64 are unused.
    v.push_back(inputField({.name = "CheckBoxActiveToGPS",
                            .offset = 64,
                            .kind = FieldKind::Bits,
                            .bitLow = 4,
                            .bitCount = 1,
                            .factory = {0}}));
    // Bytes 65..67, between byte 64 and the float at 68.
    v.push_back(inputReserved("InputRecordReserved65", 65, 3));
    // Values shown for raw readings 0 and 4095.
    v.push_back(inputField({.name = "MaskEditMinVal",
                            .offset = 68,
                            .kind = FieldKind::Float,
                            .factory = {0.0}}));
    // The two floats occupy bytes 68..71 and 72..75, and the factory scale runs from 0.0 to 10.0.
    v.push_back(inputField({.name = "MaskEditMaxVal",
                            .offset = 72,
                            .kind = FieldKind::Float,
                            .factory = {10.0}}));

    // These static arrays hold exactly 7 names because appendReactionRow takes a reference to a
    // 7-element array, so any other length fails to compile.
    static const char* const kActive[7] = {"ComboBoxActRele1", "ComboBoxActRele2", "ComboBoxActRele3",
                                           "ComboBoxActRele4", "ComboBoxActRele5", "ComboBoxActRele6",
                                           "ComboBoxActRele7"};
    static const char* const kPassive[7] = {"ComboBoxPassRele1", "ComboBoxPassRele2",
                                            "ComboBoxPassRele3", "ComboBoxPassRele4",
                                            "ComboBoxPassRele5", "ComboBoxPassRele6",
                                            "ComboBoxPassRele7"};
    // The active row covers bytes 76..82 and the passive row 83..89 of each record, which are
    // 436..442 and 443..449 in record 1.
    appendReactionRow(v, kActive, kInputRecord1 + 76, kInputRecordSize, kInputRecordCount,
                      kFirstInputPage, kLastInputPage);
    appendReactionRow(v, kPassive, kInputRecord1 + 83, kInputRecordSize, kInputRecordCount,
                      kFirstInputPage, kLastInputPage);
    // Bytes 90..91 complete the 92-byte record.
    v.push_back(inputReserved("InputRecordReserved90", 90, 2));
}

// Fills page 16 with the perimeter names and perimeter 1's settings, the restriction bits held in
// the input records, and the key table.
void appendArmIn(std::vector<FieldDef>& v)
{
    // Factory names are "ПЕРИМЕТР1" through "ПЕРИМЕТР4", one per block.
    std::vector<QString> names;
    for (int p = 1; p <= kPerimeterCount; ++p)
        names.push_back(QStringLiteral("ПЕРИМЕТР%1").arg(p));
    // The name at byte 0 of each 51-byte block repeats four times and has no firstPage.
    v.push_back({.name = "PerimeterName",
                 .offset = kPerimeter1,
                 .kind = FieldKind::Text,
                 .width = kPerimeterNameWidth,
                 .stride = kPerimeterSize,
                 .count = kPerimeterCount,
                 .factoryText = names});
    // No page shows the settings of perimeters 2..4; they travel as they are.
    v.push_back({.name = "Perimeter2To4Settings",
                 .offset = kPerimeter1 + kPerimeterSize + kPerimeterNameWidth,
                 .kind = FieldKind::Bytes,
                 .width = kPerimeterSize - kPerimeterNameWidth,
                 .stride = kPerimeterSize,
                 .count = kPerimeterCount - 1,
                 .factoryBytes = QByteArray(kPerimeterSize - kPerimeterNameWidth, '\0')});

    // Settings of perimeter 1, whole bytes each.
    // Seconds 0..240; the edit EditDelayARM shows the same value.
    v.push_back({.name = "UpDownDelayARM",
                 .offset = 3104,
                 .kind = FieldKind::U8,
                 .factory = {0},
                 .firstPage = kArmInPage});
    // Byte 3105 holds the whole value as U8, with five listed modes.
    v.push_back({.name = "ComboBoxArmInMode",
                 .offset = 3105,
                 .kind = FieldKind::U8,
                 .factory = {0},
                 .firstPage = kArmInPage,
                 .items = {QT_TRANSLATE_NOOP("FieldMeaning", "Смена режима ОХРАНА/НАБЛЮДЕНИЕ импульсом"),
                           QT_TRANSLATE_NOOP("FieldMeaning", "Замыкание входа - ОХРАНА, размыкание - НАБЛЮДЕНИЕ"),
                           QT_TRANSLATE_NOOP("FieldMeaning", "Смена режима ОХРАНА/НАБЛЮДЕНИЕ - TouchMemory"),
                           QT_TRANSLATE_NOOP("FieldMeaning", "ОХРАНА/НАБЛЮД. - TM, ЗАЩИТА/НАБЛЮД. - импульс"),
                           QT_TRANSLATE_NOOP("FieldMeaning", "ОХРАНА/НАБЛЮДЕНИЕ - TM, ОХРАНА - импульс")}});
    static const char* const kArm[7] = {"ComboBoxArmToRele1", "ComboBoxArmToRele2",
                                        "ComboBoxArmToRele3", "ComboBoxArmToRele4",
                                        "ComboBoxArmToRele5", "ComboBoxArmToRele6",
                                        "ComboBoxArmToRele7"};
    static const char* const kDisarm[7] = {"ComboBoxDisarmToRele1", "ComboBoxDisarmToRele2",
                                           "ComboBoxDisarmToRele3", "ComboBoxDisarmToRele4",
                                           "ComboBoxDisarmToRele5", "ComboBoxDisarmToRele6",
                                           "ComboBoxDisarmToRele7"};
    static const char* const kCountdown[7] = {"ComboBoxCDtoRele1", "ComboBoxCDtoRele2",
                                              "ComboBoxCDtoRele3", "ComboBoxCDtoRele4",
                                              "ComboBoxCDtoRele5", "ComboBoxCDtoRele6",
                                              "ComboBoxCDtoRele7"};
    static const char* const kProtected[7] = {"ComboBoxRAtoRele1", "ComboBoxRAtoRele2",
                                              "ComboBoxRAtoRele3", "ComboBoxRAtoRele4",
                                              "ComboBoxRAtoRele5", "ComboBoxRAtoRele6",
                                              "ComboBoxRAtoRele7"};
    // Four rows at 3106, 3113, 3120 and 3127, each 7 bytes, occur once (stride 0, count 1).
    appendReactionRow(v, kArm, 3106, 0, 1, kArmInPage, -1);
    appendReactionRow(v, kDisarm, 3113, 0, 1, kArmInPage, -1);
    appendReactionRow(v, kCountdown, 3120, 0, 1, kArmInPage, -1);
    appendReactionRow(v, kProtected, 3127, 0, 1, kArmInPage, -1);
    // The four profile lists are hidden on the page but still packed.
    static const char* const kProfiles[4] = {"ComboBoxArmToProfile", "ComboBoxDisarmToProfile",
                                             "ComboBoxCDtoProfile", "ComboBoxRAtoProfile"};
    // Bytes 3134..3137 end perimeter 1's settings, since 3104 + 34 = 3138 is the next block's
    // start.
    for (int i = 0; i < 4; ++i)
        v.push_back({.name = kProfiles[i],
                     .offset = 3134 + i,
                     .kind = FieldKind::U8,
                     .factory = {0},
                     .firstPage = kArmInPage,
                     .items = profileItems()});

    // Protected-mode input set: bit 0 of byte 55 of input records 1..14, one check box
    // each. CheckBoxRestrArmMode15 and 16 stay hidden and map to nothing, so the bit
    // of records 15 and 16 gets a field of its own without a page.
    static const char* const kRestr[14] = {
        "CheckBoxRestrArmMode1",  "CheckBoxRestrArmMode2",  "CheckBoxRestrArmMode3",
        "CheckBoxRestrArmMode4",  "CheckBoxRestrArmMode5",  "CheckBoxRestrArmMode6",
        "CheckBoxRestrArmMode7",  "CheckBoxRestrArmMode8",  "CheckBoxRestrArmMode9",
        "CheckBoxRestrArmMode10", "CheckBoxRestrArmMode11", "CheckBoxRestrArmMode12",
        "CheckBoxRestrArmMode13", "CheckBoxRestrArmMode14"};
    // Record n's bit lies at 360 + (n - 1) * 92 + 55, which is byte 415 for record 1 and 1611 for
    // record 14. Bits 1-3 of the same byte belong to ComboBoxSensType on the input pages.
    for (int n = 1; n <= 14; ++n)
        v.push_back({.name = kRestr[n - 1],
                     .offset = kInputRecord1 + (n - 1) * kInputRecordSize + 55,
                     .kind = FieldKind::Bits,
                     .bitLow = 0,
                     .bitCount = 1,
                     .factory = {0},
                     .firstPage = kArmInPage});
    // Record 15's bit is at 360 + 14 * 92 + 55 = 1703, and stride 92 reaches 1795 for record 16;
    // no firstPage is set.
    v.push_back({.name = "InputRecordProtectedMode",
                 .offset = kInputRecord1 + 14 * kInputRecordSize + 55,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 1,
                 .stride = kInputRecordSize,
                 .count = 2,
                 .factory = {0}});

    // Touch-Memory key table, edited in the grid StringGrid1; slot k is grid row k + 1.
    // The key code is a 64-bit number stored most significant byte first; all zero
    // means an empty slot.
    v.push_back({.name = "StringGrid1KeyCode",
                 .offset = kKeyRecord1,
                 .kind = FieldKind::Bytes,
                 .width = 8,
                 .stride = kKeyRecordSize,
                 .count = kKeyRecordCount,
                 .factoryBytes = QByteArray(8, '\0'),
                 .firstPage = kArmInPage});
    // Bytes 8..24 of each slot, right after the 8-byte code.
    v.push_back({.name = "StringGrid1UserName",
                 .offset = kKeyRecord1 + 8,
                 .kind = FieldKind::Text,
                 .width = kNameWidth,
                 .stride = kKeyRecordSize,
                 .count = kKeyRecordCount,
                 .factoryText = {QString()},
                 .firstPage = kArmInPage});
    // Bit 0: the key may select the armed mode (column " О"); bit 1: the disarmed mode
    // (column " Н"). Packing writes the whole byte, bits 2-7 as 0.
    v.push_back({.name = "StringGrid1ModeFlags",
                 .offset = kKeyRecord1 + 25,
                 .kind = FieldKind::U8,
                 .stride = kKeyRecordSize,
                 .count = kKeyRecordCount,
                 .factory = {0},
                 .firstPage = kArmInPage});
    // Profile 1..8, 0 = none; bits 4-7 of the byte are unused.
    v.push_back({.name = "StringGrid1Profile",
                 .offset = kKeyRecord1 + 26,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 4,
                 .stride = kKeyRecordSize,
                 .count = kKeyRecordCount,
                 .factory = {0},
                 .firstPage = kArmInPage});
    // Bytes 27..31 complete the 32-byte slot.
    v.push_back({.name = "KeyRecordReserved27",
                 .offset = kKeyRecord1 + 27,
                 .kind = FieldKind::Bytes,
                 .width = 5,
                 .stride = kKeyRecordSize,
                 .count = kKeyRecordCount,
                 .factoryBytes = QByteArray(5, '\0')});
}

// Power/temperature fields sit in bytes 2808..2817 and 2842..2850, and none of them touches bytes
// 2818..2841.
void appendPowerTemperatureTamper(std::vector<FieldDef>& v)
{
    // Main power. Averaging time 2^(i+1) s.
    v.push_back({.name = "ComboBoxPowerSignAverTime",
                 .offset = 2808,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 3,
                 .factory = {1},
                 .firstPage = kPowerPage,
                 .items = {"2 Sec.", "4 Sec.", "8 Sec.", "16 Sec.", "32 Sec.", "64 Sec.", "128 Sec.",
                           "256 Sec."}});
    // Bit 3 of byte 2808.
    v.push_back({.name = "CheckBoxExtPowerFault",
                 .offset = 2808,
                 .kind = FieldKind::Bits,
                 .bitLow = 3,
                 .bitCount = 1,
                 .factory = {1},
                 .firstPage = kPowerPage});
    // Messages at most once per 2^(i+1) minutes.
    v.push_back({.name = "ComboBoxRecoveryTime",
                 .offset = 2808,
                 .kind = FieldKind::Bits,
                 .bitLow = 4,
                 .bitCount = 3,
                 .factory = {4},
                 .firstPage = kPowerPage,
                 .items = {"2 Min.", "4 Min.", "8 Min.", "16 Min.", "32 Min.", "64 Min.", "128 Min.",
                           "256 Min."}});
    // With bit 7 the byte is full, and its factory value is 1 + 1 * 8 + 4 * 16 + 1 * 128 = 201.
    v.push_back({.name = "CheckBoxExtPowerRec",
                 .offset = 2808,
                 .kind = FieldKind::Bits,
                 .bitLow = 7,
                 .bitCount = 1,
                 .factory = {1},
                 .firstPage = kPowerPage});
    // Hidden control; bits 1-7 of 2809 are unused.
    v.push_back({.name = "CheckBoxAsFaultSendGPSPos",
                 .offset = 2809,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 1,
                 .factory = {0},
                 .firstPage = kPowerPage});
    // Bytes 2810 and 2811 each hold one output/reaction pair.
    appendOutputReactionPair(v, "ComboBoxFltBrdArriveOut", "ComboBoxFltBrdArriveScn", 2810);
    appendOutputReactionPair(v, "ComboBoxFltBrdRecoveryOut", "ComboBoxFltBrdRecoveryScn", 2811);

    // Battery discharge borders, percent of charge; the vertical track bars show
    // position = 100 - value.
    v.push_back({.name = "TrackBarDischargeAlarm",
                 .offset = 2812,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 7,
                 .factory = {20},
                 .firstPage = kPowerPage});
    // Seven bits hold the percent (0..127) and bit 7 enables the event. Factory bytes are 20 + 128
    // = 148 here and 40 + 128 = 168 for 2813, which put the track bars at 80 and 60.
    v.push_back({.name = "CheckBoxBatteryDischargeAlarmEventEn",
                 .offset = 2812,
                 .kind = FieldKind::Bits,
                 .bitLow = 7,
                 .bitCount = 1,
                 .factory = {1},
                 .firstPage = kPowerPage});
    v.push_back({.name = "TrackBarDischargeWarn",
                 .offset = 2813,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 7,
                 .factory = {40},
                 .firstPage = kPowerPage});
    v.push_back({.name = "CheckBoxBatteryDischargeWarnEventEn",
                 .offset = 2813,
                 .kind = FieldKind::Bits,
                 .bitLow = 7,
                 .bitCount = 1,
                 .factory = {1},
                 .firstPage = kPowerPage});
    // Hidden control; bits 1-7 of 2814 are unused.
    v.push_back({.name = "CheckBoxAsDischargeSendGPSPos",
                 .offset = 2814,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 1,
                 .factory = {0},
                 .firstPage = kPowerPage});
    // Bytes 2815 and 2816, one pair per discharge border.
    appendOutputReactionPair(v, "ComboBoxDischAlarmBrdArrOut", "ComboBoxDischAlarmBrdArrScn", 2815);
    appendOutputReactionPair(v, "ComboBoxDischWarnBrdArrOut", "ComboBoxDischWarnBrdArrScn", 2816);

    // Indication. The list is refilled on page entry with IndicationModeNames
    // entries 0, 1, 2 and 7 (language-dependent), so no items here.
    v.push_back({.name = "ComboBoxIndFunction",
                 .offset = 2817,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 2,
                 .factory = {0},
                 .firstPage = kPowerPage});
    // Factory byte 2817 is 1 << 2 = 4, since only the blinking flag defaults to 1.
    v.push_back({.name = "CheckBoxAlarmBlinking",
                 .offset = 2817,
                 .kind = FieldKind::Bits,
                 .bitLow = 2,
                 .bitCount = 1,
                 .factory = {1},
                 .firstPage = kPowerPage});
    // Bits 4-6 of 2817 are unused.
    v.push_back({.name = "CheckBoxDisableLedsAtCoverClose",
                 .offset = 2817,
                 .kind = FieldKind::Bits,
                 .bitLow = 3,
                 .bitCount = 1,
                 .factory = {0},
                 .firstPage = kPowerPage});
    v.push_back({.name = "CheckBoxShowActiveInsToArmOut",
                 .offset = 2817,
                 .kind = FieldKind::Bits,
                 .bitLow = 7,
                 .bitCount = 1,
                 .factory = {0},
                 .firstPage = kPowerPage});

    // Board temperature; bits 1-7 of 2842 are unused.
    v.push_back({.name = "CheckBoxTemperatureEvent",
                 .offset = 2842,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 1,
                 .factory = {1},
                 .firstPage = kPowerPage});
    // Signed degrees, track bars -40..90.
    v.push_back({.name = "TrackBarTemperatLowBorder",
                 .offset = 2843,
                 .kind = FieldKind::S8,
                 .factory = {-25},
                 .firstPage = kPowerPage});
    // The S8 range -128..127 covers the track bars' -40..90; the factory borders are -25 and 60.
    v.push_back({.name = "TrackBarTemperatHiBorder",
                 .offset = 2844,
                 .kind = FieldKind::S8,
                 .factory = {60},
                 .firstPage = kPowerPage});
    // Signed degrees, stored as 89 - item index. The 129 items "89° C" down to
    // "-39° C" are built on page entry.
    v.push_back({.name = "ComboBoxLoBorderLevel",
                 .offset = 2845,
                 .kind = FieldKind::S8,
                 .factory = {-20},
                 .firstPage = kPowerPage});
    // The low level's factory -20 sits at item index 89 - (-20) = 109, and the high level's -15 at
    // index 104.
    appendOutputReactionPair(v, "ComboBoxLoBorderOut", "ComboBoxLoBorderScn", 2846);
    v.push_back({.name = "ComboBoxHiBorderLevel",
                 .offset = 2847,
                 .kind = FieldKind::S8,
                 .factory = {-15},
                 .firstPage = kPowerPage});
    appendOutputReactionPair(v, "ComboBoxHiBorderOut", "ComboBoxHiBorderScn", 2848);

    // Tamper; bits 2-7 of 2849 are unused.
    v.push_back({.name = "CheckBoxTamperEnable",
                 .offset = 2849,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 1,
                 .factory = {1},
                 .firstPage = kPowerPage});
    v.push_back({.name = "CheckBoxTamperInversion",
                 .offset = 2849,
                 .kind = FieldKind::Bits,
                 .bitLow = 1,
                 .bitCount = 1,
                 .factory = {0},
                 .firstPage = kPowerPage});
    // Byte 2850 is the last byte on this page.
    appendOutputReactionPair(v, "ComboBoxTamperActOutN", "ComboBoxTamperActScnN", 2850);
}

// Uses bytes 5304..5310: a 32-bit word at 5304 and bit 0 of each of the next three bytes.
void appendSystemParameters(std::vector<FieldDef>& v)
{
    // Little-endian word at 5304: bits 0-16 the calibration period in seconds,
    // bit 17 its direction, bits 18-31 unused.
    v.push_back({.name = "EditCALVAL",
                 .offset = 5304,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 17,
                 .factory = {0},
                 .firstPage = kSystemPage});
    // The 17-bit period above reaches at most 131071 seconds, and this bit picks whether each
    // correction adds or subtracts a second.
    v.push_back({.name = "ComboBoxCALDIR",
                 .offset = 5304,
                 .kind = FieldKind::Bits,
                 .bitLow = 17,
                 .bitCount = 1,
                 .factory = {0},
                 .firstPage = kSystemPage,
                 .items = {QT_TRANSLATE_NOOP("FieldMeaning", "добавить 1 секунду"), QT_TRANSLATE_NOOP("FieldMeaning", "вычесть 1 секунду")}});
    // Bits 1-7 of 5308..5310 and the 17 bytes from 5311 carry no field.
    v.push_back({.name = "ComboBoxBatteryType",
                 .offset = 5308,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 1,
                 .factory = {0},
                 .firstPage = kSystemPage,
                 .items = {QT_TRANSLATE_NOOP("FieldMeaning", "Литий-фосфатная LiFePO4 - (12В; 1,3 А/ч)"),
                           QT_TRANSLATE_NOOP("FieldMeaning", "Свинцово-кислотная Pb (12В; от 3,5 А/ч)")}});
    // Bit 0 of byte 5309.
    v.push_back({.name = "CheckBoxFWUpdateEnable",
                 .offset = 5309,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 1,
                 .factory = {0},
                 .firstPage = kSystemPage});
    // Bit 0 of byte 5310.
    v.push_back({.name = "CheckBoxCRCCheckDisable",
                 .offset = 5310,
                 .kind = FieldKind::Bits,
                 .bitLow = 0,
                 .bitCount = 1,
                 .factory = {0},
                 .firstPage = kSystemPage});
}

} // namespace

// Builds a fresh vector on each call. Entries follow the append order (2808 onward, 3087 onward,
// 356, 360 onward, 5304), not ascending offset.
std::vector<FieldDef> inputPowerSystemFields()
{
    std::vector<FieldDef> v;
    appendPowerTemperatureTamper(v);
    appendArmIn(v);
    appendInputsGeneral(v);
    appendInputRecords(v);
    appendSystemParameters(v);
    return v;
}

} // namespace zel
