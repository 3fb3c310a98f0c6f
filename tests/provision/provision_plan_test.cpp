// The inputs of a batch: CSV splitting, the units file and the base, and the errors
// that must name file, line and column before anything is sent.
#include "files/config_file.h"
#include "image/configuration.h"
#include "image/field_meaning.h"
#include "provision/provision_plan.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zel {
namespace {

// Reads a field's value for comparison. An unknown key returns a marker text, so the comparison
// fails instead of dereferencing null. Text fields are read raw from the image at the record's
// offset and width; all other kinds go through fieldText.
QString field(const DeviceImage& image, const char* key)
{
    const FieldEntry* e = findFieldEntry(QString::fromLatin1(key));
    if (!e)
        return QStringLiteral("<no such key>");
    // Texts as stored: a stored administrative password has no control text of its own.
    if (e->field->kind == FieldKind::Text)
        return image.text(e->field->recordOffset(e->record), e->field->width);
    return fieldText(image, *e);
}

// Flattens parsed records to their cell texts so a whole parse can be compared with one EXPECT_EQ.
std::vector<QStringList> cellsOf(const std::vector<CsvRecord>& records)
{
    std::vector<QStringList> out;
    for (const CsvRecord& r : records) {
        QStringList cells;
        for (const CsvCell& c : r.cells)
            cells << c.text;
        out.push_back(cells);
    }
    return out;
}

TEST(ProvisionCsv, QuotingAndLineBreaks)
{
    const QString text = QStringLiteral("a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
                                         "\r\n"
                                         "\"two\nlines\",,x\n"
                                         "last,\"\",\"\"\"\"");
    std::vector<ProvisionSourceError> errors;
    const auto records = ParseCsv(text, QLatin1Char(','), QStringLiteral("u.csv"), &errors);
    // The streamed message is evaluated only on failure, when errors is non-empty, so front() has
    // an element.
    ASSERT_TRUE(errors.empty()) << errors.front().text().toStdString();
    const std::vector<QStringList> expected{{"a", "b,c", "say \"hi\""}, {"two\nlines", "", "x"}, {"last", "", "\""}};
    EXPECT_EQ(cellsOf(records), expected);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].line, 3);
    EXPECT_EQ(records[2].line, 5); // the quoted line break counts
    EXPECT_EQ(records[1].cells[2].line, 4);
    EXPECT_EQ(records[1].cells[2].column, 9);
}

TEST(ProvisionCsv, SeparatorFromTheHeaderAndFieldQuoting)
{
    // Only the header line decides: the second line's comma in this first case is ignored.
    // Separators inside quotes do not count, as the last two cases show. In the second case, where
    // each appears once outside quotes, the comma is chosen.
    EXPECT_EQ(DetectCsvSeparator(QStringLiteral("IMEI;MaskEditPhone[1]\n1;2,3")), QLatin1Char(';'));
    EXPECT_EQ(DetectCsvSeparator(QStringLiteral("IMEI,MaskEditPhone[1];x\n")), QLatin1Char(','));
    EXPECT_EQ(DetectCsvSeparator(QStringLiteral("\"a;b\",c")), QLatin1Char(','));
    EXPECT_EQ(DetectCsvSeparator(QStringLiteral("\"a,b\";c")), QLatin1Char(';'));
    // CsvField must quote each value so that ParseCsv reads it back unchanged, including an empty
    // QString.
    for (const QString& v : {QStringLiteral("plain"), QStringLiteral("a,b"), QStringLiteral("say \"hi\""),
                             QStringLiteral("two\nlines"), QString()}) {
        std::vector<ProvisionSourceError> errors;
        const auto records = ParseCsv(CsvField(v) + QStringLiteral(",end"), QLatin1Char(','), QStringLiteral("x"), &errors);
        ASSERT_EQ(records.size(), 1u) << v.toStdString();
        EXPECT_EQ(records[0].cells[0].text, v);
    }
}

// One record read over the last: nothing of a longer, quoted or broken record stays.
TEST(ProvisionCsv, ReaderReusesNothingOfTheRecordBefore)
{
    const QString text = QStringLiteral("\"q\",wide,row,\"three\"\n"
                                         "plain,\"\"\n"
                                         "bad\"cell,x\n"
                                         "\n"
                                         "\"a\"\"b\"\n");
    struct Expected {
        int line;
        QStringList texts;
        std::vector<bool> quoted;
    };
    const std::vector<Expected> expected{
        {1, {"q", "wide", "row", "three"}, {true, false, false, true}},
        {2, {"plain", ""}, {false, true}},
        {5, {"a\"b"}, {true}},
    };
    std::vector<ProvisionSourceError> errors;
    // The reader fills the same CsvRecord on each next(). The test checks that cells and quoted
    // flags from a wider earlier record do not carry over.
    CsvReader reader(text, QLatin1Char(','), QStringLiteral("u.csv"), &errors);
    CsvRecord record;
    std::size_t k = 0;
    while (reader.next(&record)) {
        ASSERT_LT(k, expected.size());
        EXPECT_EQ(record.line, expected[k].line) << k;
        QStringList texts;
        std::vector<bool> quoted;
        for (const CsvCell& c : record.cells) {
            texts << c.text;
            quoted.push_back(c.quoted);
        }
        EXPECT_EQ(texts, expected[k].texts) << k;
        EXPECT_EQ(quoted, expected[k].quoted) << k;
        ++k;
    }
    EXPECT_EQ(k, expected.size());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 3);
}

// The base is in text form, one "key = value" per line. The units file uses ';' and has IMEI as
// its first column, followed by field keys. Each unit is the base with its row's non-blank cells
// stored over it.
TEST(ProvisionPlanTest, RowsOverTheBase)
{
    const QString base = QStringLiteral("MaskEditPhone[1] = +70000000001\nMaskEditPhone[2] = +70000000002\n");
    const QString units = QStringLiteral("IMEI;MaskEditPhone[2];MaskEditBalansReqCMD;MaskEditSysPassword\r\n"
                                         "111111111111111;+71111111111;;\r\n"
                                         " 222222222222222 ; +72222 ;\"+7;3\";pw2\r\n");
    ProvisionPlan plan;
    std::vector<ProvisionSourceError> errors;
    // Takes the base text and its file name, then the units text and its file name. Errors name
    // these files.
    ASSERT_TRUE(plan.loadText(base, "base.txt", units, "u.csv", &errors)) << errors.front().text().toStdString();
    EXPECT_TRUE(plan.hasUnits());
    EXPECT_EQ(field(plan.base(), "MaskEditPhone[2]"), "+70000000002");
    ASSERT_EQ(plan.units().size(), 2u);

    const std::optional<ProvisionUnit> first = plan.unitFor("111111111111111");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->line, 2);
    EXPECT_EQ(field(first->image, "MaskEditPhone[1]"), "+70000000001"); // not in the file: base
    EXPECT_EQ(field(first->image, "MaskEditPhone[2]"), "+71111111111");
    // A blank cell leaves the base value, and for this key the base value is empty.
    EXPECT_EQ(field(first->image, "MaskEditBalansReqCMD"), "");           // blank cell: base
    EXPECT_EQ(field(first->image, "MaskEditSysPassword"), "");

    // Cells are text-form values: blanks around them go.
    const std::optional<ProvisionUnit> second = plan.unitFor("222222222222222");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(field(second->image, "MaskEditPhone[2]"), "+72222");
    EXPECT_EQ(field(second->image, "MaskEditBalansReqCMD"), "+7;3");
    EXPECT_EQ(field(second->image, "MaskEditSysPassword"), "pw2");
    // An IMEI with no row gives no unit.
    EXPECT_FALSE(plan.unitFor("333333333333333").has_value());

    // Nothing outside the named fields moves.
    DeviceImage expected = plan.base();
    storeFieldText(expected, *findFieldEntry("MaskEditPhone[2]"), "+71111111111");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first->image.data()), kImageSize),
              QByteArray(reinterpret_cast<const char*>(expected.data()), kImageSize));
}

// A blank cell keeps the base value; a quoted empty cell is an empty value, as is the
// text form's own quoted empty text.
TEST(ProvisionPlanTest, QuotedEmptyTextEmptiesABaseValue)
{
    // Blank and space-only cells keep +7000, and "" empties it. The cell of six quotes unquotes to
    // two quotes, the text form's quoted empty text, which also empties it. "+71" unquotes to +71.
    struct Case {
        const char* cell;
        const char* value;
    };
    const Case cases[] = {
        {"", "+7000"},
        {"  ", "+7000"},
        {"\"\"", ""},
        {"\"\"\"\"\"\"", ""},
        {"\"+71\"", "+71"},
    };
    for (const Case& c : cases) {
        ProvisionPlan plan;
        std::vector<ProvisionSourceError> errors;
        ASSERT_TRUE(plan.loadText("MaskEditPhone[1] = +7000\n", "b",
                                  QStringLiteral("IMEI,MaskEditPhone[1]\n111111111111111,%1\n").arg(QLatin1String(c.cell)),
                                  "u", &errors))
            << c.cell;
        EXPECT_EQ(field(plan.unitFor("111111111111111")->image, "MaskEditPhone[1]"), QString::fromLatin1(c.value)) << c.cell;
    }
}

// One refused input: the test name, the base text, the units text, and the exact text of the first
// error.
struct BadInput {
    const char* name;
    const char* base;
    const char* units;
    const char* error; // the first error, in full
};

class ProvisionPlanErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(ProvisionPlanErrors, NameFileLineAndColumn)
{
    const BadInput& k = GetParam();
    ProvisionPlan plan;
    std::vector<ProvisionSourceError> errors;
    // A failed load must leave the plan unloaded with no units, whatever rows were good.
    EXPECT_FALSE(plan.loadText(QString::fromUtf8(k.base), "base.txt", QString::fromUtf8(k.units), "u.csv", &errors));
    EXPECT_FALSE(plan.loaded());
    EXPECT_TRUE(plan.units().empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().text(), QString::fromUtf8(k.error));
}

// Columns are 1-based positions in the physical line. For example, in
// IMEI,MaskEditPhone[1],MaskEditFoo the unknown key starts at 23: 4 letters, a comma, 16 key
// characters, a comma. TooFewCells points at 20, one past the 19-character row.
INSTANTIATE_TEST_SUITE_P(
    Table, ProvisionPlanErrors,
    ::testing::Values(
        BadInput{"UnknownKey", "", "IMEI,MaskEditPhone[1],MaskEditFoo\n", "u.csv:1:23: неизвестный ключ MaskEditFoo"},
        BadInput{"FirstColumn", "", "Serial,MaskEditPhone[1]\n", "u.csv:1:1: первый столбец должен называться IMEI"},
        BadInput{"RepeatedKey", "", "IMEI,MaskEditPhone[1],MaskEditPhone[1]\n",
                 "u.csv:1:23: ключ MaskEditPhone[1] повторяется (впервые в столбце 2)"},
        BadInput{"NoHeader", "", "\n\n", "u.csv: нет строки заголовка: IMEI и ключи полей"},
        BadInput{"ImeiAsSpreadsheetNumber", "", "IMEI,MaskEditPhone[1]\n3.56938E+14,+7\n",
                 "u.csv:2:1: IMEI «3.56938E+14»: ожидается 15 цифр"},
        BadInput{"RepeatedImei", "", "IMEI,MaskEditPhone[1]\n111111111111111,+71\n111111111111111,+72\n",
                 "u.csv:3:1: IMEI 111111111111111 повторяется (впервые в строке 2)"},
        BadInput{"ValueRefused", "", "IMEI,MaskEditPhone[1]\n111111111111111,1234567890123456\n",
                 "u.csv:2:17: MaskEditPhone[1]: допустимы только цифры, первым символом также «+» или «-», не более 15 символов"},
        BadInput{"TooManyCells", "", "IMEI,MaskEditPhone[1]\n111111111111111,+71,+72\n",
                 "u.csv:2:21: в строке 3 значений, а в заголовке 2 столбцов"},
        BadInput{"TooFewCells", "", "IMEI,MaskEditPhone[1],MaskEditPhone[2]\n111111111111111,+71\n",
                 "u.csv:2:20: в строке 2 значений, а в заголовке 3 столбцов"},
        BadInput{"QuoteLeftOpen", "", "IMEI,MaskEditPhone[1]\n111111111111111,\"+71\n",
                 "u.csv:2:17: кавычка не закрыта"},
        BadInput{"TextAfterQuote", "", "IMEI,MaskEditPhone[1]\n111111111111111,\"+71\"x\n",
                 "u.csv:2:22: после закрывающей кавычки ожидается разделитель «,»"},
        BadInput{"BadTextFormQuote", "", "IMEI,MaskEditPhone[1]\n111111111111111,\"\"\"+7\"\"x\"\n",
                 "u.csv:2:17: MaskEditPhone[1]: после закрывающей кавычки не должно быть текста"},
        BadInput{"BaseValue", "\n  MaskEditPhone[1] =  1234567890123456\n", "IMEI\n",
                 "base.txt:2:23: MaskEditPhone[1]: допустимы только цифры, первым символом также «+» или «-», не более 15 символов"},
        BadInput{"BaseKey", "# x\nMaskEditNope = 1\n", "IMEI\n", "base.txt:2:1: неизвестный ключ MaskEditNope"}),
    [](const auto& info) { return std::string(info.param.name); });

// The address type decides how the server address is read, and storing the type
// rewrites the address: each row is checked in column order over the base alone,
// whatever the rows before it stored and whatever a refused value in it.
TEST(ProvisionPlanTest, RowsDependingOnTheirOwnValuesAreCheckedOverTheBase)
{
    // The domain row sets its own type; the IP row leaves it blank and so takes the base's. Column
    // 22 is the address in a row with empty type and a three-character phone, and column 46 is the
    // phone after the 28-character type.
    const QString header = QStringLiteral("IMEI,ComboBoxDestType[1],MaskEditPhone[1],MaskEditServerIPAddr[1]\n");
    const QString domainRow = QStringLiteral("111111111111111,Доменное имя (требуется DNS),+71,example.org\n");
    const QString ipRow = QStringLiteral("222222222222222,,+72,10.0.0.2\n");
    const QString ipError = QStringLiteral("MaskEditServerIPAddr[1]: тип адреса «IP адрес»: допустим адрес IPv4, четыре "
                                           "числа от 0 до 255 через точку");
    const QString phoneError = QStringLiteral("MaskEditPhone[1]: допустимы только цифры, первым символом также «+» или "
                                              "«-», не более 15 символов");
    struct Case {
        const char* name;
        QString rows;
        QStringList errors;
    };
    const Case cases[] = {
        {"domain then ip", domainRow + ipRow, {}},
        {"ip then domain", ipRow + domainRow, {}},
        // The type a row before stored is not the base's.
        {"domain address without its type", domainRow + QStringLiteral("333333333333333,,+73,example.org\n"),
         {QStringLiteral("u.csv:3:22: ") + ipError}},
        // After the refused phone the row's own type still holds for its address.
        {"refused value before a dependent one",
         QStringLiteral("333333333333333,Доменное имя (требуется DNS),+7x,example.org\n") + ipRow,
         {QStringLiteral("u.csv:2:46: ") + phoneError}},
        {"refused values around the type",
         QStringLiteral("333333333333333,Доменное имя (требуется DNS),+7x,10.0.0.256\n"
                        "444444444444444,,+7y,example.org\n"),
         {QStringLiteral("u.csv:2:46: ") + phoneError, QStringLiteral("u.csv:3:18: ") + phoneError,
          QStringLiteral("u.csv:3:22: ") + ipError}},
    };
    for (const Case& c : cases) {
        ProvisionPlan plan;
        std::vector<ProvisionSourceError> errors;
        // Collects every error in order, joined so a mismatch shows all of them at once.
        const bool loaded = plan.loadText("", "b", header + c.rows, "u.csv", &errors);
        QStringList texts;
        for (const auto& e : errors)
            texts << e.text();
        EXPECT_EQ(texts.join('\n').toStdString(), c.errors.join('\n').toStdString()) << c.name;
        // The load succeeds exactly when no error is expected.
        EXPECT_EQ(loaded, c.errors.isEmpty()) << c.name;
        if (!loaded)
            continue;
        // Each unit is the base with its row stored in column order, and nothing else.
        for (const auto& [imei, values] :
             {std::pair{"111111111111111", QStringList{"Доменное имя (требуется DNS)", "+71", "example.org"}},
              std::pair{"222222222222222", QStringList{"", "+72", "10.0.0.2"}}}) {
            DeviceImage expected = plan.base();
            const QStringList keys = plan.keys();
            for (int k = 0; k < keys.size(); ++k) {
                if (values[k].isEmpty())
                    continue;
                ASSERT_TRUE(storeFieldText(expected, *findFieldEntry(keys[k]), values[k]).ok);
            }
            const std::optional<ProvisionUnit> unit = plan.unitFor(imei);
            ASSERT_TRUE(unit.has_value()) << c.name;
            // ConfigurationSha256 hashes the configuration area, so equal hashes mean the unit and
            // the hand-built image agree there.
            EXPECT_EQ(ConfigurationSha256(unit->image), ConfigurationSha256(expected)) << c.name << " " << imei;
            EXPECT_EQ(fieldText(unit->image, *findFieldEntry("MaskEditServerIPAddr[1]")), values[2]) << c.name;
        }
    }
}

// Every bad row is reported, not just the first.
TEST(ProvisionPlanTest, AllErrorsAtOnce)
{
    ProvisionPlan plan;
    std::vector<ProvisionSourceError> errors;
    EXPECT_FALSE(plan.loadText("", "b", "IMEI,MaskEditPhone[1]\n1,+7\n111111111111111,1234567890123456\n2,+7\n", "u",
                               &errors));
    QStringList lines;
    for (const auto& e : errors)
        lines << QString::number(e.line);
    EXPECT_EQ(lines, QStringList({"2", "3", "4"}));
}

class ProvisionPlanFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Writes bytes to a file in the temporary directory and returns its path. The QFile closes
    // when it goes out of scope, before the caller opens the path.
    QString write(const char* name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

// The same plan accepts a configuration file or a text form as its base. A text base is applied
// over the factory image, so it reaches the same configuration as the file built from it.
TEST_F(ProvisionPlanFiles, BaseAsConfigurationFileOrText)
{
    DeviceImage image;
    BuildDefaultImage(image);
    storeFieldText(image, *findFieldEntry("MaskEditPhone[4]"), "+74444");
    const QString cnt = dir.filePath("base.cnt");
    ASSERT_EQ(WriteConfigurationFile(image, cnt), 0);
    // The units file starts with three prefix bytes and uses CRLF, and must still parse with IMEI
    // as its first heading.
    const QString units = write("u.csv", "\xEF\xBB\xBFIMEI,MaskEditPhone[5]\r\n111111111111111,+75555\r\n");

    ProvisionPlan plan;
    std::vector<ProvisionSourceError> errors;
    ASSERT_TRUE(plan.load(cnt, units, &errors)) << errors.front().text().toStdString();
    EXPECT_EQ(field(plan.unitFor("111111111111111")->image, "MaskEditPhone[4]"), "+74444");
    EXPECT_EQ(field(plan.unitFor("111111111111111")->image, "MaskEditPhone[5]"), "+75555");

    const QString text = write("base.txt", "MaskEditPhone[4] = +74444\n");
    // Loading again with an empty units path replaces the earlier plan and leaves no units.
    ASSERT_TRUE(plan.load(text, QString(), &errors));
    EXPECT_FALSE(plan.hasUnits());
    EXPECT_EQ(ConfigurationSha256(plan.base()), ConfigurationSha256(image));
    // ConfigurationSha256 is the plain SHA-256, in lowercase hex, of the first kConfigurationSize
    // bytes of the image.
    const QByteArray area(reinterpret_cast<const char*>(image.data()), kConfigurationSize);
    EXPECT_EQ(ConfigurationSha256(image),
              QString::fromLatin1(QCryptographicHash::hash(area, QCryptographicHash::Sha256).toHex()));
}

// A missing file is flagged unreadable. A file that reads but is not UTF-8 is not flagged, and its
// error names the path. A configuration file whose header names another format is refused with an
// error that starts with its path.
TEST_F(ProvisionPlanFiles, UnreadableAndUndecodableFiles)
{
    const QString base = write("base.txt", "# the factory configuration\n");
    ProvisionPlan plan;
    std::vector<ProvisionSourceError> errors;
    EXPECT_FALSE(plan.load(dir.filePath("missing.cnt"), QString(), &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].unreadable);

    errors.clear();
    const QString cp1251 = write("u.csv", "IMEI,MaskEditPhone[1]\n111111111111111,\xCF\xF0\xE8\n");
    EXPECT_FALSE(plan.load(base, cp1251, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].unreadable);
    EXPECT_EQ(errors[0].text(), cp1251 + QStringLiteral(": файл не в кодировке UTF-8"));

    errors.clear();
    // A header naming another format version, followed by one more zero byte than the
    // configuration area holds.
    const QString otherFormat = write("old.cnt", "[ZELControllerConfiguration_v09.99]" + QByteArray(kConfigurationSize + 1, '\0'));
    EXPECT_FALSE(plan.load(otherFormat, QString(), &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].text().startsWith(otherFormat + QStringLiteral(": "))) << errors[0].text().toStdString();
}

} // namespace
} // namespace zel
