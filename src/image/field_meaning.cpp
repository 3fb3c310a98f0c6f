/*
 * Builds the field entries, one per record of every catalogue field, each joined by name to its
 * presentation. It also turns each record's stored bits into text and back. Text comes from the
 * presentation's format and store callbacks when set, else from default rules per kind; the raw
 * form "#0x" plus hex digits covers any value. fieldText shows the readable text only when storing
 * it back reproduces the image exactly, and fieldExactText also checks that the text decides every
 * bit the field holds. Entries, the key index, the owned-bit mask and the page names are each
 * built once into function-local statics.
 */
#include "image/field_meaning.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace zel {

namespace {

// Any text starting with this prefix is parsed as hex by storeRaw instead of through the shown
// form.
const QString kRawPrefix = QStringLiteral("#0x");

// Names in page order, 51 in all, so the index is the page number: 2 to 9 are connections 1 to 8,
// 18 to 31 are inputs 1 to 14, and 42 to 49 are profiles 1 to 8. The macros only mark the sources
// for the translation tools, so the names stay Russian here.
QStringList pageNameList()
{
    QStringList names;
    names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "GSM контроллер ZEL470")) << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Общие параметры соединений"));
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Соединение %1")).arg(i);
    names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Общие параметры GPRS"));
    for (int i = 1; i <= 3; ++i)
        names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Сервер %1")).arg(i);
    names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Часы, планировщик задач"))
          << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Питание, температура, индикация, контроль вскрытия")) << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вход [Arm In]"))
          << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Входы"));
    for (int i = 1; i <= 14; ++i)
        names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вход %1")).arg(i);
    names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выходы")) << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Реле 1")) << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Реле 2"));
    for (int i = 1; i <= 5; ++i)
        names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выход %1")).arg(i);
    names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Сценарии управления")) << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Профили"));
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Профиль %1")).arg(i);
    names << QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Системные параметры"));
    return names;
}

int storageBits(const FieldDef& f)
{
    // The raw bits one record stores: bitCount for Bits, 2 for a TriState (selected and ticked),
    // else eight per byte.
    switch (f.kind) {
    case FieldKind::Bits:
        return f.bitCount;
    case FieldKind::TriState:
        return 2;
    default:
        return f.byteWidth() * 8;
    }
}

bool wholeBytes(const FieldDef& f)
{
    // Whole-byte kinds are compared and raw-written bytewise; the two bit kinds share their bytes
    // with other fields.
    return f.kind != FieldKind::Bits && f.kind != FieldKind::TriState;
}

// Range a number edit of this kind can store.
void kindRange(const FieldDef& f, long long& min, long long& max)
{
    switch (f.kind) {
    case FieldKind::Bits:
        min = 0;
        // A 3-bit field gives 0 to 7.
        max = (1LL << f.bitCount) - 1;
        break;
    case FieldKind::U8:
        min = 0;
        max = 255;
        break;
    case FieldKind::U16:
        min = 0;
        max = 65535;
        break;
    case FieldKind::U32:
        min = 0;
        max = 4294967295LL;
        break;
    case FieldKind::S8:
        min = -128;
        max = 127;
        break;
    case FieldKind::S16:
        min = -32768;
        max = 32767;
        break;
    // Kinds that have no integer range.
    default:
        min = 0;
        max = 0;
        break;
    }
}

bool isNumberKind(FieldKind kind)
{
    // TriState is left out, so list items never apply to it.
    switch (kind) {
    case FieldKind::Bits:
    case FieldKind::U8:
    case FieldKind::U16:
    case FieldKind::U32:
    case FieldKind::S8:
    case FieldKind::S16:
        return true;
    default:
        return false;
    }
}

QStringList itemsOf(const FieldEntry& e)
{
    // The presentation's items replace the catalogue's only when they are non-empty.
    if (e.presentation && !e.presentation->items.isEmpty())
        return e.presentation->items;
    return e.field->items;
}

// Raw value of bit fields and three-state boxes.
std::uint32_t rawBitsValue(const DeviceImage& image, const FieldDef& f, int record)
{
    const int off = f.recordOffset(record);
    if (f.kind == FieldKind::TriState) {
        const int bit = f.recordBit(record);
        const std::uint32_t selected = image.bits(off, bit, 1);
        const std::uint32_t ticked = image.bits(f.offset2 + (record - 1) * f.stride, bit, 1);
        // Selected goes into bit 0 and ticked into bit 1: selected alone gives 1, both give 3.
        return selected | (ticked << 1);
    }
    return image.bits(off, f.recordBit(record), f.bitCount);
}

void storeRawBitsValue(DeviceImage& image, const FieldDef& f, int record, std::uint32_t value)
{
    const int off = f.recordOffset(record);
    if (f.kind == FieldKind::TriState) {
        const int bit = f.recordBit(record);
        image.setBits(off, bit, 1, value & 1u);
        // The inverse of rawBitsValue: bit 0 goes to the selected mask, bit 1 to the ticked mask.
        image.setBits(f.offset2 + (record - 1) * f.stride, bit, 1, (value >> 1) & 1u);
        return;
    }
    image.setBits(off, f.recordBit(record), f.bitCount, value);
}

QString formatFloat(float v)
{
    // Shortest text that reads back as the same float.
    return QString::number(double(v), 'g', QLocale::FloatingPointShortest);
}

// nullopt means no text describes the value, so fieldText falls back to the raw form; this happens
// for a list index out of range and for every Bytes field.
std::optional<QString> defaultFormat(const DeviceImage& image, const FieldEntry& e)
{
    const FieldDef& f = *e.field;
    const QStringList items = itemsOf(e);
    if (!items.isEmpty() && isNumberKind(f.kind)) {
        const long long v = meaning::storedNumber(image, f, e.record);
        // With three items, a stored 5 has no text.
        if (v < 0 || v >= items.size())
            return std::nullopt;
        return items.at(int(v));
    }
    switch (f.kind) {
    case FieldKind::TriState: {
        const std::uint32_t raw = rawBitsValue(image, f, e.record);
        // Ticked wins over selected, so raw 2 and 3 both show "2" and raw 1 shows "1".
        return QString::number((raw & 2u) ? 2 : (raw & 1u) ? 1 : 0);
    }
    case FieldKind::Text:
        return image.text(f.recordOffset(e.record), f.width);
    case FieldKind::IPv4:
        return image.ipv4(f.recordOffset(e.record));
    case FieldKind::Float:
        return formatFloat(image.float32(f.recordOffset(e.record)));
    case FieldKind::Bytes:
        return std::nullopt;
    default:
        return QString::number(meaning::storedNumber(image, f, e.record));
    }
}

QString storeNumberText(DeviceImage& image, const FieldEntry& e, const QString& text)
{
    // The kind's range, replaced bound by bound by the presentation's min and max when they are
    // set; an empty return means the value was stored.
    long long min = 0, max = 0;
    kindRange(*e.field, min, max);
    if (e.presentation && e.presentation->min)
        min = *e.presentation->min;
    if (e.presentation && e.presentation->max)
        max = *e.presentation->max;
    QString reason;
    const auto v = meaning::parseWholeNumber(text, min, max, &reason);
    if (!v)
        return reason;
    meaning::storeNumber(image, *e.field, e.record, *v);
    return {};
}

QString defaultStore(DeviceImage& image, const FieldEntry& e, const QString& text)
{
    const FieldDef& f = *e.field;
    const QStringList items = itemsOf(e);
    if (!items.isEmpty() && isNumberKind(f.kind)) {
        // The text must match an item exactly, and the item's index is what gets stored.
        const int index = items.indexOf(text);
        if (index < 0)
            return QStringLiteral("допустимые значения: ") + meaning::listOf(items);
        meaning::storeNumber(image, f, e.record, index);
        return {};
    }
    switch (f.kind) {
    case FieldKind::TriState: {
        static const QStringList states{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
        const int state = states.indexOf(text.trimmed());
        if (state < 0)
            return QStringLiteral("допустимые значения: 0 (не отмечен), 1 (серый), 2 (отмечен)");
        // State 2 stores raw 3, with both masks set, so a stored raw 2 (ticked but not selected)
        // cannot be written back through "2" and fieldText shows it raw.
        storeRawBitsValue(image, f, e.record, state == 0 ? 0u : state == 1 ? 1u : 3u);
        return {};
    }
    case FieldKind::Text: {
        QString reason;
        const auto bytes = meaning::encodeText(text, f.width, &reason);
        if (!bytes)
            return reason;
        // encodeText leaves room for at least one NUL, and the padding makes the whole width be
        // overwritten: width 8 and "abc" writes abc and five NULs.
        QByteArray padded = *bytes;
        padded.append(QByteArray(f.width - padded.size(), '\0'));
        image.setSlice(f.recordOffset(e.record), padded);
        return {};
    }
    case FieldKind::IPv4: {
        const QStringList parts = text.trimmed().split(QLatin1Char('.'));
        bool ok = parts.size() == 4;
        for (const QString& p : parts) {
            bool n = false;
            const int v = p.toInt(&n);
            // Each part must be 0 to 255 without a leading plus; an empty part fails toInt.
            ok = ok && n && v >= 0 && v <= 255 && !p.startsWith(QLatin1Char('+'));
        }
        if (!ok)
            return QStringLiteral("допустим адрес IPv4: четыре числа от 0 до 255 через точку");
        image.setIpv4(f.recordOffset(e.record), text.trimmed());
        return {};
    }
    case FieldKind::Float: {
        bool ok = false;
        QString t = text.trimmed();
        // A decimal comma is accepted, so "1,5" reads as 1.5.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        const double v = t.toDouble(&ok);
        // Values beyond float's range are refused rather than turned into infinity by the
        // conversion.
        if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
            return QStringLiteral("допустимо число с плавающей точкой");
        image.setFloat32(f.recordOffset(e.record), float(v));
        return {};
    }
    case FieldKind::Bits:
        // A one-bit field takes only "0" or "1".
        if (f.bitCount == 1) { // a check box
            const QString t = text.trimmed();
            if (t != QLatin1String("0") && t != QLatin1String("1"))
                return QStringLiteral("допустимые значения: 0 (не отмечен), 1 (отмечен)");
            meaning::storeNumber(image, f, e.record, t == QLatin1String("1") ? 1 : 0);
            return {};
        }
        // Wider bit fields are parsed as numbers, like the integer kinds.
        [[fallthrough]];
    default:
        return storeNumberText(image, e, text);
    case FieldKind::Bytes:
        // Bytes fields can be set only through storeRaw.
        return QStringLiteral("значение задаётся только в виде ") + kRawPrefix + QStringLiteral("…");
    }
    return {};
}

bool sameStoredBits(const DeviceImage& a, const DeviceImage& b, const FieldEntry& e)
{
    // Bit kinds compare only their packed raw bits, so other fields' bits in the same bytes do not
    // count.
    const FieldDef& f = *e.field;
    if (wholeBytes(f)) {
        const int off = f.recordOffset(e.record);
        return std::equal(a.data() + off, a.data() + off + f.byteWidth(), b.data() + off);
    }
    return rawBitsValue(a, f, e.record) == rawBitsValue(b, f, e.record);
}

std::optional<QString> shownText(const DeviceImage& image, const FieldEntry& e)
{
    // The presentation's callbacks take precedence over the default rules, for reading here and
    // for storing in storeShown.
    if (e.presentation && e.presentation->format)
        return e.presentation->format(image, *e.field, e.record);
    return defaultFormat(image, e);
}

QString storeShown(DeviceImage& image, const FieldEntry& e, const QString& text)
{
    if (e.presentation && e.presentation->store)
        return e.presentation->store(image, *e.field, e.record, text);
    return defaultStore(image, e, text);
}

QString storeRaw(DeviceImage& image, const FieldEntry& e, const QString& text)
{
    const FieldDef& f = *e.field;
    // Whatever follows the prefix; the caller has already checked that the prefix is there.
    const QString digits = text.mid(kRawPrefix.size());
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]+$"));
    const bool hexOnly = hexDigits.match(digits).hasMatch();
    if (wholeBytes(f)) {
        const int width = f.byteWidth();
        // Exactly two hex digits per byte, in image byte order: a U16 needs "#0x" plus four
        // digits.
        if (!hexOnly || digits.size() != 2 * width)
            return QStringLiteral("сырое значение: %1 и ровно %2 шестнадцатеричных цифр").arg(kRawPrefix).arg(2 * width);
        image.setSlice(f.recordOffset(e.record), QByteArray::fromHex(digits.toLatin1()));
        return {};
    }
    bool ok = false;
    // At most eight digits keep the value within 32 bits; beyond that ok stays false and the text
    // is refused.
    const qulonglong v = hexOnly && digits.size() <= 8 ? digits.toULongLong(&ok, 16) : 0;
    // The bound comes from storageBits: a TriState accepts up to 3, a 5-bit field up to 1F.
    const qulonglong max = (1ULL << storageBits(f)) - 1;
    if (!ok || v > max)
        return QStringLiteral("сырое значение: %1 и шестнадцатеричное число от 0 до %2")
            .arg(kRawPrefix, QString::number(max, 16).toUpper());
    storeRawBitsValue(image, f, e.record, std::uint32_t(v));
    return {};
}

std::vector<FieldEntry> buildEntries()
{
    // The presentations are static, so the pointers held by the entries stay valid for the
    // program's lifetime.
    static const std::vector<FieldPresentation> presentations = [] {
        std::vector<FieldPresentation> all;
        for (auto group :
             {connectionPresentations(), clockOutputProfilePresentations(), inputPowerSystemPresentations()})
            for (auto& p : group)
                all.push_back(std::move(p));
        return all;
    }();
    QHash<QByteArray, const FieldPresentation*> byName;
    for (const auto& p : presentations)
        byName.insert(QByteArray(p.name), &p);

    std::vector<FieldEntry> entries;
    for (const FieldDef& f : fieldCatalogue()) {
        // A field without a presentation gets no caption and the default formatting.
        const FieldPresentation* p = byName.value(QByteArray(f.name), nullptr);
        for (int r = 1; r <= f.count; ++r) {
            FieldEntry e;
            e.field = &f;
            e.record = r;
            // The key is the bare name for a single-record field and "name[r]" with r counted from
            // 1 for arrays, such as "x[3]".
            e.key = f.count > 1 ? QStringLiteral("%1[%2]").arg(QLatin1String(f.name)).arg(r) : QLatin1String(f.name);
            e.page = f.pageOfRecord(r);
            e.presentation = p;
            if (p)
                e.caption = p->recordCaption ? p->recordCaption(r) : p->caption;
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

} // namespace

QString pageName(int page)
{
    static const QStringList names = pageNameList();
    // Any page outside 0 to 50, including -1, gives an empty string.
    return page >= 0 && page < names.size() ? names.at(page) : QString();
}

const std::vector<FieldEntry>& fieldEntries()
{
    static const std::vector<FieldEntry> entries = buildEntries();
    return entries;
}

const FieldEntry* findFieldEntry(const QString& key)
{
    // Built on first use over the static entries, so its pointers stay valid; with a duplicate
    // key, the last entry wins.
    static const QHash<QString, const FieldEntry*> index = [] {
        QHash<QString, const FieldEntry*> h;
        for (const FieldEntry& e : fieldEntries())
            h.insert(e.key, &e);
        return h;
    }();
    return index.value(key, nullptr);
}

std::vector<const FieldEntry*> fieldEntriesOfArea(int area)
{
    std::vector<const FieldEntry*> out;
    // Catalogue order, then record order within a field.
    for (const FieldEntry& e : fieldEntries())
        if (e.field->area() == area)
            out.push_back(&e);
    return out;
}

bool isRawFieldText(const QString& text)
{
    return text.startsWith(kRawPrefix);
}

QString fieldRawText(const DeviceImage& image, const FieldEntry& e)
{
    const FieldDef& f = *e.field;
    if (wholeBytes(f))
        return kRawPrefix + QString::fromLatin1(image.slice(f.recordOffset(e.record), f.byteWidth()).toHex().toUpper());
    // Bit kinds give a number without leading zeros: TriState raw 3 gives "#0x3".
    return kRawPrefix + QString::number(rawBitsValue(image, f, e.record), 16).toUpper();
}

QString fieldText(const DeviceImage& image, const FieldEntry& e)
{
    const std::optional<QString> shown = shownText(image, e);
    if (!shown)
        return fieldRawText(image, e);
    // Shown only when storing the shown text gives back exactly the stored bits;
    // otherwise the control would rewrite them and the raw form keeps them.
    thread_local DeviceImage scratch;
    scratch = image;
    // A shown text that itself starts with the raw prefix would be read back as raw, so it is
    // never shown.
    if (!isRawFieldText(*shown) && storeShown(scratch, e, *shown).isEmpty() && scratch == image)
        return *shown;
    return fieldRawText(image, e);
}

QString fieldExactText(const DeviceImage& image, const FieldEntry& e)
{
    const QString text = fieldText(image, e);
    if (isRawFieldText(text))
        return text;
    // Store the text over the opposite of every bit the field holds: only bits the
    // text decides come back equal.
    const FieldDef& f = *e.field;
    // Every bit of the record is flipped in a copy of the image. Bits that the text does not write
    // stay flipped and differ from the image, which sends the result to the raw form.
    thread_local DeviceImage inverted;
    inverted = image;
    // Only whole-byte records can be all NUL; the empty-text test below depends on it.
    bool allNul = true;
    if (wholeBytes(f)) {
        for (int i = 0; i < f.byteWidth(); ++i) {
            const int at = f.recordOffset(e.record) + i;
            allNul = allNul && image.byte(at) == 0;
            inverted.setByte(at, std::uint8_t(~image.byte(at)));
        }
    } else {
        allNul = false;
        // For a TriState, `all` is 3, so raw 1 becomes 2 in the inverted copy.
        const std::uint32_t all = (1u << storageBits(f)) - 1u;
        storeRawBitsValue(inverted, f, e.record, ~rawBitsValue(image, f, e.record) & all);
    }
    auto decides = [&](const QString& candidate) {
        thread_local DeviceImage scratch;
        scratch = inverted;
        return storeShown(scratch, e, candidate).isEmpty() && sameStoredBits(scratch, image, e);
    };
    if (decides(text))
        return text;
    // Bytes all NUL may have an empty text that says so (an address no one has set)
    // where the shown text leaves bytes it does not show.
    if (allNul && !text.isEmpty() && decides(QString()))
        return QString();
    return fieldRawText(image, e);
}

QString fieldValueText(const DeviceImage& image, const FieldEntry& e)
{
    // The exact text is preferred. When only the raw form is exact, fieldText may still give a
    // readable text that reproduces this image but does not decide every bit.
    const QString exact = fieldExactText(image, e);
    return isRawFieldText(exact) ? fieldText(image, e) : exact;
}

FieldStoreResult storeFieldText(DeviceImage& image, const FieldEntry& e, const QString& text)
{
    // A refused text leaves the image as it was; one copy kept aside for that case
    // rather than storing into a copy and copying it back.
    const DeviceImage before = image;
    FieldStoreResult result = storeFieldTextInPlace(image, e, text);
    if (!result.ok)
        image = before;
    return result;
}

FieldStoreResult storeFieldTextInPlace(DeviceImage& image, const FieldEntry& e, const QString& text)
{
    // The raw prefix routes to storeRaw and any other text to storeShown; an empty reason means
    // success.
    QString reason = isRawFieldText(text) ? storeRaw(image, e, text) : storeShown(image, e, text);
    if (!reason.isEmpty())
        return {false, std::move(reason)};
    return {true, {}};
}

const std::vector<bool>& fieldOwnedBits()
{
    static const std::vector<bool> mask = [] {
        // One flag per image bit, kImageSize * 8 in all, none owned at first.
        std::vector<bool> m(static_cast<size_t>(kImageSize) * 8, false);
        auto mark = [&](int byteOffset, int low, int count) {
            for (int b = low; b < low + count; ++b)
                m[static_cast<size_t>(byteOffset) * 8 + b] = true;
        };
        for (const FieldDef& f : fieldCatalogue())
            for (int r = 1; r <= f.count; ++r) {
                const int off = f.recordOffset(r);
                if (f.kind == FieldKind::Bits) {
                    mark(off, f.recordBit(r), f.bitCount);
                } else if (f.kind == FieldKind::TriState) {
                    // A TriState owns one bit in each of its two masks.
                    mark(off, f.recordBit(r), 1);
                    mark(f.offset2 + (r - 1) * f.stride, f.recordBit(r), 1);
                } else {
                    // Whole-byte kinds own every bit of their bytes.
                    mark(off, 0, f.byteWidth() * 8);
                }
            }
        return m;
    }();
    return mask;
}

namespace meaning {

long long storedNumber(const DeviceImage& image, const FieldDef& f, int record)
{
    const int off = f.recordOffset(record);
    switch (f.kind) {
    case FieldKind::Bits:
        return image.bits(off, f.recordBit(record), f.bitCount);
    case FieldKind::S8:
        // The signed kinds are sign-extended: 0xFFFF in an S16 reads as -1.
        return image.s8(off);
    case FieldKind::S16:
        return static_cast<std::int16_t>(image.u16(off));
    case FieldKind::TriState:
        return rawBitsValue(image, f, record);
    default:
        // U8, U16 and U32 read byteWidth bytes as an unsigned number.
        return image.uint(off, f.byteWidth());
    }
}

void storeNumber(DeviceImage& image, const FieldDef& f, int record, long long value)
{
    const int off = f.recordOffset(record);
    switch (f.kind) {
    case FieldKind::Bits:
        image.setBits(off, f.recordBit(record), f.bitCount, static_cast<std::uint32_t>(value));
        break;
    case FieldKind::TriState:
        storeRawBitsValue(image, f, record, static_cast<std::uint32_t>(value));
        break;
    default:
        // The value is cast to 32 unsigned bits before setUint writes the record's byte width, so
        // -1 for an S16 arrives as 0xFFFFFFFF.
        image.setUint(off, f.byteWidth(), static_cast<std::uint32_t>(value));
        break;
    }
}

std::optional<long long> parseWholeNumber(const QString& text, long long min, long long max, QString* reason)
{
    bool ok = false;
    const QString t = text.trimmed();
    const long long v = t.toLongLong(&ok);
    // Text is trimmed, so " 5 " passes; "+5" is refused, and so is any value outside min to max,
    // with a message naming both bounds.
    if (!ok || t.startsWith(QLatin1Char('+')) || v < min || v > max) {
        if (reason)
            *reason = QStringLiteral("допустимо целое число от %1 до %2").arg(min).arg(max);
        return std::nullopt;
    }
    return v;
}

QByteArray storedBytes(const DeviceImage& image, const FieldDef& f, int record)
{
    return image.slice(f.recordOffset(record), f.byteWidth());
}

std::optional<QByteArray> encodeText(const QString& text, int width, QString* reason)
{
    // Windows-1251 keeps ASCII as it is, so only the other characters need the
    // converter (opened per character, it is most of the cost of a large batch).
    bool ascii = true;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // NUL falls outside this test, so it is refused below along with unmappable characters.
        if (c.unicode() > 0 && c.unicode() < 0x80)
            continue;
        ascii = false;
        const QByteArray one = toCp1251(QString(c));
        // A character counts only if it becomes one byte that converts back to the same character.
        const bool representable = one.size() == 1 && fromCp1251(one) == QString(c);
        if (!representable || c.unicode() == 0) {
            if (reason)
                *reason = QStringLiteral("символ «%1» в позиции %2 нельзя сохранить в кодировке Windows-1251")
                              .arg(c)
                              .arg(i + 1);
            return std::nullopt;
        }
    }
    // Pure ASCII skips the converter, since toLatin1 gives the same bytes.
    const QByteArray bytes = ascii ? text.toLatin1() : toCp1251(text);
    // One byte is kept for the NUL terminator: width 16 allows 15 bytes.
    if (bytes.size() > width - 1) {
        if (reason)
            *reason = QStringLiteral("не более %1 символов").arg(width - 1);
        return std::nullopt;
    }
    return bytes;
}

QString trimmedControl(const QString& text)
{
    // Every code point up to 0x20 counts as a blank, control characters included.
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

QString trimmedControlLeft(const QString& text)
{
    qsizetype b = 0;
    // The same as trimmedControl, for the start of the text only.
    while (b < text.size() && text[b].unicode() <= 0x20)
        ++b;
    return text.mid(b);
}

QString listOf(const QStringList& values)
{
    QStringList quoted;
    for (const QString& v : values)
        quoted << QStringLiteral("«%1»").arg(v);
    return quoted.join(QStringLiteral(", "));
}

} // namespace meaning

} // namespace zel
