/*
 * Saves and loads memory area 6 of a device image as a control-phone list file: a fixed header, CR
 * LF, the area bytes and their CRC-32. BuildControlPhonesFile and ReadControlPhonesBytes are
 * inverses, and the file functions wrap them with reading and replacing writes. The area is
 * replaced only after the header, size and checksum have all been checked.
 */
#include "files/pcl_file.h"

#include "files/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstring>

namespace zel {

std::uint32_t Crc32(const QByteArray& bytes)
{
    // The reflected table is built on first use only; a function-local static is initialised once,
    // even with several threads.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starts from all ones and inverts at the end, the CRC-32 the file layout names.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes)
        crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray BuildControlPhonesFile(const DeviceImage& image)
{
    const QByteArray area = image.area(6);
    QByteArray out(kPclHeader);
    out.append("\r\n");
    out.append(area);
    const std::uint32_t crc = Crc32(area);
    // Least significant byte first, so a CRC of 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return out;
}

int ReadControlPhonesBytes(DeviceImage& image, const QByteArray& bytes)
{
    // The file's first 29 bytes overwrite a copy of the template. Input shorter than 29 bytes
    // keeps the template's dashed version there, so it never equals the real header.
    QByteArray header(kPclHeaderTemplate, 29);
    const QByteArray head = bytes.left(29);
    std::memcpy(header.data(), head.constData(), size_t(head.size()));
    if (header != QByteArray(kPclHeader))
        return 2;
    const QByteArray rest = bytes.mid(29);
    // Requires exactly the full file size, so a truncated or padded file is rejected.
    if (rest.size() != kPclFileSize - 29 || !rest.startsWith("\r\n"))
        return 2;
    const QByteArray area = rest.mid(2, kControlPhonesSize);
    std::uint32_t stored = 0;
    // Reads the stored CRC back least significant byte first, from the four bytes after the area.
    for (int i = 3; i >= 0; --i)
        stored = (stored << 8) | static_cast<std::uint8_t>(rest[2 + kControlPhonesSize + i]);
    if (stored != Crc32(area))
        return 2;
    image.setArea(6, area);
    return 0;
}

int ReadControlPhonesFile(DeviceImage& image, const QString& path)
{
    // A directory is reported as unreadable (1) rather than as an unrecognised format (2).
    if (QFileInfo(path).isDir())
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // One byte more than a list file holds tells an oversized file apart.
    const QByteArray bytes = file.read(kPclFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return 1;
    return ReadControlPhonesBytes(image, bytes);
}

int WriteControlPhonesFile(const DeviceImage& image, const QString& path, QString* error)
{
    const QString reason = WriteFileReplacing(path, BuildControlPhonesFile(image));
    if (error)
        *error = reason;
    return reason.isEmpty() ? 0 : 1;
}

} // namespace zel
