// Control-phone records: which bytes decode, what an edit writes, and the texts of
// the action cells.
#include "image/configuration.h"
#include "image/control_phones.h"

#include <gtest/gtest.h>

using namespace zel;

namespace {

// The factory record template as a byte array; the decode table expects it to read as an Empty
// record, and the write test expects a blank row written over it to give it back unchanged.
QByteArray factoryRecord()
{
    return QByteArray(reinterpret_cast<const char*>(ControlPhoneRecordTemplate.data()), kControlPhoneRecordSize);
}

// A record with the given number bytes (NUL-padded to 24), slots and tail, and
// either its correct checksum or the one given.
QByteArray record(const QByteArray& number, const QByteArray& slotBytes = QByteArray(8, '\xFF'),
                  const QByteArray& tail = QByteArray(3, '\0'), int checksum = -1)
{
    // Layout traced here: bytes 0-23 hold the number (truncated or NUL-padded to 24), 24-31 the
    // eight slots, 32 the checksum, 33-35 the tail, so the defaults give 36 bytes.
    QByteArray r = number.leftJustified(24, '\0', true) + slotBytes + QByteArray(1, '\0') + tail;
    // The checksum is computed while byte 32 is still zero, unless a fixed value is given to build
    // a record with a wrong checksum.
    r[32] = static_cast<char>(
        checksum >= 0 ? checksum : PhoneRecordChecksum(reinterpret_cast<const std::uint8_t*>(r.constData())));
    return r;
}

ControlPhoneEntry entry(const QString& number, std::array<std::uint8_t, 4> actions)
{
    ControlPhoneEntry e;
    e.number = number;
    e.actions = actions;
    return e;
}

// In the cases below, a slot byte of 0xFF decodes to N, so "\x01\x04\x00\xFF" shows as actions {1,
// 4, 0, N}.
constexpr std::uint8_t N = kPhoneNoAction;

} // namespace

// Only the first four slots reach the entry, but slots 4-7 are still checked: 0x10 in slot 0 and
// 0x80 in slot 7 each make the record Unrecognised. Bytes 33-35 are ignored, and a number must end
// in a NUL with only NULs after it.
TEST(ControlPhoneRecord, DecodeTable)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        PhoneRecordKind kind;
        ControlPhoneEntry shown; // for recognised records
    };
    const QByteArray s3("\x04", 1);
    const Case cases[] = {
        {"factory template", factoryRecord(), PhoneRecordKind::Empty, {}},
        {"number and actions", record("+79123456789", QByteArray("\x01\x04\x00\xFF\xFF\xFF\xFF\xFF", 8)),
         PhoneRecordKind::Phone, entry("+79123456789", {1, 4, 0, N})},
        {"23 digits", record("12345678901234567890123"), PhoneRecordKind::Phone,
         entry("12345678901234567890123", {N, N, N, N})},
        {"actions of outputs 3 to 5 only", record("", QByteArray("\xFF\xFF\xFF\xFF\x0F\x00\x01\xFF", 8)),
         PhoneRecordKind::Phone, entry("", {N, N, N, N})},
        {"bytes 33-35 are not looked at", record("5", QByteArray(8, '\xFF'), QByteArray("\x01\x02\x03", 3)),
         PhoneRecordKind::Phone, entry("5", {N, N, N, N})},
        {"wrong checksum", record("5551234", QByteArray(8, '\xFF'), QByteArray(3, '\0'), 0x12),
         PhoneRecordKind::Unrecognised, {}},
        {"factory template with a checksum", record("", QByteArray(8, '\xFF'), QByteArray(3, '\0'), 0x01),
         PhoneRecordKind::Unrecognised, {}},
        {"letter in the number", record("12AB"), PhoneRecordKind::Unrecognised, {}},
        {"plus inside the number", record("12+3"), PhoneRecordKind::Unrecognised, {}},
        {"blank in the number", record("123 45"), PhoneRecordKind::Unrecognised, {}},
        {"Cyrillic byte in the number", record("12\xC0"), PhoneRecordKind::Unrecognised, {}},
        {"24 characters, no NUL", record("123456789012345678901234"), PhoneRecordKind::Unrecognised, {}},
        {"byte after the NUL", record(QByteArray("123\0" "4", 5)), PhoneRecordKind::Unrecognised, {}},
        {"slot code past S14", record("1", QByteArray("\x10\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)),
         PhoneRecordKind::Unrecognised, {}},
        {"hidden slot code unknown", record("1", QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x80", 8)),
         PhoneRecordKind::Unrecognised, {}},
        {"short record", factoryRecord().left(35), PhoneRecordKind::Unrecognised, {}},
    };
    for (const Case& c : cases) {
        const DecodedPhoneRecord d = DecodePhoneRecord(c.bytes);
        // For an Unrecognised record only the kind is compared, because its entry is not shown in
        // the grid.
        EXPECT_EQ(d.kind, c.kind) << c.what;
        if (c.kind != PhoneRecordKind::Unrecognised) {
            EXPECT_EQ(d.entry.number, c.shown.number) << c.what;
            EXPECT_EQ(d.entry.actions, c.shown.actions) << c.what;
        }
    }
}

// WritePhoneRecord takes the record's current bytes as the base and replaces only what the grid
// edits. For example, actions {N, 15, N, 2} over slots 00 00 00 00 give FF 0F FF 02, while slots
// 28-31 and bytes 33-35 keep their old values.
TEST(ControlPhoneRecord, WriteKeepsWhatTheGridDoesNotShow)
{
    struct Case {
        const char* what;
        QByteArray base;
        ControlPhoneEntry edit;
        QByteArray expected; // checksum filled in by record()
    };
    const Case cases[] = {
        {"number and actions into the template", factoryRecord(), entry("+79123456789", {1, 4, 0, N}),
         record("+79123456789", QByteArray("\x01\x04\x00\xFF\xFF\xFF\xFF\xFF", 8))},
        {"blank row over the template is the template", factoryRecord(), entry("", {N, N, N, N}), factoryRecord()},
        {"slots 28-31 and bytes 33-35 kept",
         record("999", QByteArray("\x00\x00\x00\x00\x05\x06\x07\xFF", 8), QByteArray("\xAA\xBB\xCC", 3)),
         entry("12", {N, 15, N, 2}),
         record("12", QByteArray("\xFF\x0F\xFF\x02\x05\x06\x07\xFF", 8), QByteArray("\xAA\xBB\xCC", 3))},
        {"a shorter number clears the old digits", record("1234567890123"), entry("77", {N, N, N, N}), record("77")},
    };
    for (const Case& c : cases) {
        DeviceImage img;
        BuildDefaultImage(img);
        const DeviceImage before = img;
        // Record 42 is written into a full default image, so that any stray write shows up as a
        // difference elsewhere in the image.
        WritePhoneRecord(img, 42, c.base, c.edit);
        EXPECT_EQ(PhoneRecordBytes(img, 42).toHex(' '), c.expected.toHex(' ')) << c.what;
        // Nothing outside the record moves.
        const int o = kControlPhoneRecordOffset + 36 * 42;
        // The two slices cover every byte before and after the record; together they show that the
        // write stays inside its 36 bytes.
        EXPECT_EQ(img.slice(0, o), before.slice(0, o)) << c.what;
        EXPECT_EQ(img.slice(o + 36, kImageSize - o - 36), before.slice(o + 36, kImageSize - o - 36)) << c.what;
        // Decoding the written record must give back exactly the edited entry; this is the round
        // trip the grid relies on.
        const DecodedPhoneRecord back = DecodePhoneRecord(PhoneRecordBytes(img, 42));
        EXPECT_NE(back.kind, PhoneRecordKind::Unrecognised) << c.what;
        EXPECT_EQ(back.entry, c.edit) << c.what;
    }
}

// Blank text means N. Bare "0" and "1" give codes 0 and 1. "S1" to "S14" give codes 2 to 15; the S
// may be lowercase or the Cyrillic Es. Leading zeros, S0, S15, a bare "2" and trailing characters
// are refused.
TEST(ControlPhoneRecord, ActionTexts)
{
    struct Case {
        const char* text;
        std::optional<std::uint8_t> code;
    };
    const Case cases[] = {
        {"", N},           {"  ", N},           {"0", 0},           {" 1 ", 1},        {"S1", 2},
        {"s14", 15},       {"S7", 8},           {"\xD0\xA1" "2", 3}, // Cyrillic Es
        {"S15", std::nullopt}, {"S0", std::nullopt}, {"S01", std::nullopt}, {"S", std::nullopt},
        {"2", std::nullopt},   {"01", std::nullopt}, {"x", std::nullopt},   {"S1x", std::nullopt},
        {"-", std::nullopt},   {"S-1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePhoneAction(QString::fromUtf8(c.text)), c.code) << c.text;
    // Every code the grid can hold shows as a text that parses back to it.
    for (int code = 0; code < 256; ++code) {
        const auto parsed = ParsePhoneAction(PhoneActionText(std::uint8_t(code)));
        // Codes 0-15 and N have texts that parse back to them; the text of any other code parses
        // to nothing, so it cannot be stored back.
        if (code < 16 || code == N)
            EXPECT_EQ(parsed, std::optional<std::uint8_t>(std::uint8_t(code))) << code;
        else
            EXPECT_FALSE(parsed.has_value()) << code;
    }
}

// A number may be empty, a lone "+" or digits with one leading "+", up to 23 characters. A 24th
// character gives TooLong, and any other character, including a blank, gives BadCharacter.
TEST(ControlPhoneRecord, NumberCheck)
{
    struct Case {
        const char* number;
        PhoneNumberCheck result;
    };
    const Case cases[] = {
        {"", PhoneNumberCheck::Ok},
        {"+79123456789", PhoneNumberCheck::Ok},
        {"12345678901234567890123", PhoneNumberCheck::Ok},
        {"123456789012345678901234", PhoneNumberCheck::TooLong},
        {"+", PhoneNumberCheck::Ok},
        {"++7", PhoneNumberCheck::BadCharacter},
        {"7+", PhoneNumberCheck::BadCharacter},
        {"8-912", PhoneNumberCheck::BadCharacter},
        {"8 912", PhoneNumberCheck::BadCharacter},
        {"*100#", PhoneNumberCheck::BadCharacter},
        {"\xD0\x97", PhoneNumberCheck::BadCharacter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPhoneNumber(QString::fromUtf8(c.number)), c.result) << c.number;
}
