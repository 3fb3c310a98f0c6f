// The ZELConfig.cfg reader on arbitrary bytes.
// Properties: a file that loads names a port the program accepts and is at least 24
// bytes long; a refused file leaves the port name alone or sets an accepted one (the
// caller then falls back to the default port); the settings saved for a loaded name
// load again to that name; and a loaded file in the canonical layout (the name
// NUL-padded, byte 19 zero) saves back to the same 24 bytes.
#include "files/program_settings.h"
#include "fuzz_support.h"
#include "image/device_image.h"

using namespace zel;
using namespace zel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = asBytes(data, size);
    const QString untouched = QStringLiteral("untouched");
    QString name = untouched;
    const bool loaded = ReadProgramSettingsBytes(file, name);
    if (!loaded) {
        FUZZ_CHECK(name == untouched || IsAcceptedPortName(name), "a refused file sets no unaccepted name");
        return 0;
    }
    FUZZ_CHECK(file.size() >= 24, "only a complete file loads");
    FUZZ_CHECK(IsAcceptedPortName(name), "a loaded name is accepted");

    const QByteArray field = file.mid(12, 8);
    const int nul = field.indexOf('\0');
    const QByteArray stored = nul >= 0 ? field.left(nul) : field;
    // Names whose bytes Windows-1251 gives back unchanged; other bytes decode lossily.
    if (toCp1251(name) != stored)
        return 0;
    if (stored.size() <= 7) {
        QString again = untouched;
        FUZZ_CHECK(ReadProgramSettingsBytes(BuildProgramSettings(name), again) && again == name,
                   "saved settings load to the same name");
    }
    if (nul >= 0 && nul <= 7 && field.mid(nul).count('\0') == field.size() - nul)
        FUZZ_CHECK(BuildProgramSettings(name) == file.left(24), "a canonical file saves back to the same bytes");
    return 0;
}
