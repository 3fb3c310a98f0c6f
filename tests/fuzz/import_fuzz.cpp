// The text -> .cnt path as the command line runs it: `zelctl import TEXT -o OUT.cnt`
// over an existing OUT, then `zelctl set OUT KEY=VALUE` and `zelctl check OUT`, with
// the disk filling up after a number of bytes the input chooses.
//
// Input: a mode byte (bits 0-2: where the disk fills: never, or after 1 KiB times the
// value; bit 3: also run `set` with the text's first line), then the text as bytes.
//
// Properties: a command that reports success leaves a file every reader accepts (check
// says 0), valid and without any byte of the administrative password; a command that
// fails leaves the old file byte for byte; no temporary file is ever left behind.
#include "cli/commands.h"
#include "files/config_file.h"
#include "files/safe_file.h"
#include "fuzz_support.h"
#include "image/configuration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace zel;
using namespace zel::fuzz;

namespace {

int run(const char* name, const QStringList& args)
{
    for (const auto& group : {cli::fileCommands(), cli::textCommands()})
        for (const cli::Command& c : group)
            if (QLatin1String(c.name) == QLatin1String(name))
                return c.run(args);
    return -1;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What every successful writer must have left.
void checkWritten(const QString& path)
{
    const QByteArray bytes = readAll(path);
    FUZZ_CHECK(bytes.size() == kConfigFileSize, "a written configuration file is whole");
    DeviceImage image;
    BuildDefaultImage(image);
    FUZZ_CHECK(ReadConfigurationBytes(image, bytes) == ConfigLoaded, "every reader accepts what was written");
    FUZZ_CHECK(IsConfigurationValid(image), "a written configuration is valid");
    FUZZ_CHECK(image.slice(kPasswordOffset, kPasswordSize) == QByteArray(kPasswordSize, '\0'),
               "no byte of the administrative password is written");
    FUZZ_CHECK(run("check", {path}) == 0, "check accepts what was written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::uint8_t mode = in.u8();
    const QByteArray text = in.rest();
    QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid(), "a temporary folder");
    const QString input = dir.filePath(QStringLiteral("in.txt"));
    const QString out = dir.filePath(QStringLiteral("out.cnt"));
    {
        QFile f(input);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly) && f.write(text) == text.size(), "the input is written");
    }
    FUZZ_CHECK(run("defaults", {"-o", out}) == 0, "the old file is written");
    const QByteArray old = readAll(out);

    const int fill = mode & 7;
    SetWriteFaultForTesting({fill == 0 ? -1 : qint64(fill - 1) * 1024, false});
    const int imported = run("import", {input, "-o", out, "--base", out});
    SetWriteFaultForTesting({});
    if (imported == 0)
        checkWritten(out);
    else
        FUZZ_CHECK(readAll(out) == old, "a failed import leaves the old file");

    if (mode & 8) {
        const QString first = QString::fromUtf8(text).section(QLatin1Char('\n'), 0, 0).trimmed();
        const QByteArray before = readAll(out);
        SetWriteFaultForTesting({fill == 0 ? -1 : qint64(fill - 1) * 1024, false});
        const int set = run("set", {out, first});
        SetWriteFaultForTesting({});
        if (set == 0)
            checkWritten(out);
        else
            FUZZ_CHECK(readAll(out) == before, "a failed set leaves the old file");
    }
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    FUZZ_CHECK(left.size() == 2, "no temporary file is left behind");
    return 0;
}
