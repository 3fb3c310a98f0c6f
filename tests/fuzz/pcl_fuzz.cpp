// The .pcl reader and the control-phone record codec on arbitrary bytes.
// Properties: a refused file leaves the whole image unchanged; a loaded file changes
// only memory area 6, saves back to exactly the same bytes, and every record the grid
// recognises is written back unchanged when its decoded entry is stored over it.
#include "files/pcl_file.h"
#include "fuzz_support.h"
#include "image/configuration.h"
#include "image/control_phones.h"

#include <cstring>

using namespace zel;
using namespace zel::fuzz;

namespace {

const DeviceImage& startImage()
{
    static const DeviceImage image = patternedImage(11, 5);
    return image;
}

void checkRecords(const DeviceImage& image)
{
    DeviceImage rewritten = image;
    for (int r = 0; r < kControlPhoneRecordCount; ++r) {
        const QByteArray bytes = PhoneRecordBytes(image, r);
        const DecodedPhoneRecord decoded = DecodePhoneRecord(bytes);
        if (decoded.kind == PhoneRecordKind::Unrecognised)
            continue;
        FUZZ_CHECK(CheckPhoneNumber(decoded.entry.number) == PhoneNumberCheck::Ok, "a recognised number passes the check");
        for (std::uint8_t code : decoded.entry.actions)
            FUZZ_CHECK(ParsePhoneAction(PhoneActionText(code)) == code, "an action's text reads back as its code");
        WritePhoneRecord(rewritten, r, bytes, decoded.entry);
        FUZZ_CHECK(PhoneRecordBytes(rewritten, r) == bytes, "storing a recognised record's own entry changes nothing");
    }
    FUZZ_CHECK(rewritten == image, "rewriting records touches nothing else");
}

void checkRead(const QByteArray& file)
{
    DeviceImage image = startImage();
    const int result = ReadControlPhonesBytes(image, file);
    FUZZ_CHECK(result == 0 || result == 2, "result code 0 or 2");
    if (result != 0) {
        FUZZ_CHECK(image == startImage(), "a refused file leaves the image unchanged");
        return;
    }
    FUZZ_CHECK(image.area(6) == file.mid(31, kControlPhonesSize), "area 6 holds the file's records");
    DeviceImage outside = image;
    outside.setArea(6, startImage().area(6));
    FUZZ_CHECK(outside == startImage(), "nothing outside area 6 changes");
    FUZZ_CHECK(BuildControlPhonesFile(image) == file, "a loaded file saves back to the same bytes");
    checkRecords(image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = asBytes(data, size);
    checkRead(file);
    // The CRC-32 stops every mutated file at the door, and each record has its own
    // checksum; with both put right the bytes reach the record codec.
    if (file.size() == kPclFileSize) {
        QByteArray repaired = file;
        auto* area = reinterpret_cast<std::uint8_t*>(repaired.data()) + 31;
        for (int r = 0; r < kControlPhoneRecordCount; ++r) {
            std::uint8_t* record = area + kControlPhonesHeaderSize + r * kControlPhoneRecordSize;
            record[kPhoneChecksumOffset] = PhoneRecordChecksum(record);
        }
        const std::uint32_t crc = Crc32(repaired.mid(31, kControlPhonesSize));
        for (int i = 0; i < 4; ++i)
            repaired[31 + kControlPhonesSize + i] = char((crc >> (8 * i)) & 0xFF);
        checkRead(repaired);
    }
    return 0;
}
