#pragma once
// Page controls bound to catalogue fields (lists, check boxes, three-state boxes, names).
// The catalogue is the one place an offset is written down. Records count from 1; a
// control bound by its objectName has the name of its field.

#include "image/device_image.h"
#include "image/field_catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zel::kit {

// The catalogue entry of a field that must exist.
const FieldDef& field(const char* name);
const FieldDef& fieldOf(const QString& name);
QStringList catalogueItems(const char* name);

// A bit or number field as an unsigned value, and its width in bits.
std::uint32_t readField(const DeviceImage& image, const FieldDef& f, int record = 1);
void writeField(DeviceImage& image, const FieldDef& f, std::uint32_t value, int record = 1);
int fieldBitCount(const FieldDef& f);

// --- lists ---
// Values set from code never run the list's change handlers (they are bound to
// `activated`). A value without an item shows no selection; no selection stores the
// field's all-ones value.
void showListIndex(QComboBox* list, int index);
void showListValue(QComboBox* list, std::uint32_t value);
// Replaces the items (generated lists are filled once the window exists or on entry).
void refillList(QComboBox* list, const QStringList& items);
std::uint32_t listValue(const QComboBox* list, int bitCount);
void unpackList(const DeviceImage& image, QComboBox* list, int record = 1);
void packList(DeviceImage& image, const QComboBox* list, int record = 1);

// --- check boxes: one bit of the field ---
void showChecked(QCheckBox* box, bool on);
void unpackFlag(const DeviceImage& image, QCheckBox* box, int record = 1);
void packFlag(DeviceImage& image, const QCheckBox* box, int record = 1);

// --- three-state boxes: the selected bit is set for greyed and ticked, the ticked
// bit (same bit at offset2) for ticked. A ticked bit shows ticked even when the
// selected bit is clear. ---
void unpackThreeState(const DeviceImage& image, QCheckBox* box, int record = 1);
void packThreeState(DeviceImage& image, const QCheckBox* box, int record = 1);

// --- stored names (editable lists): the field's last byte is its terminator whatever
// it holds, so at most width - 1 characters show; packing writes it as NUL ---
void unpackName(const DeviceImage& image, QComboBox* list, int record = 1);
void packName(DeviceImage& image, const QComboBox* list, int record = 1);

} // namespace zel::kit

// The input pages (and their tests) name the field access within their own group.
namespace zel::inputs {
using kit::fieldBitCount;
using kit::readField;
using kit::writeField;
} // namespace zel::inputs
