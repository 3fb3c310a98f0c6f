// The text import of the configuration (ApplyConfigurationText, ApplyAssignments).
//
// Input: a mode byte (bit 0: command-line assignments instead of the lines of a text
// file; bits 1 and 2 both set: the whole export is checked, otherwise only what differs
// from the factory, which is much quicker), then the text as UTF-8.
//
// Properties: an import that reports errors leaves the image unchanged, and each error
// names a line of the input; a clean import changes nothing outside the configuration
// area; the export of the result imports back onto the factory configuration without
// errors and gives the same configuration area, byte for byte; quoting any value and
// unquoting it again gives the value back.
#include "files/config_text.h"
#include "fuzz_support.h"
#include "image/configuration.h"

#include <cstring>

using namespace zel;
using namespace zel::fuzz;

namespace {

const DeviceImage& factory()
{
    static const DeviceImage image = [] {
        DeviceImage i;
        BuildDefaultImage(i);
        return i;
    }();
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::uint8_t mode = in.u8();
    const QString text = QString::fromUtf8(in.rest());
    const QStringList lines = text.split(QLatin1Char('\n'));

    for (const QString& line : lines) {
        QString back;
        QString reason;
        FUZZ_CHECK(unquoteConfigValue(quoteConfigValue(line), &back, &reason) && back == line,
                   "a quoted value unquotes to itself");
    }

    DeviceImage image = factory();
    const std::vector<ConfigTextError> errors =
        (mode & 1) ? ApplyAssignments(image, lines) : ApplyConfigurationText(image, text);
    if (!errors.empty()) {
        FUZZ_CHECK(image == factory(), "an import with errors leaves the image unchanged");
        // Lines as the import counts them: LF, CR LF and CR each end one.
        const qsizetype count = (mode & 1) ? lines.size() : SplitTextLines(text).size();
        for (const ConfigTextError& e : errors)
            FUZZ_CHECK(e.line >= 1 && e.line <= count && !e.reason.isEmpty(), "an error names a line and a reason");
        return 0;
    }
    const int after = kConfigurationOffset + kConfigurationSize;
    FUZZ_CHECK(std::memcmp(image.data() + after, factory().data() + after, size_t(DeviceImage::size() - after)) == 0,
               "an import changes only the configuration area");

    ConfigTextOptions options;
    options.changedOnly = (mode & 6) != 6;
    const QString exported = ConfigurationToText(image, options);
    DeviceImage again = factory();
    const std::vector<ConfigTextError> reimport = ApplyConfigurationText(again, exported);
    if (!reimport.empty())
        std::fprintf(stderr, "line %d: %s\n", reimport.front().line, qPrintable(reimport.front().reason));
    FUZZ_CHECK(reimport.empty(), "the export of an imported configuration imports without errors");
    FUZZ_CHECK(again.area(1) == image.area(1), "the export imports back to the same configuration area");
    return 0;
}
