// The field-meaning layer on its own: keys, the raw form and refusals. What each page
// shows is kept equal to the layer by the consistency test of the ui suite.
#include "image/configuration.h"
#include "image/field_meaning.h"

#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace zel {
namespace {

DeviceImage randomBytes(unsigned seed)
{
    DeviceImage img;
    std::mt19937 rng(seed);
    for (int i = 0; i < kImageSize; ++i)
        img.data()[i] = static_cast<std::uint8_t>(rng());
    return img;
}

TEST(FieldMeaning, KeysAreUniqueAndFindTheirEntry)
{
    std::set<QString> keys;
    for (const FieldEntry& e : fieldEntries()) {
        EXPECT_TRUE(keys.insert(e.key).second) << e.key.toStdString();
        EXPECT_EQ(findFieldEntry(e.key), &e);
        if (e.field->count > 1) {
            EXPECT_TRUE(e.key.endsWith(QStringLiteral("[%1]").arg(e.record))) << e.key.toStdString();
        }
    }
    EXPECT_EQ(findFieldEntry(QStringLiteral("NoSuchControl")), nullptr);
    EXPECT_NE(findFieldEntry(QStringLiteral("MaskEditPhone[3]")), nullptr);
    EXPECT_EQ(findFieldEntry(QStringLiteral("MaskEditPhone[9]")), nullptr);
}

TEST(FieldMeaning, PageNamesAreTheTreeNodes)
{
    EXPECT_EQ(pageName(0), QStringLiteral("GSM контроллер ZEL470"));
    EXPECT_EQ(pageName(3), QStringLiteral("Соединение 2"));
    EXPECT_EQ(pageName(50), QStringLiteral("Системные параметры"));
    EXPECT_TRUE(pageName(51).isEmpty());
}

// Whatever an image holds, every record's text stores back to exactly its bits and
// touches nothing else; the raw form does too.
TEST(FieldMeaning, EveryTextAndRawFormStoresBackTheSameBytes)
{
    DeviceImage factory;
    BuildDefaultImage(factory);
    for (const DeviceImage& image : {factory, randomBytes(1), randomBytes(2)}) {
        for (const FieldEntry& e : fieldEntries()) {
            for (const QString& text : {fieldText(image, e), fieldRawText(image, e)}) {
                DeviceImage copy = image;
                const FieldStoreResult r = storeFieldText(copy, e, text);
                ASSERT_TRUE(r.ok) << e.key.toStdString() << " " << text.toStdString() << ": "
                                  << r.reason.toStdString();
                ASSERT_TRUE(copy == image) << e.key.toStdString() << " " << text.toStdString();
            }
        }
    }
}

struct Refusal {
    const char* key;
    const char* text;
    const char* reasonPart; // the reason names the accepted values or range
};

class FieldMeaningRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(FieldMeaningRefusal, LeavesTheImageAndSaysWhy)
{
    const Refusal& c = GetParam();
    const FieldEntry* e = findFieldEntry(QString::fromUtf8(c.key));
    ASSERT_NE(e, nullptr) << c.key;
    DeviceImage image;
    BuildDefaultImage(image);
    const DeviceImage before = image;
    const FieldStoreResult r = storeFieldText(image, *e, QString::fromUtf8(c.text));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.reason.contains(QString::fromUtf8(c.reasonPart))) << r.reason.toStdString();
    EXPECT_TRUE(image == before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldMeaningRefusal,
    ::testing::Values(Refusal{"CheckBoxACK", "yes", "допустимые значения"},
                      Refusal{"MaskEditDNS1", "1.2.3", "IPv4"}, Refusal{"MaskEditDNS1", "1.2.3.256", "IPv4"},
                      Refusal{"CheckBoxACK", "#0x2", "от 0 до 1"}, Refusal{"MaskEditDNS1", "#0x0102", "8"},
                      Refusal{"MaskEditDNS1", "#0xZZ000000", "8"},
                      // Connections, GPRS and servers.
                      Refusal{"MaskEditSysPassword", "secret-1", "буквы и цифры"},
                      Refusal{"MaskEditPhone[1]", "+7 (912)", "цифры"},
                      Refusal{"EditModBusAddress", "0", "от 1 до 247"},
                      Refusal{"EditGPRSPassword", "12345678901234567", "не более 16"},
                      Refusal{"ComboBoxDialPriority", "", "допустимые значения"},
                      Refusal{"ComboBoxGPRSConnectionStrategy", "Подключаться периодически или по событию, 7 Мин.",
                              "кратное 5"},
                      Refusal{"MaskEditBlockTimeAtConnFault_min", "1265 Мин.", "от 5 до 1260"},
                      Refusal{"MaskEditServerIPAddr[1]", "example.com", "IPv4"},
                      Refusal{"GprsSelectedInputs15To16", "1", "только значение 0"}));

// Stores whose effect goes beyond the field's own bits, or that normalise the text as
// leaving the page does; each starts from the factory configuration.
struct SpecialStore {
    const char* key;
    const char* text;
    int offset;
    QByteArray bytes; // expected at offset afterwards
};

class FieldMeaningSpecialStore : public ::testing::TestWithParam<SpecialStore> {};

TEST_P(FieldMeaningSpecialStore, StoresAsLeavingThePageWould)
{
    const SpecialStore& c = GetParam();
    const FieldEntry* e = findFieldEntry(QString::fromUtf8(c.key));
    ASSERT_NE(e, nullptr) << c.key;
    DeviceImage image;
    BuildDefaultImage(image);
    const FieldStoreResult r = storeFieldText(image, *e, QString::fromUtf8(c.text));
    ASSERT_TRUE(r.ok) << r.reason.toStdString();
    EXPECT_EQ(image.slice(c.offset, c.bytes.size()).toHex(' '), c.bytes.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Connections, FieldMeaningSpecialStore,
    ::testing::Values(
        // Phone numbers lose their blanks.
        SpecialStore{"MaskEditPhone[1]", "+7 912 345", 68, QByteArray("+7912345\0\0", 10)},
        // An unselected list packs all ones: group bits 2-5 of connection 2.
        SpecialStore{"ComboBoxGroupNum[2]", "", 104 + 16, QByteArray("\x3C", 1)},
        // Period 500 minutes = 100 steps; the duration beside it keeps its value (3).
        SpecialStore{"ComboBoxGPRSConnectionStrategy", "Подключаться периодически или по событию, 500 Мин.", 2934,
                     QByteArray("\x64\x1B\x03\x03", 4)},
        // Ping 30 minutes beside 3 attempts.
        SpecialStore{"ComboBoxPingPeriod_min", "30 Мин.", 2935, QByteArray("\xF3", 1)},
        // The shared wait time goes into byte 40 of all three servers.
        SpecialStore{"ComboBoxGPRSTranspWaitTime", "3 Мин.", 2980, QByteArray("\x20", 1)},
        SpecialStore{"ComboBoxGPRSTranspWaitTime", "3 Мин.", 3068, QByteArray("\x20", 1)}));

// A text form lists a server's address type before its address, so applying the
// texts in entry order onto the factory configuration rebuilds a domain-name server.
TEST(FieldMeaning, ServerTextsAppliedInEntryOrderRebuildTheRecord)
{
    DeviceImage source;
    BuildDefaultImage(source);
    const int record = 2984; // server 2
    source.setBits(record + 38, 0, 1, 1);
    source.setText(record, 34, QStringLiteral("telemetry.example.org"));
    source.setU16(record + 36, 8080);
    source.setBit(record + 40, 0, true);

    DeviceImage rebuilt;
    BuildDefaultImage(rebuilt);
    for (const FieldEntry& e : fieldEntries()) {
        if (e.page < 11 || e.page > 13)
            continue;
        const QString text = fieldText(source, e);
        EXPECT_FALSE(isRawFieldText(text)) << e.key.toStdString();
        ASSERT_TRUE(storeFieldText(rebuilt, e, text).ok) << e.key.toStdString() << " = " << text.toStdString();
    }
    EXPECT_EQ(rebuilt.slice(record, 44).toHex(' '), source.slice(record, 44).toHex(' '));
}

// Clock, scheduler, scenarios and profiles: the values their controls cannot take.
INSTANTIATE_TEST_SUITE_P(
    ClockOutputsProfiles, FieldMeaningRefusal,
    ::testing::Values(Refusal{"ComboBoxTimeZone", "(GMT+14:00)", "ничего не выбрано"},
                      Refusal{"SchedulerHour[1]", "32", "от 0 до 31"},
                      Refusal{"SchedulerActionParam[1]", "20", "от 0 до 16 и 255"},
                      Refusal{"InfoOutputsBit7", "1", "только значение 0"},
                      Refusal{"ProfileInput1Upper[1]", "4096", "от 0 до 4095"},
                      Refusal{"StringGrid2RepeatCount[4]", "ЦИКЛ 1", "кроме 1"},
                      Refusal{"StringGrid2Segment1[1]", "5", "начальный уровень"},
                      Refusal{"StringGrid2Segment2[1]", "ВЫС 5", "здесь «НИЗ»"},
                      Refusal{"StringGrid2Segment5[1]", "5", "за концом сценария"},
                      Refusal{"StringGrid2Segment3[2]", "32768", "до 32767"}));

// Stores that change more than the field's own bits, as leaving the page does.
struct StoreCase {
    std::vector<std::pair<const char*, const char*>> assignments; // applied in order to the factory image
    int offset;
    const char* hex; // the bytes from offset afterwards
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    for (const auto& [key, text] : c.assignments)
        *os << key << " = \"" << text << "\"; ";
}

class FieldMeaningStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(FieldMeaningStore, WritesWhatThePageWrites)
{
    const StoreCase& c = GetParam();
    DeviceImage image;
    BuildDefaultImage(image);
    for (const auto& [key, text] : c.assignments) {
        const FieldEntry* e = findFieldEntry(QString::fromUtf8(key));
        ASSERT_NE(e, nullptr) << key;
        const FieldStoreResult r = storeFieldText(image, *e, QString::fromUtf8(text));
        ASSERT_TRUE(r.ok) << key << ": " << r.reason.toStdString();
        EXPECT_EQ(fieldText(image, *e), QString::fromUtf8(text)) << key;
    }
    const QByteArray expected = QByteArray::fromHex(c.hex);
    EXPECT_EQ(image.slice(c.offset, static_cast<int>(expected.size())).toHex().toStdString(),
              expected.toHex().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    ClockOutputsProfiles, FieldMeaningStore,
    ::testing::Values(
        // A list left without a selection packs -13.
        StoreCase{{{"ComboBoxTimeZone", ""}}, 2672, "f3"},
        // Scheduler row 1, bytes 12-14: type in bits 2-7, output or profile number, reaction.
        StoreCase{{{"SchedulerActionType[1]", "Управление Выходом 2"}, {"SchedulerReaction[1]", "сценарий 3"}},
                  2692, "0c0305"},
        StoreCase{{{"SchedulerActionType[1]", "Применить профиль 8"}}, 2692, "100700"},
        // Back to no action: column 13 returns to its first item, byte 14 stays.
        StoreCase{{{"SchedulerActionType[1]", "Управление Реле 1"},
                   {"SchedulerReaction[1]", "включить"},
                   {"SchedulerActionType[1]", "Нет действия"}},
                  2692, "000001"},
        // Scenario 4 made cyclic: the word ending the list takes the last segment's level.
        StoreCase{{{"StringGrid2RepeatCount[4]", "ЦИКЛ 3"}}, 2298, "03000280020002800080"},
        // Scenario 5 starting high: every level after it and the end follow.
        StoreCase{{{"StringGrid2Segment1[5]", "ВЫС 1"}}, 2332, "01000180010002800000"},
        // A duration where scenario 7 ended moves the end one word on.
        StoreCase{{{"StringGrid2Segment2[7]", "5"}}, 2400, "0100058005000080"},
        // Profile 1, input 1: a border set past the other is stored as given, the other
        // stays (only the user's move of a bar drags the other along).
        StoreCase{{{"ProfileInput1Lower[1]", "3000"}}, 4336, "b80baa0a"},
        StoreCase{{{"ProfileInput1Upper[1]", "1000"}}, 4336, "5505e803"}));

INSTANTIATE_TEST_SUITE_P(
    InputsPowerSystem, FieldMeaningRefusal,
    ::testing::Values(
                      // Inputs, power and Arm In: each reason names what the control takes.
                      Refusal{"UpDownDelayARM", "241", "от 0 до 240"},
                      // Borders outside their own range are refused, naming the border.
                      Refusal{"TrackBarDischargeWarn", "101", "«Первая граница разряда»: допустимо целое число от 0 до 90"},
                      Refusal{"TrackBarDischargeWarn", "91", "от 0 до 90"},
                      Refusal{"TrackBarDischargeAlarm", "95", "«Вторая граница разряда»: допустимо целое число от 0 до 90"},
                      Refusal{"TrackBarTemperatHiBorder", "91", "от -30 до 82"},
                      Refusal{"TrackBarTemperatHiBorder", "83", "«Верхняя граница оповещения»: допустимо целое число от -30 до 82"},
                      Refusal{"TrackBarTemperatHiBorder", "-31", "от -30 до 82"},
                      Refusal{"TrackBarTemperatLowBorder", "81", "«Нижняя граница оповещения»: допустимо целое число от -32 до 80"},
                      Refusal{"TrackBarTemperatLowBorder", "-33", "от -32 до 80"},
                      Refusal{"ProfileInput2Lower[3]", "4096", "«Границы тревожной зоны», нижняя граница: допустимо"},
                      Refusal{"ComboBoxLoBorderLevel", "90° C", "«-39° C»"},
                      Refusal{"TrackBarHiBarrier[1]", "4096", "от 0 до 4095"},
                      Refusal{"MaskEditMinVal[1]", "12abc", "десятичное число"},
                      Refusal{"EditCALVAL", "abc", "от 0 до 131071"},
                      Refusal{"StringGrid1KeyCode[1]", "12345678901234567", "16 шестнадцатеричных"},
                      Refusal{"StringGrid1KeyCode[1]", "12 34", "16 шестнадцатеричных"},
                      Refusal{"StringGrid1UserName[1]", "ПОЛЬЗОВАТЕЛЬ12345", "не более 16"},
                      Refusal{"StringGrid1ModeFlags[1]", "О X", "«О Н»"},
                      Refusal{"StringGrid1Profile[1]", "9", "от 1 до 8"}));

// Controls whose page rule moves or normalises what is stored: the layer stores what
// leaving the page would, starting from the factory image.
struct StoreRule {
    const char* key;
    const char* text;
    std::vector<std::pair<const char*, const char*>> expected; // key, text or raw form afterwards
};

class FieldMeaningStoreRule : public ::testing::TestWithParam<StoreRule> {};

TEST_P(FieldMeaningStoreRule, StoresAsLeavingThePage)
{
    const StoreRule& c = GetParam();
    DeviceImage image;
    BuildDefaultImage(image);
    const FieldEntry* e = findFieldEntry(QString::fromUtf8(c.key));
    ASSERT_NE(e, nullptr) << c.key;
    const FieldStoreResult r = storeFieldText(image, *e, QString::fromUtf8(c.text));
    ASSERT_TRUE(r.ok) << r.reason.toStdString();
    for (const auto& [key, text] : c.expected) {
        const FieldEntry* other = findFieldEntry(QString::fromUtf8(key));
        ASSERT_NE(other, nullptr) << key;
        const QString shown = QString::fromUtf8(text).startsWith(QLatin1String("#0x")) ? fieldRawText(image, *other)
                                                                                      : fieldText(image, *other);
        EXPECT_EQ(shown.toStdString(), text) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldMeaningStoreRule,
    ::testing::Values(
        // Equal range values are pulled apart; a comma is a decimal point.
        StoreRule{"MaskEditMinVal[1]", "10", {{"MaskEditMinVal[1]", "9"}, {"MaskEditMaxVal[1]", "11"}}},
        StoreRule{"MaskEditMinVal[1]", "1,5", {{"MaskEditMinVal[1]", "#0x0000C03F"}, {"MaskEditMaxVal[1]", "10"}}},
        // Border pairs: a border within its own range is stored as given and the other
        // one stays where it was, even where the bars would have pushed it (factory:
        // discharge 40 % and 20 %, temperature 60 and -25 degrees, zone 2730 and 1365).
        StoreRule{"TrackBarDischargeAlarm", "60", {{"TrackBarDischargeAlarm", "60"}, {"TrackBarDischargeWarn", "40"}}},
        StoreRule{"TrackBarDischargeWarn", "10", {{"TrackBarDischargeWarn", "10"}, {"TrackBarDischargeAlarm", "20"}}},
        StoreRule{"TrackBarDischargeWarn", "90", {{"TrackBarDischargeWarn", "90"}, {"TrackBarDischargeAlarm", "20"}}},
        StoreRule{"TrackBarTemperatHiBorder", "82", {{"TrackBarTemperatHiBorder", "82"}, {"TrackBarTemperatLowBorder", "-25"}}},
        StoreRule{"TrackBarTemperatLowBorder", "80",
                  {{"TrackBarTemperatLowBorder", "80"}, {"TrackBarTemperatHiBorder", "60"}}},
        StoreRule{"TrackBarTemperatHiBorder", "-30",
                  {{"TrackBarTemperatHiBorder", "-30"}, {"TrackBarTemperatLowBorder", "-25"}}},
        StoreRule{"TrackBarTemperatLowBorder", "-32",
                  {{"TrackBarTemperatLowBorder", "-32"}, {"TrackBarTemperatHiBorder", "60"}}},
        StoreRule{"TrackBarLoBarrier[2]", "3000", {{"TrackBarLoBarrier[2]", "3000"}, {"TrackBarHiBarrier[2]", "2730"}}},
        StoreRule{"TrackBarHiBarrier[2]", "0", {{"TrackBarHiBarrier[2]", "0"}, {"TrackBarLoBarrier[2]", "1365"}}},
        // Calibration: above 131071 stores 131071, a negative number its low 17 bits.
        StoreRule{"EditCALVAL", "131072", {{"EditCALVAL", "131071"}}},
        StoreRule{"EditCALVAL", " -1 ", {{"EditCALVAL", "131071"}}},
        StoreRule{"ComboBoxHiBorderLevel", "10° C", {{"ComboBoxHiBorderLevel", "#0x0A"}}},
        // Key codes: most significant byte first, lower case taken.
        StoreRule{"StringGrid1KeyCode[3]", "01020304050607a8", {{"StringGrid1KeyCode[3]", "#0x01020304050607A8"}}},
        StoreRule{"StringGrid1KeyCode[3]", "fF", {{"StringGrid1KeyCode[3]", "00000000000000FF"}}},
        // A row without a key keeps and shows the modes and profile given to it.
        StoreRule{"StringGrid1ModeFlags[3]", "н о", {{"StringGrid1ModeFlags[3]", "О Н"}}},
        StoreRule{"StringGrid1Profile[3]", "6", {{"StringGrid1Profile[3]", "6"}}}));

// Mode letters in either case and alphabet, in any order, for a row that holds a key.
TEST(FieldMeaning, KeyModeLettersOfAKeyedRow)
{
    DeviceImage image;
    BuildDefaultImage(image);
    const FieldEntry* code = findFieldEntry(QStringLiteral("StringGrid1KeyCode[3]"));
    const FieldEntry* flags = findFieldEntry(QStringLiteral("StringGrid1ModeFlags[3]"));
    ASSERT_TRUE(code && flags);
    ASSERT_TRUE(storeFieldText(image, *code, QStringLiteral("fF")).ok);
    for (const auto& [typed, shown] : {std::pair{"н о", "О Н"}, std::pair{"h", "Н"}, std::pair{"O", "О"}, std::pair{"-", "-"}}) {
        const FieldStoreResult r = storeFieldText(image, *flags, QString::fromUtf8(typed));
        ASSERT_TRUE(r.ok) << typed << ": " << r.reason.toStdString();
        EXPECT_EQ(fieldText(image, *flags).toStdString(), shown) << typed;
    }
}

TEST(FieldMeaning, TextsAreWindows1251WithinTheirWidth)
{
    QString reason;
    EXPECT_TRUE(meaning::encodeText(QStringLiteral("Иван"), 5, &reason).has_value());
    EXPECT_FALSE(meaning::encodeText(QStringLiteral("Иванов"), 5, &reason).has_value());
    EXPECT_TRUE(reason.contains(QStringLiteral("не более 4"))) << reason.toStdString();
    EXPECT_FALSE(meaning::encodeText(QStringLiteral("ab€c✓"), 16, &reason).has_value());
    EXPECT_TRUE(reason.contains(QStringLiteral("позиции 5"))) << reason.toStdString();
}

} // namespace
} // namespace zel
