// The .cnt reader on arbitrary bytes.
// Properties: the reader never claims it could not open bytes in memory; a refused file
// leaves the whole image unchanged; a loaded file changes only the configuration area,
// which then holds the file's 5292 bytes; a loaded file of the current format saves
// back to the same 5328 bytes, and that saved file loads again.
#include "files/config_file.h"
#include "fuzz_support.h"

#include <cstring>

using namespace zel;
using namespace zel::fuzz;

namespace {

const DeviceImage& startImage()
{
    static const DeviceImage image = patternedImage(7, 13);
    return image;
}

void checkRead(const QByteArray& file)
{
    DeviceImage image = startImage();
    const int result = ReadConfigurationBytes(image, file);
    FUZZ_CHECK(result == ConfigLoaded || result == ConfigUnknownFormat || result == ConfigOtherVersion,
               "result code in 0, 2, 3");
    if (result != ConfigLoaded) {
        FUZZ_CHECK(image == startImage(), "a refused file leaves the image unchanged");
        return;
    }
    FUZZ_CHECK(file.size() >= kConfigFileSize, "only a complete file loads");
    FUZZ_CHECK(image.slice(kConfigurationOffset, kConfigurationSize) == file.mid(kConfigFileHeaderSize, kConfigurationSize),
               "the configuration area holds the file's bytes");
    const int after = kConfigurationOffset + kConfigurationSize;
    FUZZ_CHECK(std::memcmp(image.data() + after, startImage().data() + after, size_t(DeviceImage::size() - after)) == 0,
               "the other areas are untouched");

    const QByteArray saved = BuildConfigurationFile(image);
    DeviceImage again = startImage();
    const int reread = ReadConfigurationBytes(again, saved);
    // The saved header carries the image's own version bytes (3 to 7), so only a
    // configuration of the current format saves back to the file it came from.
    if (image.slice(3, 5) == QByteArray(kConfigFormatVersion)) {
        FUZZ_CHECK(saved == file.left(kConfigFileSize), "a loaded file saves back to the same bytes");
        FUZZ_CHECK(reread == ConfigLoaded && again == image, "the saved file loads to the same image");
    } else {
        FUZZ_CHECK(reread != ConfigLoaded, "a file saved from another format version never loads");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = asBytes(data, size);
    checkRead(file);
    // The checksum stops nearly every mutated file at the door; the same bytes with
    // the checksum put right get through to the rest of the reader.
    if (file.size() >= kConfigFileSize) {
        QByteArray repaired = file;
        const auto* body = reinterpret_cast<const std::uint8_t*>(file.constData()) + kConfigFileHeaderSize;
        repaired[kConfigFileSize - 1] = char(ConfigurationChecksum(body, kConfigurationSize));
        checkRead(repaired);
    }
    return 0;
}
