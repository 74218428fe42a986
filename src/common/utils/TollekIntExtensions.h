#pragma once
#include <cmath>

namespace fern {

/// Integer helpers shared by every damage, heal and percentage rule.
struct TollekIntExtensions {
    /// inclusiveMin <= x <= inclusiveMax.
    static bool InRange(int x, int inclusiveMin, int inclusiveMax) { return inclusiveMin <= x && x <= inclusiveMax; }

    /// x × s in single precision, rounded to the nearest integer with halves to even
    /// (5 × 0.5 gives 2, 7 × 0.5 gives 4). Relies on the default rounding mode.
    static int Scale(int x, float s) {
        float product = static_cast<float>(x) * s;
        return static_cast<int>(std::nearbyint(product));
    }
};

/// Float helpers.
struct TollekFloatExtensions {
    /// −x when `predicate` holds, else x.
    static float NegateIf(float x, bool predicate) { return predicate ? -x : x; }
    /// min < x < max.
    static bool IsInRangeExclusive(float x, float min, float max) { return min < x && x < max; }
};

} // namespace fern
