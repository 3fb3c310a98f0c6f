// The configuration as text: lossless round trips, quoting, and the refusals of import.
#include "files/config_file.h"
#include "files/config_text.h"
#include "image/configuration.h"
#include "image/field_diff.h"

#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <string>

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


// A configuration area as a controller or an edited file may hold it: every byte
// random except the file header (bytes 0-8) and the administrative password
// (bytes 20-28), which keep their factory values.
DeviceImage randomConfiguration(std::mt19937& rng)
{
    DeviceImage image = factory();
    for (int i = kConfigurationOffset; i < kConfigurationOffset + kConfigurationSize; ++i)
        if (i > 8 && !(i >= 20 && i <= 28))
            image.setByte(i, static_cast<std::uint8_t>(rng()));
    return image;
}

// The first byte at which the two areas differ, -1 when none.
int firstDifference(const DeviceImage& a, const DeviceImage& b)
{
    for (int i = kConfigurationOffset; i < kConfigurationOffset + kConfigurationSize; ++i)
        if (a.byte(i) != b.byte(i))
            return i;
    return -1;
}

// The field lines of a text in another order: sections and comments dropped, the
// [raw] section kept at the end (its lines name bytes, not keys).
QString shuffledLines(const QString& text, std::mt19937& rng)
{
    QStringList fields;
    QStringList raw;
    bool inRaw = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            inRaw = line == QStringLiteral("[raw]");
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        (inRaw ? raw : fields) << line;
    }
    std::shuffle(fields.begin(), fields.end(), rng);
    QString out = fields.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (!raw.isEmpty())
        out += QStringLiteral("[raw]\n") + raw.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return out;
}

// Export then import onto the factory configuration must give back the source area
// byte for byte, whole or changed-only, and in any order of the lines: one line's
// value never moves another's.
void expectExactRoundTrip(const DeviceImage& source, std::mt19937& rng, const std::string& what)
{
    for (bool changedOnly : {false, true}) {
        const QString text = ConfigurationToText(source, {changedOnly, 1});
        for (bool shuffled : {false, true}) {
            DeviceImage imported = factory();
            const auto errors = ApplyConfigurationText(imported, shuffled ? shuffledLines(text, rng) : text);
            ASSERT_TRUE(errors.empty()) << what << " changedOnly " << changedOnly << " line " << errors.front().line
                                        << ": " << errors.front().reason.toStdString();
            const int at = firstDifference(imported, source);
            ASSERT_EQ(at, -1) << what << " changedOnly " << changedOnly << " shuffled " << shuffled << ": byte " << at
                              << " is " << int(imported.byte(at)) << ", exported " << int(source.byte(at));
        }
    }
}

TEST(ConfigText, ExportImportIsExactForRandomAreas)
{
    std::mt19937 rng(24);
    for (int n = 0; n < 200; ++n) {
        const DeviceImage source = randomConfiguration(rng);
        expectExactRoundTrip(source, rng, "area " + std::to_string(n));
        if (HasFatalFailure())
            return;
    }
}

// Borders and levels whose stored values break the rules that tie them together on
// the page, so that one is written raw and its partner as text.
TEST(ConfigText, CoupledValuesSurviveExportImportAsStored)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::uint8_t>> bytes; // area offset, value
    };
    const Case cases[] = {
        // Lower temperature border 52 (no text: above the upper one) and upper border 39.
        {"temperature lower 52 over upper 39", {{2843, 0x34}, {2844, 39}}},
        {"temperature lower 61 over upper 60", {{2843, 61}, {2844, 60}}},
        {"temperature lower just under the upper", {{2843, 59}, {2844, 60}}},
        {"temperature upper beyond its range", {{2843, 0xE0}, {2844, 0x7F}}},
    };
    std::mt19937 rng(2843);
    for (const Case& c : cases) {
        DeviceImage source = factory();
        for (const auto& [offset, value] : c.bytes)
            source.setByte(offset, value);
        expectExactRoundTrip(source, rng, c.name);
    }
}


// The texts a field offers a user: every list item, both ends of its number range,
// the empty text, and what its control shows for some other configurations.
QStringList offeredTexts(const FieldEntry& e, const std::vector<DeviceImage>& shownIn)
{
    const FieldDef& f = *e.field;
    QStringList texts;
    const QStringList items = e.presentation && !e.presentation->items.isEmpty() ? e.presentation->items : f.items;
    texts << items;
    switch (f.kind) {
    case FieldKind::TriState: texts << "0" << "1" << "2"; break;
    case FieldKind::Bits: texts << "0" << QString::number((1LL << f.bitCount) - 1); break;
    case FieldKind::U8: texts << "0" << "255"; break;
    case FieldKind::U16: texts << "0" << "65535"; break;
    case FieldKind::U32: texts << "0" << "4294967295"; break;
    case FieldKind::S8: texts << "-128" << "127"; break;
    case FieldKind::S16: texts << "-32768" << "32767"; break;
    default: texts << QString(); break;
    }
    if (e.presentation && e.presentation->min)
        texts << QString::number(*e.presentation->min);
    if (e.presentation && e.presentation->max)
        texts << QString::number(*e.presentation->max);
    for (const DeviceImage& image : shownIn)
        if (const QString shown = fieldText(image, e); !isRawFieldText(shown))
            texts << shown;
    texts.removeDuplicates();
    return texts;
}

// The field records that each image byte holds part of.
const std::vector<std::vector<const FieldEntry*>>& entriesAtByte()
{
    static const std::vector<std::vector<const FieldEntry*>> at = [] {
        std::vector<std::vector<const FieldEntry*>> v(static_cast<size_t>(DeviceImage::size()));
        auto mark = [&v](const FieldEntry& e, int start) {
            for (int o = start; o < start + e.field->byteWidth() && o < DeviceImage::size(); ++o)
                if (o >= 0)
                    v[size_t(o)].push_back(&e);
        };
        for (const FieldEntry& e : fieldEntries()) {
            mark(e, e.field->recordOffset(e.record));
            if (e.field->offset2 >= 0)
                mark(e, e.field->offset2 + (e.record - 1) * e.field->stride);
        }
        return v;
    }();
    return at;
}

// The only fields a set of another one may move: no control of their own shows them
// apart from it (the wait time's copies), or their bytes mean something else once it
// changes (an action's parameter and output reaction, an address of the other type).
bool tiedTo(const FieldEntry& set, const FieldEntry& moved)
{
    struct Tie {
        const char* set;
        const char* moved;
    };
    static const Tie ties[] = {
        {"ComboBoxGPRSTranspWaitTime", "ComboBoxGPRSTranspWaitTimeCopy"},
        {"SchedulerActionType", "SchedulerActionParam"},
        {"SchedulerActionType", "SchedulerReaction"},
        {"ComboBoxDestType", "MaskEditServerIPAddr"},
    };
    const QString setName = QString::fromLatin1(set.field->name);
    const QString movedName = QString::fromLatin1(moved.field->name);
    return std::any_of(std::begin(ties), std::end(ties), [&](const Tie& t) {
        return setName == QLatin1String(t.set) && movedName.startsWith(QLatin1String(t.moved))
               && (set.field->count > 1 ? moved.record == set.record
                                        : moved.page == set.page || moved.page < 0);
    });
}

// set then get: exit 0 means get gives back the text set, or another spelling of the
// same value (one that stores the same bytes, never a raw form for a text in words);
// a refusal leaves the configuration as it was.
QString checkSetThenGet(const DeviceImage& base, const FieldEntry& e, const QString& text)
{
    DeviceImage image = base;
    const auto errors = ApplyAssignments(image, {e.key + QLatin1Char('=') + quoteConfigValue(text)});
    if (!errors.empty())
        return image == base ? QString() : QStringLiteral("refused (%1) but changed").arg(errors.front().reason);
    // Whatever rules tie fields together on a page, a set of one moves no other field.
    for (int offset = 0; offset < DeviceImage::size(); ++offset) {
        if (image.byte(offset) == base.byte(offset))
            continue;
        for (const FieldEntry* other : entriesAtByte()[size_t(offset)])
            if (other != &e && !tiedTo(e, *other) && fieldExactText(image, *other) != fieldExactText(base, *other))
                return QStringLiteral("stored, but moved %1").arg(other->key);
    }
    const QString got = fieldValueText(image, e);
    if (got == text)
        return {};
    DeviceImage again = base;
    if (isRawFieldText(got) || !ApplyAssignments(again, {e.key + QLatin1Char('=') + quoteConfigValue(got)}).empty()
        || !(again == image))
        return QStringLiteral("stored, but get gives \"%1\"").arg(got);
    return {};
}

TEST(ConfigText, SetStoresWhatItSaysOrRefuses)
{
    std::mt19937 rng(8);
    const std::vector<DeviceImage> bases = {factory(), randomConfiguration(rng), randomConfiguration(rng)};
    const std::vector<DeviceImage> shownIn = {randomConfiguration(rng), randomConfiguration(rng), randomConfiguration(rng)};
    QStringList failures;
    int stored = 0;
    for (const FieldEntry* e : fieldEntriesOfArea(1)) {
        const QStringList texts = offeredTexts(*e, shownIn);
        for (size_t b = 0; b < bases.size(); ++b)
            for (const QString& text : texts) {
                const QString problem = checkSetThenGet(bases[b], *e, text);
                if (!problem.isEmpty())
                    failures << QStringLiteral("base %1 %2=\"%3\": %4").arg(b).arg(e->key, text, problem);
                stored += problem.isEmpty();
            }
    }
    EXPECT_GT(stored, 0);
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failures:\n" << failures.mid(0, 80).join('\n').toStdString();
}

// One set naming many fields: every value it names comes back, whatever rules tie
// the fields on their pages (borders kept apart, a setting copied into others).
TEST(ConfigText, SetOfManyFieldsStoresEachAsGiven)
{
    std::mt19937 rng(9);
    QStringList failures;
    for (int n = 0; n < 6; ++n) {
        const DeviceImage base = n == 0 ? factory() : randomConfiguration(rng);
        const DeviceImage source = randomConfiguration(rng);
        QStringList assignments;
        std::vector<std::pair<const FieldEntry*, QString>> expected;
        QSet<int> rawScenarios;
        for (const FieldEntry* e : fieldEntriesOfArea(1))
            if (e->key.startsWith(QLatin1String("StringGrid2")) && isRawFieldText(fieldText(source, *e)))
                rawScenarios.insert(e->record);
        for (const FieldEntry* e : fieldEntriesOfArea(1)) {
            const QString text = fieldText(source, *e);
            // A scenario with a word no cell shows is left out whole: its other
            // segments read where the list ends from the word the set leaves out.
            const bool scenario = e->key.startsWith(QLatin1String("StringGrid2"));
            if (isRawFieldText(text) || e->key.startsWith(QLatin1String("MaskEditSysPassword"))
                || (scenario && rawScenarios.contains(e->record)))
                continue;
            assignments << e->key + QLatin1Char('=') + quoteConfigValue(text);
            expected.emplace_back(e, text);
        }
        DeviceImage image = base;
        const auto errors = ApplyAssignments(image, assignments);
        if (!errors.empty()) {
            failures << QStringLiteral("set %1 refused: %2").arg(n).arg(errors.front().reason);
            continue;
        }
        for (const auto& [e, text] : expected)
            if (fieldValueText(image, *e) != text)
                failures << QStringLiteral("set %1 %2=\"%3\": get gives \"%4\"").arg(n).arg(e->key, text, fieldValueText(image, *e));
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failures:\n" << failures.mid(0, 80).join('\n').toStdString();
}

} // namespace
} // namespace zel
