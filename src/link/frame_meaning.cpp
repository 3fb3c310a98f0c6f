/*
 * Turns raw link bytes into one log line each. DescribeRequest first recognises the binary-mode
 * preamble; otherwise it checks a request frame's start byte and length field, names the command
 * through commandName and adds what the payload says. DescribeReply does the same for a reply and
 * also checks that its command code matches the request's. Addresses are printed through hex4,
 * clock fields through two, and one-byte status values through statusWords. For the password
 * request the text gives only a length, and the returned hidden range tells the logger which frame
 * bytes to cover.
 */
#include "link/frame_meaning.h"

#include "link/frame.h"
#include "link/identity.h"

#include <cstring>

namespace zel {

namespace {

constexpr char kPreambleText[] = "BINARY\r";
// The terminating NUL is left out, so the preamble is seven characters and a block matches only at
// exactly that length.
constexpr int kPreambleSize = int(sizeof kPreambleText) - 1;

QString hex4(std::uint32_t address)
{
    // Pads to at least four uppercase digits without cutting longer values: 0x1a gives "0x001A"
    // and 0x12345 gives "0x12345".
    return QStringLiteral("0x") + QString::number(address, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// Two decimal digits with a leading zero: 7 gives "07", and values of 100 or more keep all their
// digits.
QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString statusWords(int status)
{
    switch (status) {
    case 0: return QStringLiteral("status 0 (done)");
    case 1: return QStringLiteral("status 1 (FLASH operation failed)");
    case 2: return QStringLiteral("status 2 (refused without the password)");
    default: return QStringLiteral("status %1 (unknown)").arg(status);
    }
}

QString commandName(int code)
{
    switch (code) {
    case Cmd::Identify: return QStringLiteral("identify");
    case Cmd::Status: return QStringLiteral("read status");
    case Cmd::SetClock: return QStringLiteral("set clock");
    case Cmd::KeyCode: return QStringLiteral("read key code");
    case Cmd::Apply: return QStringLiteral("apply configuration");
    case Cmd::Restart: return QStringLiteral("restart");
    case Cmd::Password: return QStringLiteral("password");
    case Cmd::DeviceControl: return QStringLiteral("device control");
    case Cmd::Query21: return QStringLiteral("query 21");
    default: break;
    }
    // The named codes are tried first, so a code in the switch is never shown as an area code. The
    // lookups return 0 for a code outside every area, which the if-initialiser treats as false.
    if (const int area = AreaForWriteCode(code))
        return QStringLiteral("write area %1").arg(area);
    if (const int area = AreaForReadCode(code))
        return QStringLiteral("read area %1").arg(area);
    return QStringLiteral("command %1").arg(code);
}

} // namespace

RequestMeaning DescribeRequest(const std::uint8_t* data, int n)
{
    RequestMeaning m;
    // This test comes before the frame checks because the preamble has no frame layout.
    if (n == kPreambleSize && std::memcmp(data, kPreambleText, size_t(n)) == 0) {
        m.text = QStringLiteral("preamble \"BINARY\\r\"");
        return m;
    }
    // A frame is accepted only when its length field at bytes 2-3 equals the bytes beyond the
    // frame overhead. A block shorter than the overhead is rejected before any byte past its end
    // is read.
    if (n < kFrameOverhead || data[0] != kFrameStart || getU16(data + 2) != n - kFrameOverhead) {
        m.text = QStringLiteral("%1 bytes, not a request frame").arg(n);
        return m;
    }
    const int code = data[1];
    const int size = n - kFrameOverhead;
    const std::uint8_t* payload = data + 4;
    m.code = code;
    QString text = commandName(code);
    // Area requests carry a 32-bit address followed by a 16-bit count; with fewer than six payload
    // bytes only the command name is shown.
    if (AreaForWriteCode(code) && size >= 6) {
        text += QStringLiteral(" at %1, %2 bytes").arg(hex4(getU32(payload))).arg(getU16(payload + 4));
    } else if (AreaForReadCode(code) && size >= 6) {
        text += QStringLiteral(" at %1 for %2 bytes").arg(hex4(getU32(payload))).arg(getU16(payload + 4));
    } else if (code == Cmd::SetClock && size == kClockPayloadSize) {
        // The first three payload bytes appear in reverse order: a payload of 1, 2, 3, 4, 5, 6
        // reads " to 03.02.01 04:05:06".
        text += QStringLiteral(" to %1.%2.%3 %4:%5:%6")
                    .arg(two(payload[2]), two(payload[1]), two(payload[0]), two(payload[3]), two(payload[4]), two(payload[5]));
    } else if (code == Cmd::DeviceControl && size == kControlPayloadSize) {
        text += QStringLiteral(": kind %1, index %2, parameter %3").arg(payload[0]).arg(payload[1]).arg(payload[2]);
    } else if (code == Cmd::Password) {
        // The log may travel to whoever helps with a fault; the password stays here.
        int length = 0;
        // Counts at most eight characters, stopping at the first zero byte or at the end of the
        // payload.
        while (length < size && length < 8 && payload[length] != 0)
            ++length;
        text += length ? QStringLiteral(" (%1 characters, not shown)").arg(length) : QStringLiteral(" (empty)");
        // The checksum would tell the XOR of the password bytes: covered too.
        m.hiddenFrom = 4;
        // Offset 4 is where the payload starts. With a nine-byte payload, bytes 4 to 13 are
        // covered.
        m.hiddenCount = size + 1;
    }
    // Checked after the text is built, so a frame with a bad checksum is still described in full.
    if (!FrameChecksumValid(data, n))
        text += QStringLiteral(", bad checksum");
    m.text = text;
    return m;
}

QString DescribeReply(int requestCode, const std::uint8_t* data, int n)
{
    if (n < kFrameOverhead)
        return QStringLiteral("%1 bytes, too short for a frame").arg(n);
    QString problems;
    // Start-byte and checksum faults are collected here and appended to whatever text follows,
    // including the mismatch text below.
    if (data[0] != kFrameStart)
        problems += QStringLiteral(", bad start byte");
    if (!FrameChecksumValid(data, n))
        problems += QStringLiteral(", bad checksum");
    const int code = data[1];
    // A requestCode of -1 accepts any code.
    if (requestCode >= 0 && code != requestCode)
        return QStringLiteral("reply names command %1, not %2").arg(code).arg(requestCode) + problems;
    const std::uint8_t* body = data + 4;
    const int size = n - kFrameOverhead;
    QString text;
    if (AreaForReadCode(code) && size >= 6) {
        text = QStringLiteral("area %1 at %2, %3 bytes").arg(AreaForReadCode(code)).arg(hex4(getU32(body))).arg(getU16(body + 4));
        // Compares the count the controller names with the data actually carried after the six
        // header bytes: a count of 128 with 100 data bytes adds " (100 carried)".
        if (size - 6 != getU16(body + 4))
            text += QStringLiteral(" (%1 carried)").arg(size - 6);
    } else if (AreaForWriteCode(code) && size == kAreaWriteReplySize - kFrameOverhead) {
        text = QStringLiteral("area %1 at %2, %3 bytes stored, %4")
                   .arg(AreaForWriteCode(code))
                   .arg(hex4(getU32(body)))
                   .arg(getU16(body + 4))
                   .arg(statusWords(body[6]));
    } else if (size == 1) {
        // Any one-byte reply that did not match an area reply above is read as a status. This
        // happens before the identify, status and key code cases are tried.
        text = statusWords(body[0]);
    } else if (code == Cmd::Identify && size == kIdentitySize) {
        const IdentityTexts id = IdentityLabelTexts(body);
        text = QStringLiteral("identity %1, %2, hardware %3, firmware %4, IMEI %5")
                   .arg(id.deviceName, id.modification, id.hardware, id.firmware, id.imei);
    } else if (code == Cmd::Status && size == kStatusBlockSize) {
        text = QStringLiteral("status block, %1 bytes").arg(size);
    } else if (code == Cmd::KeyCode && size == kKeyCodeSize) {
        // A key is shown only when both low bits of byte 8 are set; its first eight bytes are then
        // printed as sixteen uppercase hex digits.
        if ((body[8] & 0x03) == 0x03) {
            QString key;
            for (int i = 0; i < 8; ++i)
                key += QStringLiteral("%1").arg(body[i], 2, 16, QLatin1Char('0')).toUpper();
            text = QStringLiteral("key %1 presented").arg(key);
        } else {
            text = QStringLiteral("no key presented");
        }
    } else {
        // Fallback for any other code, or for a size that fits none of the cases above.
        text = QStringLiteral("reply to %1, %2 data bytes").arg(commandName(code)).arg(size);
    }
    return text + problems;
}

} // namespace zel
