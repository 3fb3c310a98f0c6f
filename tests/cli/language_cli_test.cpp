// zelctl's messages in the chosen language: the file layer's verdicts, the checks of a
// provisioning plan and the failures of writing follow --lang; Russian stays as it was.
#include "cli_harness.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel::cli_test;

namespace {

TEST(LanguageCli, MessagesFollowLangAndRussianStaysAsItWas)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.cnt");
    ASSERT_EQ(zelctl({"defaults", "-o", good}).code, 0);
    const QString garbage = dir.filePath("garbage.cnt");
    writeFile(garbage, QByteArray(600, 'x'));
    const QString missing = dir.filePath("missing.cnt");
    const QString units = dir.filePath("units.csv");
    // A wrong first column, an unknown key and a short IMEI: the plan is refused before anything is sent.
    writeFile(units, "SERIAL,NoSuchKey\n123,1\n");
    const QString unwritable = dir.filePath("no/such/dir/out.cnt");

    struct Case {
        QStringList args;
        int code;
        const char* russian; // the message without --lang en, exactly as printed before
        const char* english;
    };
    const Case cases[] = {
        {{"check", good}, 0, "OK: конфигурация загружена", "OK: configuration loaded"},
        {{"check", missing}, 1, "Невозможно открыть файл", "Cannot open the file"},
        {{"check", garbage}, 2, "Неизвестный формат файла", "Unknown file format"},
        {{"defaults", "-o", unwritable}, 1, "Невозможно сохранить файл: ", "Cannot save the file: "},
        {{"import", dir.filePath("missing.txt"), "-o", dir.filePath("out.cnt")}, 7, "Невозможно открыть файл: ", "Cannot open the file: "},
        {{"provision", "--port", "/nonexistent/port", "--base", good, "--units", units}, 8,
         "первый столбец должен называться IMEI", "the first column must be named IMEI"},
    };
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliResult ru = zelctl(c.args + QStringList{"--lang", "ru"});
        EXPECT_EQ(ru.code, c.code);
        EXPECT_TRUE((ru.out + ru.err).contains(QString::fromUtf8(c.russian))) << (ru.out + ru.err).toStdString();
        const CliResult en = zelctl(c.args + QStringList{"--lang", "en"});
        EXPECT_EQ(en.code, c.code);
        const QString all = en.out + en.err;
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.english))) << all.toStdString();
        EXPECT_FALSE(all.contains(cyrillic)) << all.toStdString();
    }
}

} // namespace
