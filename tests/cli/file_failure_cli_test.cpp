// zelctl writing files when the disk refuses: the kernel's file size limit stands in
// for a full disk (no root, no preloaded library), so the writes fail for real.
#include "files/config_file.h"
#include "image/configuration.h"
#include "cli_harness.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace zel;

using namespace zel::cli_test;

namespace {
QByteArray readAll(const QString& path) { return readFile(path); }
} // namespace

#ifdef Q_OS_UNIX
// Each command that writes a file, on a "disk" with room for 4 KiB: the old file is
// untouched, no temporary file is left, the exit code says so and the reason is real.
TEST(ZelctlFileFailure, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString text = dir.filePath("in.txt");
    const QString target = dir.filePath("target");
    ASSERT_EQ(zelctl({"defaults", "-o", dir.filePath("factory.cnt")}).code, 0);
    ASSERT_EQ(zelctl({"export", dir.filePath("factory.cnt"), "-o", text}).code, 0);
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));

    struct Case {
        const char* name;
        QStringList args;
        int code;
    };
    const Case cases[] = {
        {"set", {"set", target, "MaskEditPhone[2]=+79001234567"}, 7},
        {"import", {"import", text, "-o", target}, 7},
        {"import over a base", {"import", text, "-o", target, "--base", target}, 7},
        {"export", {"export", target, "-o", target + ".txt"}, 7},
        {"defaults", {"defaults", "-o", target}, 1},
    };
    for (const Case& c : cases) {
        // The old file: a valid configuration that differs from everything written.
        ASSERT_EQ(zelctl({"defaults", "-o", target}).code, 0);
        ASSERT_EQ(zelctl({"set", target, "MaskEditPhone[1]=+70000000001"}).code, 0);
        const QByteArray old = readAll(target);
        QFile::remove(target + ".txt");
        if (c.name == QLatin1String("export"))
            QFile::copy(text, target + ".txt");
        const QByteArray oldText = readAll(target + ".txt");
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

        const CliResult r = zelctl(c.args, 4096);
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(tooLarge)) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(readAll(target), old) << c.name;
        EXPECT_EQ(readAll(target + ".txt"), oldText) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before) << c.name;
        EXPECT_EQ(zelctl({"check", target}).code, 0) << c.name;
    }
}
#endif
