// zelctl import and provision on odd input: old line ends, byte-order marks, raw bytes
// that would break the file, endless input, floods of errors and NUL bytes.
#include "cli_harness.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel::cli_test;

namespace {

// One row per input: the bytes to import, the exit code it must give and a piece of text its
// stderr must contain.
struct ImportCase {
    const char* name;
    QByteArray text;
    int code;
    const char* err; // a part of stderr; "" when none is expected
};

} // namespace

// Each input is imported into its own output file named after the row, so a row that should fail
// can be checked for leaving no file behind while earlier outputs stay in place.
TEST(ZelctlImport, LineEndsMarksRawBytesAndRefusals)
{
    QTemporaryDir dir;
    const QString factory = dir.filePath("factory.cnt");
    ASSERT_EQ(zelctl({"defaults", "-o", factory}).code, 0);
    ASSERT_EQ(zelctl({"set", factory, "MaskEditPhone[1]=+70000000001", "MaskEditPassword=abc"}).code, 0);
    // The export of only the changed settings is the reference text; the assertion pins its "key =
    // value" line form, since the CR and CRLF rows are made by rewriting these line ends.
    const QByteArray lf = zelctl({"export", factory, "--changed"}).out.toUtf8();
    ASSERT_TRUE(lf.contains("MaskEditPhone[1] = +70000000001\n"));
    // Fifty lines with unknown keys give fifty errors; the row expects 30 of them to be
    // summarised, so 20 are listed, and those 20 lines plus the summary line meet the cap of 21
    // checked below.
    QByteArray flood;
    for (int i = 0; i < 50; ++i)
        flood += "NoSuchKey" + QByteArray::number(i) + " = 1\n";

    // The first three rows hold the same settings with different line ends and a leading
    // byte-order mark and must import cleanly; the others must be refused with exit 8. The NUL row
    // passes the length 12 because a literal would end at "Bad".
    const ImportCase cases[] = {
        {"LF", lf, 0, ""},
        {"CR only", QByteArray(lf).replace('\n', '\r'), 0, ""},
        {"CRLF with a mark", "\xEF\xBB\xBF" + QByteArray(lf).replace("\n", "\r\n"), 0, ""},
        {"empty", "", 8, "файл пуст"},
        {"raw version byte", "[raw]\n0x0004 = 0x39\n", 8, "байта 0x0004"},
        {"raw wrapping value", "[raw]\n0x0010 = 0x-1\n", 8, ":2: значение байта"},
        {"a flood of errors", flood, 8, "и ещё 30 ошибок"},
        {"a NUL in a key", QByteArray("Bad\0Key = 1\n", 12), 8, "Bad\\x00Key"},
    };
    for (const ImportCase& c : cases) {
        const QString in = dir.filePath("in.txt");
        const QString out = dir.filePath(QStringLiteral("%1.cnt").arg(QString::fromLatin1(c.name)));
        writeFile(in, c.text);
        const CliResult r = zelctl({"import", in, "-o", out});
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << c.name << ": " << r.err.toStdString();
        // No raw NUL may reach stderr; the NUL row expects the byte escaped in the key's name
        // instead.
        EXPECT_FALSE(r.err.contains(QChar(0))) << c.name;
        EXPECT_LE(r.err.count('\n'), 21) << c.name;
        // A clean import must give exactly the factory configuration, which diff confirms by
        // exiting 0.
        if (c.code == 0)
            EXPECT_EQ(zelctl({"diff", factory, out}).code, 0) << c.name;
        else
            EXPECT_FALSE(QFile::exists(out)) << c.name;
    }
}

#ifdef Q_OS_UNIX
// Endless input is refused with its limit instead of exhausting memory.
TEST(ZelctlImport, EndlessInputIsRefused)
{
    QTemporaryDir dir;
    // /dev/zero never reaches its end, so import must stop at its size limit and exit 8 instead of
    // reading on.
    CliResult r = zelctl({"import", "/dev/zero", "-o", dir.filePath("x.cnt")});
    EXPECT_EQ(r.code, 8) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("файл больше 4 МиБ"))) << r.err.toStdString();
    writeFile(dir.filePath("base.txt"), "# the factory configuration\n");
    // The port path does not exist, so the exit 8 and the message about /dev/zero must come from
    // reading the units, under a larger limit than import's.
    r = zelctl({"provision", "--port", dir.filePath("nowhere"), "--base", dir.filePath("base.txt"), "--units", "/dev/zero"});
    EXPECT_EQ(r.code, 8) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("/dev/zero: файл больше 128 МиБ"))) << r.err.toStdString();
}
#endif
