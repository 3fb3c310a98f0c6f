/*
 * Turns a raw input reading into what the input pages show: a ZAZ-02 temperature or a value scaled
 * between two ends. It also decides the live state of a reading against the lower and upper
 * borders.
 */
#include "ui/pages/inputs/input_values.h"

namespace zel::inputs {

double zaz02Temperature(int raw)
{
    // Integer division rounds toward zero, as the controller does.
    const long long hundredths = (1600LL * raw - 984100LL) / 196LL;
    // Example: raw 1000 gives (1600000 - 984100) / 196 = 3142 hundredths, so 31.42 degrees.
    return static_cast<double>(hundredths) / 100.0;
}

double scaledValue(double min, double max, int raw) { return min + (max - min) * raw / kRawFullScale; }

LiveState liveStateFor(int activeLevel, int raw, int lower, int upper)
{
    const int r = raw, L = lower, H = upper;
    switch (activeLevel) {
    case 0:
        return (r <= L || r >= H) ? LiveState::Active : LiveState::Passive;
    case 1:
        return r <= L ? LiveState::Active : LiveState::Passive;
    case 2:
        return (L <= r && r <= H) ? LiveState::Active : LiveState::Passive;
    case 3:
        return r >= H ? LiveState::Active : LiveState::Passive;
    case 4:
        if (r <= L)
            return LiveState::Active;
        return r >= H ? LiveState::Passive : LiveState::Keep;
    case 5:
        // Levels 4 and 5 answer Keep between the borders, so a reading drifting between L and H
        // keeps its previous colour.
        if (r >= H)
            return LiveState::Active;
        return r <= L ? LiveState::Passive : LiveState::Keep;
    default:
        return LiveState::Keep;
    }
}

} // namespace zel::inputs
