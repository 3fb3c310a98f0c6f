// The language-file reader on arbitrary bytes.
// Properties: the reader gives either nothing or exactly 413 lines starting with the
// signature; no line holds a line break; the lines do not depend on which of CR LF,
// lone LF or lone CR ends them; a file is accepted exactly when its split lines are.
#include "files/language_file.h"
#include "fuzz_support.h"

using namespace zel;
using namespace zel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = asBytes(data, size);
    const QStringList split = SplitLanguageLines(file);
    for (const QString& line : split)
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')), "no line holds a line break");

    // Every break as a lone LF: CR LF first, so that it does not count twice.
    QByteArray normalised = file;
    normalised.replace("\r\n", "\n");
    normalised.replace('\r', '\n');
    FUZZ_CHECK(SplitLanguageLines(normalised) == split, "the kind of line break does not change the lines");

    const QStringList lines = ParseLanguageFile(file);
    if (lines.isEmpty()) {
        FUZZ_CHECK(split.size() != kLanguageLineCount || split.first() != QLatin1String(kLanguageSignature),
                   "a file of 413 lines with the signature is accepted");
        return 0;
    }
    FUZZ_CHECK(lines.size() == kLanguageLineCount, "an accepted file has 413 lines");
    FUZZ_CHECK(lines.first() == QLatin1String(kLanguageSignature), "an accepted file starts with the signature");
    FUZZ_CHECK(lines == split, "the accepted lines are the file's lines");
    return 0;
}
