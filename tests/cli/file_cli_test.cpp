/*
 * Runs the built zelctl executable, whose path comes from ZEL_ZELCTL, against files in temporary
 * folders and checks its exit codes, printed lines and written files. The tests cover `defaults`
 * and `check`, the help texts, the text commands (set, get, diff, export, import, show) and the
 * effect of `--lang`. Each test first writes factory files with `defaults` and then works on them.
 * Expected bytes come from the library itself (BuildDefaultImage, BuildConfigurationFile, the
 * field catalogue), so the executable and the library are held to the same result.
 */
#include "files/config_file.h"
#include "image/configuration.h"
#include "image/field_meaning.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;

namespace {
struct CliRun {
    int code;
    QString out;
};
// Waits up to 30 s and captures only standard output; the test that checks standard error starts
// its own QProcess.
CliRun zelctl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZEL_ZELCTL), args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput())};
}
} // namespace

TEST(ZelctlFiles, DefaultsMatchesTheFactoryFileAndCheckReportsEachCode)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("factory.cnt");
    ASSERT_EQ(zelctl({"defaults", "-o", out}).code, 0);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    DeviceImage img;
    BuildDefaultImage(img);
    // `defaults` must write exactly what the library builds from the default image.
    EXPECT_EQ(bytes, BuildConfigurationFile(img));

    struct Case {
        const char* name;
        QByteArray bytes;
        int code;
    };
    QByteArray changed = bytes;
    // A single byte changed by one must make `check` answer 2.
    changed[100] = static_cast<char>(changed[100] + 1);
    const Case cases[] = {
        {"ok.cnt", bytes, 0},
        {"corrupt.cnt", changed, 2},
        {"old.cnt", QByteArray(bytes).replace(29, 5, "01.00"), 3},
    };
    for (const Case& c : cases) {
        QFile w(dir.filePath(c.name));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(c.bytes);
        w.close();
        const CliRun r = zelctl({"check", w.fileName()});
        EXPECT_EQ(r.code, c.code) << c.name;
        // Every `check` prints exactly one line, whatever its code.
        EXPECT_EQ(r.out.count('\n'), 1) << c.name;
    }
    // A missing file gives 1; `defaults` without `-o` gives 64, the same code as an unknown
    // command.
    EXPECT_EQ(zelctl({"check", dir.filePath("missing.cnt")}).code, 1);
    EXPECT_EQ(zelctl({"defaults"}).code, 64);
}

TEST(ZelctlFiles, HelpDescribesEveryCommand)
{
    const CliRun top = zelctl({"--help"});
    EXPECT_EQ(top.code, 0);
    // Each command must be named in the top help, and its own help must list the exit codes.
    for (const char* cmd : {"defaults", "check"}) {
        EXPECT_TRUE(top.out.contains(QString::fromLatin1(cmd))) << cmd;
        const CliRun help = zelctl({cmd, "--help"});
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(help.out.contains("Exit codes")) << cmd;
    }
    EXPECT_EQ(zelctl({"no-such-command"}).code, 64);
}

// show, set, get, export, import and diff on real files, through the executable.
TEST(ZelctlText, SetGetDiffExportImportWorkOnFiles)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("base.cnt");
    const QString edited = dir.filePath("edited.cnt");
    ASSERT_EQ(zelctl({"defaults", "-o", base}).code, 0);
    ASSERT_EQ(zelctl({"defaults", "-o", edited}).code, 0);
    // Two fresh factory files differ in nothing, so `diff` gives 0.
    EXPECT_EQ(zelctl({"diff", base, edited}).code, 0);

    // All assignments or none: one bad value leaves the file as it was.
    QFile before(edited);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();
    // One good and one bad assignment: code 8, and the file must stay identical byte for byte.
    EXPECT_EQ(zelctl({"set", edited, "MaskEditPhone[2]=+79001234567", "CheckBoxACK=maybe"}).code, 8);
    QFile same(edited);
    ASSERT_TRUE(same.open(QIODevice::ReadOnly));
    EXPECT_EQ(same.readAll(), original);
    same.close();

    // A keyword keeps its trailing blank, so it comes back quoted.
    ASSERT_EQ(zelctl({"set", edited, "MaskEditPhone[2]=+79001234567", "MaskEditBalansIdWord=\"Баланс \""}).code, 0);
    const CliRun got = zelctl({"get", edited, "MaskEditPhone[2]", "MaskEditBalansIdWord"});
    EXPECT_EQ(got.code, 0);
    // `get` prints one value per line, in the order the fields were asked for.
    EXPECT_EQ(got.out, QStringLiteral("+79001234567\n\"Баланс \"\n"));

    const CliRun diff = zelctl({"diff", base, edited, "--lang", "ru"});
    // A difference makes `diff` give 1, and the one changed field takes exactly two lines of
    // output.
    EXPECT_EQ(diff.code, 1);
    EXPECT_TRUE(diff.out.contains(QStringLiteral("Соединение 2 / ")));
    EXPECT_TRUE(diff.out.contains(QStringLiteral("(MaskEditPhone[2]):  -> +79001234567"))) << diff.out.toStdString();
    EXPECT_EQ(diff.out.count('\n'), 2);

    const QString text = dir.filePath("edited.txt");
    const QString back = dir.filePath("back.cnt");
    // Export of the changed fields and import back must give a file that `diff` finds equal to the
    // edited one.
    ASSERT_EQ(zelctl({"export", edited, "-o", text, "--changed"}).code, 0);
    ASSERT_EQ(zelctl({"import", text, "-o", back}).code, 0);
    EXPECT_EQ(zelctl({"diff", edited, back}).code, 0);

    // A bad line names the file and the line, and nothing is written.
    QFile bad(dir.filePath("bad.txt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("[Соединение 1]\nMaskEditPhone[1] = 1\nNoSuchKey = 2\n");
    bad.close();
    QProcess p;
    p.start(QStringLiteral(ZEL_ZELCTL), {"import", bad.fileName(), "-o", dir.filePath("never.cnt")});
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 8);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(bad.fileName() + ":3: "));
    EXPECT_FALSE(QFile::exists(dir.filePath("never.cnt")));

    const CliRun shown = zelctl({"show", edited, "--changed", "--lang", "ru"});
    EXPECT_EQ(shown.code, 0);
    EXPECT_TRUE(shown.out.contains(QStringLiteral("[Соединение 2]\n")));
}

// The factory configuration in words: a raw value only for bytes no page shows, and
// the servers' unset addresses as empty texts that import back to the same bytes.
TEST(ZelctlText, ShowOfTheFactoryUsesWordsWhereAControlShowsTheValue)
{
    QTemporaryDir dir;
    const QString factory = dir.filePath("factory.cnt");
    ASSERT_EQ(zelctl({"defaults", "-o", factory}).code, 0);
    const CliRun shown = zelctl({"show", factory, "--lang", "ru"});
    ASSERT_EQ(shown.code, 0);
    int values = 0;
    QStringList rawOnAPage;
    for (const QString& line : shown.out.split('\n')) {
        const int eq = line.indexOf(QStringLiteral(" = "));
        if (line.startsWith('#') || line.startsWith('[') || eq < 0)
            continue;
        ++values;
        const QString key = line.left(eq);
        const FieldEntry* entry = findFieldEntry(key);
        ASSERT_NE(entry, nullptr) << key.toStdString();
        // A raw value is allowed only for fields with no page (page below 0).
        if (isRawFieldText(line.mid(eq + 3)) && entry->page >= 0)
            rawOnAPage << line;
    }
    // The number of value lines must equal the number of area 1 fields.
    EXPECT_EQ(values, int(fieldEntriesOfArea(1).size()));
    EXPECT_TRUE(rawOnAPage.isEmpty()) << rawOnAPage.join('\n').toStdString();
    for (const char* line : {"MaskEditServerIPAddr[1] = \n", "MaskEditServerIPAddr[2] = \n", "MaskEditServerIPAddr[3] = \n"})
        EXPECT_TRUE(shown.out.contains(QString::fromLatin1(line))) << line;

    // The empty text empties an address of either type; import of the show gives the
    // factory bytes back.
    const QString edited = dir.filePath("edited.cnt");
    ASSERT_EQ(zelctl({"defaults", "-o", edited}).code, 0);
    // Server 1 gets an IP, server 2 the domain type and a name; emptying both and restoring the
    // type must give the factory bytes again.
    ASSERT_EQ(zelctl({"set", edited, "MaskEditServerIPAddr[1]=10.0.0.1", "ComboBoxDestType[2]=Доменное имя (требуется DNS)",
                      "MaskEditServerIPAddr[2]=example.org"})
                  .code,
              0);
    ASSERT_EQ(zelctl({"set", edited, "MaskEditServerIPAddr[1]=", "MaskEditServerIPAddr[2]=", "ComboBoxDestType[2]=IP адрес"}).code, 0);
    EXPECT_EQ(zelctl({"diff", factory, edited}).code, 0);
    const QString text = dir.filePath("factory.txt");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(shown.out.toUtf8());
    f.close();
    const QString back = dir.filePath("back.cnt");
    ASSERT_EQ(zelctl({"import", text, "-o", back}).code, 0);
    QFile a(factory), b(back);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

namespace {

// In English, `show` and `diff` speak English except for what the configuration holds
// (the factory names of inputs, outputs and profiles); the text form stays Russian.
TEST(ZelctlLanguage, ShowAndDiffInEnglishExportUnchanged)
{
    QTemporaryDir dir;
    const QString factory = dir.filePath(QStringLiteral("factory.cnt"));
    const QString edited = dir.filePath(QStringLiteral("edited.cnt"));
    ASSERT_EQ(zelctl({"defaults", "-o", factory}).code, 0);
    ASSERT_TRUE(QFile::copy(factory, edited));
    ASSERT_EQ(zelctl({"set", edited, "ComboBoxSensType[3]=Аналоговый"}).code, 0);

    const CliRun shown = zelctl({"show", factory, "--lang", "en"});
    ASSERT_EQ(shown.code, 0);
    QStringList factoryNames;
    // A line whose value is exactly one of these factory names is exempt from the Cyrillic check.
    for (const zel::FieldDef& f : zel::fieldCatalogue())
        for (const QString& t : f.factoryText)
            factoryNames << t;
    // The range U+0400 to U+04FF is the Cyrillic block.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList russian;
    for (const QString& line : shown.out.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1String(" = "));
        if (eq > 0 && factoryNames.contains(line.mid(eq + 3)))
            continue;
        if (line.contains(cyrillic))
            russian << line;
    }
    EXPECT_TRUE(russian.isEmpty()) << russian.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("[General connection parameters]\n")));

    const CliRun diff = zelctl({"diff", factory, edited, "--lang", "en"});
    EXPECT_TRUE(diff.out.contains(QStringLiteral("Input 3 / Input type (ComboBoxSensType[3]): ")))
        << diff.out.toStdString();
    EXPECT_TRUE(diff.out.contains(QStringLiteral("-> Analogue"))) << diff.out.toStdString();

    const CliRun ru = zelctl({"export", factory, "--lang", "ru"});
    const CliRun en = zelctl({"export", factory, "--lang", "en"});
    // The text form does not depend on `--lang`: both exports must be identical.
    EXPECT_EQ(ru.out, en.out);
}

} // namespace
