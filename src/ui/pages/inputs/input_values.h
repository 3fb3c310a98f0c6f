#pragma once
// Number rules of the input pages: the ZAZ-02 temperature, the scaled value and the
// live colour levels, beside the range-text rules of image/range_text.h. Plain
// functions, so the pages and their tests share one definition.

#include "image/range_text.h"

#include <QString>

namespace zel::inputs {

constexpr int kRawFullScale = 4095; // raw reading of 10 V / 100 %

// Temperature of a ZAZ-02 sensor for a raw reading, degrees Celsius.
double zaz02Temperature(int raw);

// Value shown for a raw reading of an analogue or VAR-03 input.
double scaledValue(double min, double max, int raw);

// Input type (ComboBoxSensType item index).
enum InputType { TypeDisabled = 0, TypeDiscrete = 1, TypeAnalogue = 2, TypeZaz02 = 3, TypeVar03 = 4 };

// Live colour decision for one reading: Active (red), Passive (window face) or Keep
// (the previous colour stays: hysteresis levels between the borders, unknown levels).
enum class LiveState { Active, Passive, Keep };
LiveState liveStateFor(int activeLevel, int raw, int lower, int upper);

} // namespace zel::inputs
