#pragma once
// Control-phone records of memory area 6 as the phone grid shows and edits them.
//
// Record r (0..499), 36 bytes at image offset 5360 + 36·r:
//   0..23   phone number as text: ASCII digits with an optional leading '+', at most
//           23 characters, NUL-padded to byte 23 (a NUL always follows the text);
//           no number = 24 NUL bytes
//   24..31  action slots, one per output in output order: 24 relay 1, 25 relay 2,
//           26..30 outputs 1 to 5, 31 spare. Codes: 0x00 switch off ("0"),
//           0x01 switch on ("1"), 0x02..0x0F run scenario 1..14 ("S1".."S14"),
//           0xFF no action (empty)
//   32      checksum: two's complement of the XOR of the 36 bytes taken with byte 32 = 0
//   33..35  not interpreted
//
// The grid edits the number and the slots 24..27 (relay 1, relay 2, output 1,
// output 2). Writing an edited record keeps slots 28..31 and bytes 33..35 as they
// were and recomputes the checksum. The factory template (no number, every slot
// 0xFF, checksum 0) is an empty row.
//
// A record that breaks any rule above (a character other than a digit or a leading
// '+' before the first NUL, no NUL in bytes 0..23, a non-NUL byte after it, a slot
// byte outside the codes, a wrong checksum) is not recognised: it is shown but never
// rewritten, so that a list written by other equipment travels through unchanged.

#include "image/device_image.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zel {

constexpr int kPhoneNumberWidth = 24;
constexpr int kPhoneNumberMaxLength = kPhoneNumberWidth - 1;
constexpr int kPhoneSlotOffset = 24;
constexpr int kPhoneSlotCount = 8;
constexpr int kPhoneGridActions = 4; // slots 24..27: the grid's action columns
constexpr int kPhoneChecksumOffset = 32;
constexpr std::uint8_t kPhoneNoAction = 0xFF;
constexpr std::uint8_t kPhoneSwitchOff = 0x00;
constexpr std::uint8_t kPhoneSwitchOn = 0x01;
constexpr std::uint8_t kPhoneFirstScenario = 0x02; // code of "S1"
constexpr int kPhoneScenarioCount = 14;

// What the grid shows of one record.
struct ControlPhoneEntry {
    QString number;
    std::array<std::uint8_t, kPhoneGridActions> actions{kPhoneNoAction, kPhoneNoAction, kPhoneNoAction,
                                                        kPhoneNoAction};

    bool isBlank() const;
    bool operator==(const ControlPhoneEntry& other) const = default;
};

enum class PhoneRecordKind {
    Empty,        // the factory template
    Phone,        // decodes under the rules above
    Unrecognised, // shown read-only, never rewritten
};

struct DecodedPhoneRecord {
    PhoneRecordKind kind = PhoneRecordKind::Unrecognised;
    ControlPhoneEntry entry;                       // Empty and Phone only
    std::array<std::uint8_t, kPhoneSlotCount> slotCodes{}; // every slot as stored (Empty and Phone)
};

enum class PhoneNumberCheck { Ok, BadCharacter, TooLong };

// The 36 bytes of record r (0..499).
QByteArray PhoneRecordBytes(const DeviceImage& image, int record);
DecodedPhoneRecord DecodePhoneRecord(const QByteArray& record);

// Writes `entry` into record r over `base` (the record's previous 36 bytes, whose
// slots 28..31 and bytes 33..35 are kept), then recomputes the checksum.
// The entry must pass CheckPhoneNumber.
void WritePhoneRecord(DeviceImage& image, int record, const QByteArray& base, const ControlPhoneEntry& entry);
// Puts 36 bytes into record r unchanged (a record moved to another place).
void CopyPhoneRecord(DeviceImage& image, int record, const QByteArray& bytes);

PhoneNumberCheck CheckPhoneNumber(const QString& number);
// "" for 0xFF, "0", "1", "S1".."S14"; a code outside the set gives "#xx".
QString PhoneActionText(std::uint8_t code);
// Accepts the legend's texts ("0", "1", "S1".."S14", empty); blanks around the text
// a lower-case 's' and the look-alike Cyrillic 'С' are tolerated. nullopt for anything else.
std::optional<std::uint8_t> ParsePhoneAction(const QString& text);

} // namespace zel
