/*
 * Converts the 36-byte control-phone records of the image to and from the grid's
 * ControlPhoneEntry. DecodePhoneRecord checks size, checksum, number and slot codes in turn and
 * stops at the first failure with the kind left Unrecognised. WritePhoneRecord lays an entry over
 * a record's earlier bytes and stores them through CopyPhoneRecord. It then recomputes the
 * checksum in the image.
 */
#include "image/control_phones.h"

#include "image/configuration.h"

#include <cstring>

namespace zel {

namespace {

bool isActionCode(std::uint8_t code)
{
    // Codes are unsigned, so the second test admits 0x00 through 0x0F: switch off, switch on and
    // the 14 scenarios; 0x10..0xFE are rejected.
    return code == kPhoneNoAction || code < kPhoneFirstScenario + kPhoneScenarioCount;
}

int recordOffset(int record)
{
    return kControlPhoneRecordOffset + kControlPhoneRecordSize * record;
}

} // namespace

bool ControlPhoneEntry::isBlank() const
{
    if (!number.isEmpty())
        return false;
    for (std::uint8_t a : actions)
        if (a != kPhoneNoAction)
            return false;
    return true;
}

QByteArray PhoneRecordBytes(const DeviceImage& image, int record)
{
    return image.slice(recordOffset(record), kControlPhoneRecordSize);
}

DecodedPhoneRecord DecodePhoneRecord(const QByteArray& record)
{
    DecodedPhoneRecord out;
    if (record.size() != kControlPhoneRecordSize)
        return out;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.constData());
    if (bytes[kPhoneChecksumOffset] != PhoneRecordChecksum(bytes))
        return out;
    // The first NUL anywhere in the record ends the number; if bytes 0..23 hold none, any NUL
    // found lies at 24 or beyond and the record is rejected.
    const int length = record.indexOf('\0');
    if (length < 0 || length >= kPhoneNumberWidth)
        return out;
    for (int i = length; i < kPhoneNumberWidth; ++i)
        if (bytes[i] != 0)
            return out;
    const QString number = QString::fromLatin1(record.constData(), length);
    if (CheckPhoneNumber(number) != PhoneNumberCheck::Ok)
        return out;
    for (int s = 0; s < kPhoneSlotCount; ++s) {
        if (!isActionCode(bytes[kPhoneSlotOffset + s]))
            return out;
        out.slotCodes[s] = bytes[kPhoneSlotOffset + s];
    }
    out.entry.number = number;
    for (int a = 0; a < kPhoneGridActions; ++a)
        out.entry.actions[a] = out.slotCodes[a];
    // Only an exact match with the template, bytes 33..35 included, is Empty; no number and no
    // actions but other tail bytes comes out as Phone.
    out.kind = std::memcmp(bytes, ControlPhoneRecordTemplate.data(), kControlPhoneRecordSize) == 0
        ? PhoneRecordKind::Empty
        : PhoneRecordKind::Phone;
    return out;
}

void WritePhoneRecord(DeviceImage& image, int record, const QByteArray& base, const ControlPhoneEntry& entry)
{
    // Pads or cuts the base to exactly 36 bytes; a short or empty base leaves zeros in the kept
    // slots and tail.
    QByteArray bytes = base.leftJustified(kControlPhoneRecordSize, '\0', true);
    // Cutting to 23 characters keeps byte 23 a NUL after the padding below.
    const QByteArray number = entry.number.toLatin1().left(kPhoneNumberMaxLength);
    bytes.replace(0, kPhoneNumberWidth, number.leftJustified(kPhoneNumberWidth, '\0'));
    for (int a = 0; a < kPhoneGridActions; ++a)
        bytes[kPhoneSlotOffset + a] = static_cast<char>(entry.actions[a]);
    // The checksum byte copied from base does not matter, since it is recomputed in the image
    // next; both calls ignore the same out-of-range record index.
    CopyPhoneRecord(image, record, bytes);
    UpdatePhoneRecordChecksum(image, record);
}

void CopyPhoneRecord(DeviceImage& image, int record, const QByteArray& bytes)
{
    if (record < 0 || record >= kControlPhoneRecordCount || bytes.size() != kControlPhoneRecordSize)
        return;
    image.setSlice(recordOffset(record), bytes);
}

PhoneNumberCheck CheckPhoneNumber(const QString& number)
{
    // '+' is allowed only at index 0, and characters are tested before length, so a 30-character
    // text with a letter reports BadCharacter; an empty number is Ok.
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && !(i == 0 && c == QLatin1Char('+')))
            return PhoneNumberCheck::BadCharacter;
    }
    return number.size() > kPhoneNumberMaxLength ? PhoneNumberCheck::TooLong : PhoneNumberCheck::Ok;
}

QString PhoneActionText(std::uint8_t code)
{
    if (code == kPhoneNoAction)
        return {};
    if (code == kPhoneSwitchOff || code == kPhoneSwitchOn)
        return QString::number(code);
    // Codes 0x02..0x0F map to S1..S14: 0x0F - 0x02 + 1 = 14 gives "S14"; any other code falls to
    // "#xx", e.g. 0x1A gives "#1A".
    if (code < kPhoneFirstScenario + kPhoneScenarioCount)
        return QStringLiteral("S%1").arg(code - kPhoneFirstScenario + 1);
    return QStringLiteral("#%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

std::optional<std::uint8_t> ParsePhoneAction(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return kPhoneNoAction;
    if (t == QLatin1String("0"))
        return kPhoneSwitchOff;
    if (t == QLatin1String("1"))
        return kPhoneSwitchOn;
    // The Cyrillic letter Es looks the same as S in the legend, so it is taken as S.
    const QChar first = t.at(0).toUpper();
    if (t.size() < 2 || t.size() > 3 || (first != QLatin1Char('S') && first != QChar(0x0421)))
        return std::nullopt;
    const QStringView digits = QStringView(t).mid(1);
    // A leading zero is refused, so "S0" and "S05" give nullopt.
    if (digits.startsWith(QLatin1Char('0')))
        return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // Worked case: "s14" passes the letter test after toUpper, 14 is in range, and the result is
    // 0x02 + 13 = 0x0F; "S15" is refused.
    const int scenario = digits.toInt();
    if (scenario < 1 || scenario > kPhoneScenarioCount)
        return std::nullopt;
    return static_cast<std::uint8_t>(kPhoneFirstScenario + scenario - 1);
}

} // namespace zel
