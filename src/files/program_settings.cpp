/*
 * Writes and reads the program's 24-byte settings file, which holds the serial port name.
 * BuildProgramSettings lays out the header, the port field and the magic number.
 * ReadProgramSettingsBytes checks them in that order, overlaying the file's bytes on the template,
 * so a short file is judged with the template's bytes filling its end.
 */
#include "files/program_settings.h"

#include "files/safe_file.h"

#include "image/device_image.h"

#include <QFile>
#include <cstring>

namespace zel {

bool IsAcceptedPortName(const QString& name)
{
    if (name == QLatin1String(kSimulatorPortToken))
        return true;
    // "ttyUSB0" passes and "tty" alone does not. The Windows test only looks for the three letters
    // anywhere in the name, in any order.
    if (name.startsWith(QLatin1String("tty")) && name.size() > 3)
        return true;
    return name.contains('C') && name.contains('O') && name.contains('M');
}

QByteArray BuildProgramSettings(const QString& portName)
{
    QByteArray out(kSettingsHeader, 12);
    QByteArray field("COM1\0\0\0\0", 8);
    // Encoded to Windows-1251 and cut to 7 bytes, so the field's eighth byte is always NUL;
    // "COM12" becomes COM12 followed by three NULs.
    QByteArray name = toCp1251(portName).left(7);
    // The name replaces the template up to 7 characters, zero-padded to 7.
    std::memset(field.data(), 0, 7);
    std::memcpy(field.data(), name.constData(), name.size());
    field[7] = '\0';
    out.append(field);
    // The magic number is written least significant byte first.
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((kSettingsMagic >> (8 * i)) & 0xFF));
    return out;
}

bool ReadProgramSettings(const QString& path, QString& portName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ReadProgramSettingsBytes(file.read(24), portName);
}

bool ReadProgramSettingsBytes(const QByteArray& bytes, QString& portName)
{
    // A short file keeps the template's bytes where it ends.
    QByteArray header(kSettingsHeader, 12);
    const QByteArray head = bytes.left(12);
    std::memcpy(header.data(), head.constData(), size_t(head.size()));
    // The header is cut at its first NUL before comparing, so a NUL inside the first 12 bytes
    // makes the check fail.
    const int hn = header.indexOf('\0');
    if ((hn >= 0 ? header.left(hn) : header) != QByteArray(kSettingsHeader))
        return false;
    QByteArray field("COM1\0\0\0\0", 8);
    const QByteArray got = bytes.mid(12, 8);
    // A file that ends before or inside the port field keeps "COM1" from the template where it
    // ends; a file of only the 12 header bytes reads as COM1.
    std::memcpy(field.data(), got.constData(), size_t(got.size()));
    const int fn = field.indexOf('\0');
    const QString name = fromCp1251(fn >= 0 ? field.left(fn) : field);
    if (!IsAcceptedPortName(name))
        return false;
    // Set before the magic check, so a file with a valid header and name but a missing or wrong
    // magic number returns false with portName already changed.
    portName = name;
    const QByteArray magic = bytes.mid(20, 4);
    if (magic.size() != 4)
        return false;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(magic[i]);
    return v == kSettingsMagic;
}

bool WriteProgramSettings(const QString& path, const QString& portName, QString* error)
{
    const QString reason = WriteFileReplacing(path, BuildProgramSettings(portName));
    if (error)
        *error = reason;
    return reason.isEmpty();
}

} // namespace zel
