/*
 * Compares two images over one memory area, record by record and bit by bit, and copies chosen
 * values from one image into another. sameFieldBits decides equality from each record's layout in
 * the catalogue. The ownership mask from fieldOwnedBits separates the bits that no field claims:
 * unownedDifferences reports those bits and copyUnownedBits transfers them. diffImages lists field
 * differences first, then unowned bytes. takeFieldValues writes fields through storeFieldText
 * before it copies any unowned bits.
 */
#include "image/field_diff.h"

#include <algorithm>

namespace zel {

std::uint8_t ownedMaskOfByte(int offset)
{
    // The mask holds one flag per image bit, indexed offset * 8 + bit, so bit b of byte 12 is
    // entry 96 + b.
    const std::vector<bool>& owned = fieldOwnedBits();
    std::uint8_t mask = 0;
    for (int b = 0; b < 8; ++b)
        if (owned[static_cast<size_t>(offset) * 8 + b])
            mask |= std::uint8_t(1u << b);
    return mask;
}

bool sameFieldBits(const DeviceImage& a, const DeviceImage& b, const FieldEntry& e)
{
    const FieldDef& f = *e.field;
    const int off = f.recordOffset(e.record);
    switch (f.kind) {
    case FieldKind::Bits:
        return a.bits(off, f.recordBit(e.record), f.bitCount) == b.bits(off, f.recordBit(e.record), f.bitCount);
    case FieldKind::TriState: {
        const int bit = f.recordBit(e.record);
        // The ticked mask starts at offset2 and moves by the same stride per record as the
        // selected mask.
        const int ticked = f.offset2 + (e.record - 1) * f.stride;
        return a.bits(off, bit, 1) == b.bits(off, bit, 1) && a.bits(ticked, bit, 1) == b.bits(ticked, bit, 1);
    }
    default:
        // Whole-byte kinds compare every byte the record touches.
        return std::equal(a.data() + off, a.data() + off + f.byteWidth(), b.data() + off);
    }
}

std::vector<int> unownedDifferences(const DeviceImage& a, const DeviceImage& b, int area)
{
    std::vector<int> out;
    const MemoryAreaInfo* info = findMemoryArea(area);
    // An unknown area, or one the image does not hold, yields no differences.
    if (!info || !info->held)
        return out;
    for (int i = info->offset; i < info->offset + info->size; ++i) {
        const std::uint8_t diff = a.byte(i) ^ b.byte(i);
        // Only differing bits outside the owned mask count: with owned mask 0x0F, a byte differing
        // by 0x10 is reported and one differing by 0x01 is not.
        if (diff & ~ownedMaskOfByte(i))
            out.push_back(i);
    }
    return out;
}

void copyUnownedBits(DeviceImage& to, const DeviceImage& from, int offset)
{
    const std::uint8_t owned = ownedMaskOfByte(offset);
    // Keeps the owned bits of `to` and takes the rest from `from`: with owned 0xF0, to 0xAB and
    // from 0xCD, the result is 0xAD.
    to.setByte(offset, std::uint8_t((to.byte(offset) & owned) | (from.byte(offset) & ~owned)));
}

std::vector<FieldDifference> diffImages(const DeviceImage& a, const DeviceImage& b, int area)
{
    std::vector<FieldDifference> out;
    for (const FieldEntry* e : fieldEntriesOfArea(area))
        if (!sameFieldBits(a, b, *e))
            out.push_back({e, -1, fieldText(a, *e), fieldText(b, *e)});
    // Two upper-case hex digits, so 10 gives "0x0A".
    auto hex = [](std::uint8_t v) { return QStringLiteral("0x") + QString::number(v, 16).rightJustified(2, QLatin1Char('0')).toUpper(); };
    for (int offset : unownedDifferences(a, b, area))
        out.push_back({nullptr, offset, hex(a.byte(offset)), hex(b.byte(offset))});
    return out;
}

void takeFieldValues(DeviceImage& to, const std::vector<const FieldEntry*>& entries, const std::vector<int>& offsets,
                     const DeviceImage& from)
{
    for (const FieldEntry* e : entries) {
        // Records already equal are left untouched.
        if (sameFieldBits(to, from, *e))
            continue;
        // The control's text where it stores the same bits, else the raw form, which
        // always does.
        const FieldStoreResult stored = storeFieldText(to, *e, fieldText(from, *e));
        // A refused text leaves `to` as it was, and an accepted one may still store other bits, so
        // both cases fall back to the raw text.
        if (!stored.ok || !sameFieldBits(to, from, *e))
            storeFieldText(to, *e, fieldRawText(from, *e));
    }
    for (int offset : offsets)
        copyUnownedBits(to, from, offset);
}

} // namespace zel
