#pragma once
// Field-level differences between two images: which settings differ and how, in the
// words of the field-meaning layer, plus the bytes (or bits) that belong to no field.

#include "image/field_meaning.h"

#include <vector>

namespace zel {

struct FieldDifference {
    const FieldEntry* entry = nullptr; // nullptr: bits of a byte that no field owns
    int offset = -1;                   // the byte, when entry is nullptr
    QString a;                         // value in the first image (text or 0xHH for a byte)
    QString b;                         // value in the second image
};

// True when the entry's bits are equal in both images.
bool sameFieldBits(const DeviceImage& a, const DeviceImage& b, const FieldEntry& entry);

// Differences over one memory area, fields in catalogue order, then the bytes
// without a field in address order.
std::vector<FieldDifference> diffImages(const DeviceImage& a, const DeviceImage& b, int area);

// Bytes of the area whose bits without a field differ between the two images.
std::vector<int> unownedDifferences(const DeviceImage& a, const DeviceImage& b, int area);

// Copies the bits without a field of byte `offset` from `from` into `to`.
void copyUnownedBits(DeviceImage& to, const DeviceImage& from, int offset);
// The mask of the bits of a byte that some field owns.
std::uint8_t ownedMaskOfByte(int offset);

// Takes the records' values of `entries` and the bits without a field of the bytes at
// `offsets` from `from` into `to`, through the field layer, so that `to` stays a
// configuration its pages can show.
void takeFieldValues(DeviceImage& to, const std::vector<const FieldEntry*>& entries, const std::vector<int>& offsets,
                     const DeviceImage& from);

} // namespace zel
