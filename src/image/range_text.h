#pragma once
// Texts of the value range of an input (the two range edits of an input page): the
// lenient decimal parse, the general number format and the stored float pair. Plain
// functions, so the input pages and the field-meaning layer read one definition.

#include <QString>

namespace zel::inputs {

// The longest leading decimal number of the text (after leading blanks; "," counts
// as "."), 0 when there is none. Numbers beyond the double range give +-infinity.
double parseLenientDecimal(const QString& text);

// The value as a stored single-precision float: +-infinity and values beyond the
// float range are held at the largest float, so a huge typed number never becomes
// an undefined conversion.
float toStoredFloat(double value);

// The range text parsed as packing does (lenient parse, then float).
float rangeTextValue(const QString& text);

struct ValueRange {
    float min;
    float max;
};

// The two range texts as stored: equal values are pulled apart to min - 1 and
// max + 1, or to the neighbouring floats where 1 is below the float's resolution.
ValueRange packValueRange(const QString& minText, const QString& maxText);

// General number format with `precision` significant digits: shortest form, no
// trailing zeros, the user's decimal separator, no group separators.
QString formatGeneral(double value, int precision);

} // namespace zel::inputs
