// Reading and storing page controls through the field catalogue.
#include "ui/pages/kit/bindings.h"
#include "image/field_language.h"

#include <QSignalBlocker>

namespace zel::kit {

const FieldDef& field(const char* name)
{
    return requireField(name);
}

// Converts the objectName to Latin-1 so it can be looked up like a literal field name. The
// temporary byte array lives until requireField returns.
const FieldDef& fieldOf(const QString& name)
{
    return requireField(name.toLatin1().constData());
}

QStringList catalogueItems(const char* name)
{
    return displayedFieldTexts(requireField(name).items);
}

// Bits fields report their own width, the 16-bit kinds 16 and U32 32. Every other kind counts as
// one byte, the same widths readField and writeField use.
int fieldBitCount(const FieldDef& f)
{
    switch (f.kind) {
    case FieldKind::Bits:
        return f.bitCount;
    case FieldKind::U16:
    case FieldKind::S16:
        return 16;
    case FieldKind::U32:
        return 32;
    default:
        return 8;
    }
}

// recordOffset and recordBit place record n of the field. An S16 field comes back as its raw
// 16-bit pattern with no sign extension, e.g. -1 reads as 65535.
std::uint32_t readField(const DeviceImage& image, const FieldDef& f, int record)
{
    const int off = f.recordOffset(record);
    switch (f.kind) {
    case FieldKind::Bits:
        return image.bits(off, f.recordBit(record), f.bitCount);
    case FieldKind::U16:
    case FieldKind::S16:
        return image.u16(off);
    case FieldKind::U32:
        return image.u32(off);
    default:
        return image.byte(off);
    }
}

// The casts cut the value to the field's width, so writing 0x1FF to a byte field stores 0xFF.
void writeField(DeviceImage& image, const FieldDef& f, std::uint32_t value, int record)
{
    const int off = f.recordOffset(record);
    switch (f.kind) {
    case FieldKind::Bits:
        image.setBits(off, f.recordBit(record), f.bitCount, value);
        break;
    case FieldKind::U16:
    case FieldKind::S16:
        image.setU16(off, static_cast<std::uint16_t>(value));
        break;
    case FieldKind::U32:
        image.setU32(off, value);
        break;
    default:
        image.setByte(off, static_cast<std::uint8_t>(value));
        break;
    }
}

// The blocker keeps the list from signalling while the index changes. An index outside the items,
// e.g. 5 in a list of 3 or any negative index, shows no selection.
void showListIndex(QComboBox* list, int index)
{
    const QSignalBlocker block(list);
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// The comparison is unsigned, so a large stored value such as the all-ones 0xFFFFFFFF shows no
// selection instead of turning into a negative index.
void showListValue(QComboBox* list, std::uint32_t value)
{
    const QSignalBlocker block(list);
    list->setCurrentIndex(value < static_cast<std::uint32_t>(list->count()) ? static_cast<int>(value) : -1);
}

void refillList(QComboBox* list, const QStringList& items)
{
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(items);
}

// An index of -1 becomes 0xFFFFFFFF and the mask trims it to the field width, e.g. 15 for 4 bits.
// The 32-bit case is spelled out because shifting 1u by 32 is undefined.
std::uint32_t listValue(const QComboBox* list, int bitCount)
{
    const std::uint32_t ones = bitCount >= 32 ? 0xFFFFFFFFu : ((1u << bitCount) - 1u);
    return static_cast<std::uint32_t>(list->currentIndex()) & ones; // no selection (-1) gives all ones
}

void unpackList(const DeviceImage& image, QComboBox* list, int record)
{
    showListValue(list, readField(image, fieldOf(list->objectName()), record));
}

// The width comes from the catalogue, so "no selection" stores that width's all-ones value.
void packList(DeviceImage& image, const QComboBox* list, int record)
{
    const FieldDef& f = fieldOf(list->objectName());
    writeField(image, f, listValue(list, fieldBitCount(f)), record);
}

void showChecked(QCheckBox* box, bool on)
{
    const QSignalBlocker block(box);
    box->setChecked(on);
}

void unpackFlag(const DeviceImage& image, QCheckBox* box, int record)
{
    const FieldDef& f = fieldOf(box->objectName());
    showChecked(box, image.bit(f.recordOffset(record), f.recordBit(record)));
}

// A greyed box counts as set here; only a clear box stores 0.
void packFlag(DeviceImage& image, const QCheckBox* box, int record)
{
    const FieldDef& f = fieldOf(box->objectName());
    image.setBit(f.recordOffset(record), f.recordBit(record), box->checkState() != Qt::Unchecked);
}

// offset2 moves by the same per-record stride as the main offset (record 1 adds nothing). The
// ticked bit is tested last, so it wins even when the selected bit is clear.
void unpackThreeState(const DeviceImage& image, QCheckBox* box, int record)
{
    const FieldDef& f = fieldOf(box->objectName());
    const int bit = f.recordBit(record);
    const int shift = (record - 1) * f.stride;
    Qt::CheckState state = Qt::Unchecked;
    if (image.bit(f.recordOffset(record), bit))
        state = Qt::PartiallyChecked;
    if (image.bit(f.offset2 + shift, bit))
        state = Qt::Checked;
    const QSignalBlocker block(box);
    box->setCheckState(state);
}

// Ticked sets both bits, greyed only the selected bit, and clear sets neither.
void packThreeState(DeviceImage& image, const QCheckBox* box, int record)
{
    const FieldDef& f = fieldOf(box->objectName());
    const int bit = f.recordBit(record);
    const int shift = (record - 1) * f.stride;
    const Qt::CheckState s = box->checkState();
    image.setBit(f.recordOffset(record), bit, s != Qt::Unchecked);
    image.setBit(f.offset2 + shift, bit, s == Qt::Checked);
}

// Reads width - 1 characters, so the terminator byte never shows. Unlike the other unpack helpers,
// this one does not block signals.
void unpackName(const DeviceImage& image, QComboBox* list, int record)
{
    const FieldDef& f = fieldOf(list->objectName());
    list->setEditText(image.text(f.recordOffset(record), f.width - 1));
}

// The whole width is passed, so the write also covers the terminator byte.
void packName(DeviceImage& image, const QComboBox* list, int record)
{
    const FieldDef& f = fieldOf(list->objectName());
    image.setText(f.recordOffset(record), f.width, list->currentText());
}

} // namespace zel::kit
