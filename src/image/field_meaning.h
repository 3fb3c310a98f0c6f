#pragma once
// What every field of the catalogue means to a user: its key, the page and caption
// that name it, and its value as the text its control shows once the page is
// entered; and the reverse, a text stored exactly as leaving the page would store it.
// Differences, the text form of a configuration, zelctl show/get/set/diff, search and
// the modified marks all read this one layer.
//
// Values no control can show (a list index without an item, a byte pattern a page
// would rewrite) take the raw form "#0x..." so that nothing is lost:
//   - fields of whole bytes: the stored bytes in image order, two hex digits each;
//   - bit fields: the field's value as a hexadecimal number;
//   - three-state boxes: selected bit + 2 x ticked bit, as a hexadecimal number.

#include "image/device_image.h"
#include "image/field_catalogue.h"
#include "image/field_language.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zel {

// How one field is shown and stored; the page groups declare one per field.
struct FieldPresentation {
    const char* name = "";  // catalogue name
    QString caption;        // the text on the page that names the control
    // Per-record caption, when the records of a field share a page (grid rows).
    std::function<QString(int record)> recordCaption{};
    // List items, when the catalogue declares none (generated lists).
    QStringList items{};
    // Accepted numbers of a number edit, when narrower than the stored width allows.
    std::optional<long long> min{};
    std::optional<long long> max{};
    // Text the control shows for the stored value; nullopt when no control text
    // stands for it (then the raw form is used).
    std::function<std::optional<QString>(const DeviceImage&, const FieldDef&, int record)> format{};
    // Stores a text as packing the page would; returns the reason when refused.
    std::function<QString(DeviceImage&, const FieldDef&, int record, const QString& text)> store{};
};

// One record of one field.
struct FieldEntry {
    const FieldDef* field = nullptr;
    int record = 1;
    QString key;        // catalogue name, "[N]" appended for record N of a multi-record field
    int page = -1;      // tree page, -1 when no page shows it
    QString caption;
    const FieldPresentation* presentation = nullptr;
};

// The tree page's name (the node's text), empty for an index outside 0..50.
QString pageName(int page);

// Every record of every field, in catalogue order.
const std::vector<FieldEntry>& fieldEntries();
// nullptr when no field has that key.
const FieldEntry* findFieldEntry(const QString& key);
// The entries whose field lies in the given memory area.
std::vector<const FieldEntry*> fieldEntriesOfArea(int area);

// The value as its control shows it, or its raw form when no control text stands for it.
QString fieldText(const DeviceImage& image, const FieldEntry& entry);
// The text that stores back exactly these bits whatever the field held before: the
// shown text when it alone decides the field's bits (a page may keep bits its control
// does not show, such as the unused tail of an address), else the raw form. The text
// form of a configuration uses it so that an import gives back every bit.
QString fieldExactText(const DeviceImage& image, const FieldEntry& entry);
// The value as `get` prints it: the exact text where it is in words (an unset address
// as the empty text), else the text its control shows.
QString fieldValueText(const DeviceImage& image, const FieldEntry& entry);
// The raw form of the stored value (always accepted by storeFieldText).
QString fieldRawText(const DeviceImage& image, const FieldEntry& entry);
bool isRawFieldText(const QString& text);

struct FieldStoreResult {
    bool ok = false;
    QString reason; // why the text was refused, naming the accepted values or range
};
// Stores `text` (a control text or a raw form) into the entry's bits and bytes; on
// refusal the image is unchanged.
FieldStoreResult storeFieldText(DeviceImage& image, const FieldEntry& entry, const QString& text);
// The same without that guarantee: a refused text may leave part of its value written.
// For callers that check many values on one scratch image and go back on their own.
FieldStoreResult storeFieldTextInPlace(DeviceImage& image, const FieldEntry& entry, const QString& text);

// One bit per image bit: true where some field of the catalogue stores its value.
const std::vector<bool>& fieldOwnedBits();

// The presentations of each page group (captions, generated items, special rules).
std::vector<FieldPresentation> connectionPresentations();        // pages 1 to 13
std::vector<FieldPresentation> clockOutputProfilePresentations(); // pages 14, 32 to 49
std::vector<FieldPresentation> inputPowerSystemPresentations();  // pages 15 to 31, 50

// Building blocks for the presentation tables.
namespace meaning {
// Text of the whole-number value of a field record (signed kinds with their sign).
long long storedNumber(const DeviceImage& image, const FieldDef& field, int record);
void storeNumber(DeviceImage& image, const FieldDef& field, int record, long long value);
// Whole decimal number in [min, max], or the reason it is refused.
std::optional<long long> parseWholeNumber(const QString& text, long long min, long long max, QString* reason);
// The stored bytes of a record of a whole-byte field (or the bytes its bits lie in).
QByteArray storedBytes(const DeviceImage& image, const FieldDef& field, int record);
// Windows-1251 text that fits `width` bytes with its NUL, or the reason it is refused.
std::optional<QByteArray> encodeText(const QString& text, int width, QString* reason);
// The text without its leading and trailing blanks and control characters (every
// character up to U+0020), as the edits are read; and without the leading ones only.
QString trimmedControl(const QString& text);
QString trimmedControlLeft(const QString& text);
// "a, b, c" for the accepted-values part of a refusal.
QString listOf(const QStringList& values);
} // namespace meaning

} // namespace zel
