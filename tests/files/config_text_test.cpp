// The configuration as text: lossless round trips, quoting, and the refusals of import.
#include "files/config_file.h"
#include "files/config_text.h"
#include "image/configuration.h"
#include "image/field_diff.h"

#include <gtest/gtest.h>
#include <random>

namespace zel {
namespace {

DeviceImage factory()
{
    DeviceImage image;
    BuildDefaultImage(image);
    return image;
}

// The configuration area filled with random bytes: fields with values no control
// shows, texts without NULs, bits beside the fields.
DeviceImage randomArea(unsigned seed)
{
    DeviceImage image = factory();
    std::mt19937 rng(seed);
    for (int i = kConfigurationOffset; i < kConfigurationOffset + kConfigurationSize; ++i)
        image.setByte(i, static_cast<std::uint8_t>(rng()));
    // What a file can hold: this program's format and version bytes, no password.
    const DeviceImage valid = factory();
    for (int i = 0; i < 9; ++i)
        image.setByte(i, valid.byte(i));
    ClearAdministrativePassword(image);
    return image;
}

bool sameArea(const DeviceImage& a, const DeviceImage& b)
{
    return a.slice(kConfigurationOffset, kConfigurationSize) == b.slice(kConfigurationOffset, kConfigurationSize);
}

TEST(ConfigText, ExportThenImportGivesBackTheAreaByteForByte)
{
    for (const DeviceImage& source : {factory(), randomArea(1), randomArea(2), randomArea(3)}) {
        for (bool changedOnly : {false, true}) {
            const QString text = ConfigurationToText(source, {changedOnly, 1});
            DeviceImage imported = factory();
            const auto errors = ApplyConfigurationText(imported, text);
            ASSERT_TRUE(errors.empty()) << errors.front().line << ": " << errors.front().reason.toStdString();
            for (int i = 0; i < kConfigurationSize; ++i)
                ASSERT_EQ(imported.byte(i), source.byte(i)) << "byte " << i << " changedOnly " << changedOnly;
            EXPECT_TRUE(sameArea(imported, source));
        }
    }
}

// Whatever ends its lines (LF, CR LF, CR alone as old Macs wrote) and with or without a
// byte-order mark, a text imports as the same configuration.
TEST(ConfigText, EveryLineEndAndAByteOrderMarkImportTheSame)
{
    const DeviceImage source = randomArea(7);
    const QString lf = ConfigurationToText(source, {true, 1});
    ASSERT_TRUE(lf.contains(QStringLiteral("[raw]")));
    struct Variant {
        const char* name;
        QString text;
    };
    const Variant variants[] = {
        {"LF", lf},
        {"CRLF", QString(lf).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))},
        {"CR", QString(lf).replace(QLatin1Char('\n'), QLatin1Char('\r'))},
        {"BOM CR", QChar(0xFEFF) + QString(lf).replace(QLatin1Char('\n'), QLatin1Char('\r'))},
        {"mixed, no final break", QString(lf).replace(QStringLiteral("]\n"), QStringLiteral("]\r")).chopped(1)},
    };
    for (const Variant& v : variants) {
        DeviceImage imported = factory();
        const auto errors = ApplyConfigurationText(imported, v.text);
        ASSERT_TRUE(errors.empty()) << v.name << ": " << errors.front().line << ": " << errors.front().reason.toStdString();
        EXPECT_TRUE(sameArea(imported, source)) << v.name;
    }
    // A raw line may name a version byte as long as it keeps its value.
    DeviceImage same = factory();
    EXPECT_TRUE(ApplyConfigurationText(same, QStringLiteral("[raw]\r0x0003 = 0x30\r")).empty());
}

// Files are read as UTF-8 with or without a mark; an empty file stands for nothing.
TEST(ConfigText, DecodingAConfigurationTextFile)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reasonPart; // "" when accepted
        const char* text;
    };
    const Case cases[] = {
        {"plain", "A = 1\n", "", "A = 1\n"},
        {"with a mark", "\xEF\xBB\xBF" "A = \xD0\x96\n", "", "A = Ж\n"},
        {"comments only", "# nothing changed\n", "", "# nothing changed\n"},
        {"empty", "", "пуст", ""},
        {"only a mark and blanks", "\xEF\xBB\xBF \r\n", "пуст", ""},
        {"Windows-1251", "A = \xCF\xF0\xE8\n", "UTF-8", ""},
    };
    for (const Case& c : cases) {
        QString text;
        const QString reason = DecodeConfigText(c.bytes, &text);
        if (*c.reasonPart) {
            EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reasonPart))) << c.name << ": " << reason.toStdString();
        } else {
            EXPECT_EQ(reason, QString()) << c.name;
            EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.name;
        }
    }
    EXPECT_EQ(PrintableText(QStringLiteral("a\0b\x1F")), QStringLiteral("a\\x00b\\x1f"));
}

TEST(ConfigText, ChangedOnlyListsWhatDiffersFromTheFactory)
{
    EXPECT_FALSE(ConfigurationToText(factory(), {true, 1}).contains(QLatin1Char('=')));
    DeviceImage image = factory();
    ASSERT_TRUE(ApplyAssignments(image, {QStringLiteral("MaskEditPhone[3]=+79001234567")}).empty());
    const QString text = ConfigurationToText(image, {true, 1});
    EXPECT_TRUE(text.contains(QStringLiteral("[Соединение 3]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("MaskEditPhone[3] = +79001234567\n")));
    EXPECT_EQ(text.count(QStringLiteral(" = ")), 1);
}

TEST(ConfigText, QuotedValuesComeBackUnchanged)
{
    const QString values[] = {QStringLiteral(""), QStringLiteral("plain"), QStringLiteral(" lead"), QStringLiteral("trail "),
                              QStringLiteral("a=b"), QStringLiteral("#hash"), QStringLiteral("say \"hi\""),
                              QStringLiteral("back\\slash"), QStringLiteral("tab\there"), QStringLiteral("\x01\x7f"),
                              QStringLiteral("Иван"), QStringLiteral("#0x1F "), QStringLiteral("#0x1 = 2")};
    for (const QString& v : values) {
        const QString written = quoteConfigValue(v);
        QString back;
        QString reason;
        ASSERT_TRUE(unquoteConfigValue(QStringLiteral("  ") + written + QStringLiteral("  "), &back, &reason))
            << written.toStdString() << ": " << reason.toStdString();
        EXPECT_EQ(back, v) << written.toStdString();
    }
    EXPECT_EQ(quoteConfigValue(QStringLiteral("#0x0A0B")), QStringLiteral("#0x0A0B")); // raw stays raw
}

struct ImportCase {
    const char* name;
    const char* text;
    int line;
    const char* reasonPart;
};

class ConfigTextImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ConfigTextImport, RefusesTheWholeTextAndNamesTheLine)
{
    const ImportCase& c = GetParam();
    DeviceImage image = factory();
    const auto errors = ApplyConfigurationText(image, QString::fromUtf8(c.text));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().line, c.line) << errors.front().reason.toStdString();
    EXPECT_TRUE(errors.front().reason.contains(QString::fromUtf8(c.reasonPart))) << errors.front().reason.toStdString();
    EXPECT_TRUE(image == factory()) << "a refused text must change nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigTextImport,
    ::testing::Values(
        ImportCase{"UnknownKey", "MaskEditPhone[1] = 123\nNoSuchKey = 1\n", 2, "неизвестный ключ NoSuchKey"},
        ImportCase{"RepeatedKey", "# c\nMaskEditPhone[1] = 1\nMaskEditPhone[1] = 2\n", 3, "повторяется"},
        ImportCase{"BadValue", "CheckBoxACK = да\n", 1, "допустимые значения"},
        ImportCase{"NoEquals", "[Соединение 1]\nMaskEditPhone[1]\n", 2, "КЛЮЧ = ЗНАЧЕНИЕ"},
        ImportCase{"OpenQuote", "MaskEditPassword = \"abc\n", 1, "кавычки"},
        ImportCase{"BadEscape", "MaskEditPassword = \"a\\qb\"\n", 1, "\\q"},
        ImportCase{"NotCp1251", "MaskEditBalansReqCMD = *1✓\n", 1, "позиции 3"},
        ImportCase{"RawOutsideArea", "[raw]\n0x14AC = 0x01\n", 2, "адрес байта"},
        ImportCase{"RawRepeated", "[raw]\n0x0010 = 0x01\n0x10 = 0x02\n", 3, "повторяется"},
        ImportCase{"NotInTheFile", "ComboBoxBatteryType = 1\n", 1, "не входит"},
        // Raw numbers are "0x" and hexadecimal digits, nothing a lenient parse would wrap.
        ImportCase{"RawValueNegative", "[raw]\n0x0010 = 0x-1\n", 2, "значение байта"},
        ImportCase{"RawValueNegativeFF", "[raw]\n0x0010 = 0x-FF\n", 2, "значение байта"},
        ImportCase{"RawValuePlus", "[raw]\n0x0010 = 0x+5\n", 2, "значение байта"},
        ImportCase{"RawValueBlank", "[raw]\n0x0010 = 0x 5\n", 2, "значение байта"},
        ImportCase{"RawValueTwoPrefixes", "[raw]\n0x0010 = 0x0x5\n", 2, "значение байта"},
        ImportCase{"RawValueTooLarge", "[raw]\n0x0010 = 0x100\n", 2, "значение байта"},
        ImportCase{"RawValueNoPrefix", "[raw]\n0x0010 = 15\n", 2, "значение байта"},
        ImportCase{"RawOffsetNegative", "[raw]\n0x-10 = 0x01\n", 2, "адрес байта"},
        ImportCase{"RawOffsetTwoPrefixes", "[raw]\n0x0x10 = 0x01\n", 2, "адрес байта"},
        // The format byte and version text make a configuration valid; the file header repeats them.
        ImportCase{"RawFormatByte", "[raw]\n0x0000 = 0x02\n", 2, "байта 0x0000"},
        ImportCase{"RawVersionByte", "# c\n[raw]\n0x0003 = 0x39\n", 3, "байта 0x0003"},
        ImportCase{"RawVersionEnd", "[raw]\n0x0008 = 0x41\n", 2, "байта 0x0008"}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

TEST(ConfigText, DiffNamesFieldsAndLooseBytes)
{
    DeviceImage a = factory();
    DeviceImage b = factory();
    ASSERT_TRUE(ApplyAssignments(b, {QStringLiteral("MaskEditPassword=abcd"), QStringLiteral("CheckBoxACK=0")}).empty());
    const int loose = unownedDifferences(a, randomArea(5), 1).front();
    b.setByte(loose, std::uint8_t(b.byte(loose) ^ std::uint8_t(~ownedMaskOfByte(loose))));
    const auto diffs = diffImages(a, b, 1);
    ASSERT_EQ(diffs.size(), 3u);
    EXPECT_EQ(diffs[0].entry->key, QStringLiteral("CheckBoxACK"));
    EXPECT_EQ(diffs[0].a, QStringLiteral("1"));
    EXPECT_EQ(diffs[0].b, QStringLiteral("0"));
    EXPECT_EQ(diffs[1].entry->key, QStringLiteral("MaskEditPassword"));
    EXPECT_EQ(diffs[1].b, QStringLiteral("abcd"));
    EXPECT_EQ(diffs[2].entry, nullptr);
    EXPECT_EQ(diffs[2].offset, loose);
    EXPECT_TRUE(diffImages(a, a, 1).empty());
}

} // namespace
} // namespace zel
