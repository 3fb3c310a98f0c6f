// The configuration as text: lossless round trips, quoting, and the refusals of import.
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
        ImportCase{"NotInTheFile", "ComboBoxBatteryType = 1\n", 1, "не входит"}),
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
