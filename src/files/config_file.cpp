#include "files/config_file.h"

#include "files/safe_file.h"
#include "image/configuration.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace zel {

std::uint8_t ConfigurationChecksum(const std::uint8_t* bytes, int size)
{
    std::uint8_t x = 0;
    for (int i = 0; i < size; ++i)
        x ^= bytes[i];
    return static_cast<std::uint8_t>(~x + 1);
}

QByteArray BuildConfigurationFile(const DeviceImage& image)
{
    QByteArray header(kConfigFileHeaderTemplate, kConfigFileHeaderSize);
    for (int i = 0; i < 5; ++i)
        header[29 + i] = static_cast<char>(image.byte(3 + i));
    // The header is written up to its first zero byte.
    const int nul = header.indexOf('\0');
    if (nul >= 0)
        header.truncate(nul);
    QByteArray out = header;
    out.append(image.slice(kConfigurationOffset, kConfigurationSize));
    out.append(static_cast<char>(ConfigurationChecksum(image.data() + kConfigurationOffset, kConfigurationSize)));
    return out;
}

void ClearAdministrativePassword(DeviceImage& image)
{
    for (int i = 0; i < kPasswordSize; ++i)
        image.setByte(kConfigurationOffset + kPasswordOffset + i, 0);
}

int WriteConfigurationFile(DeviceImage& image, const QString& path, QString* error)
{
    ClearAdministrativePassword(image);
    const QString reason = WriteFileReplacing(path, BuildConfigurationFile(image));
    if (error)
        *error = reason;
    return reason.isEmpty() ? 0 : 1;
}

int ReadConfigurationBytes(DeviceImage& image, const QByteArray& bytes)
{
    // A short file keeps the template's characters where its header ends, so it can
    // never match the expected header by accident.
    QByteArray header("[ZELControllerConfiguration_v--.--]", kConfigFileHeaderSize);
    const QByteArray head = bytes.left(kConfigFileHeaderSize);
    std::memcpy(header.data(), head.constData(), size_t(head.size()));

    if (std::memcmp(header.constData(), kConfigFileHeaderPrefix, 29) != 0)
        return ConfigUnknownFormat;
    QByteArray expected = QByteArray(kConfigFileHeaderPrefix) + kConfigFormatVersion + "]";
    const int nul = header.indexOf('\0');
    if ((nul >= 0 ? header.left(nul) : header) != expected)
        return ConfigOtherVersion;

    // Checked before anything is stored: a short or corrupt file leaves the image as it was.
    const QByteArray body = bytes.mid(kConfigFileHeaderSize, kConfigurationSize + 1);
    if (body.size() < kConfigurationSize + 1)
        return ConfigUnknownFormat;
    const auto* data = reinterpret_cast<const std::uint8_t*>(body.constData());
    if (ConfigurationChecksum(data, kConfigurationSize) != data[kConfigurationSize])
        return ConfigUnknownFormat;
    // The area's own format byte and version text must be this program's too: the
    // header only repeats them, and the next save rebuilds the header from the area.
    DeviceImage candidate;
    candidate.setSlice(kConfigurationOffset, body.left(kConfigurationSize));
    if (!IsConfigurationValid(candidate))
        return ConfigOtherVersion;
    image.setSlice(kConfigurationOffset, body.left(kConfigurationSize));
    return ConfigLoaded;
}

int ReadConfigurationFile(DeviceImage& image, const QString& path)
{
    if (QFileInfo(path).isDir())
        return ConfigCannotOpen;
    QFile file(path);
    // Read-only access is enough: a write-protected file is still a valid configuration.
    if (!file.open(QIODevice::ReadOnly))
        return ConfigCannotOpen;
    // Only the first 5328 bytes matter; never slurp a huge file.
    const QByteArray bytes = file.read(kConfigFileSize);
    if (file.error() != QFileDevice::NoError)
        return ConfigCannotOpen;
    file.close();
    if (file.error() != QFileDevice::NoError)
        return ConfigCannotOpen;
    return ReadConfigurationBytes(image, bytes);
}

QString ConfigReadMessage(int result)
{
    switch (result) {
    case ConfigCannotOpen:
        return QCoreApplication::translate("ConfigFile", "Невозможно открыть файл");
    case ConfigUnknownFormat:
        return QCoreApplication::translate("ConfigFile", "Неизвестный формат файла");
    case ConfigOtherVersion:
        return QCoreApplication::translate("ConfigFile", "Несоответствие версий! Файл не может быть использован для конфигурирования этого устройства.");
    default:
        return {};
    }
}

} // namespace zel
