#pragma once
#include <algorithm>

#include "engine/assets/Fields.h"

namespace fern::engine {

/// An RGBA colour with float channels in 0..1, written as {"r":..,"g":..,"b":..,"a":..}.
struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;
    FERN_FIELDS(Color, r, g, b, a)

    bool operator==(const Color&) const = default;

    /// Blends from `from` to `to` by t clamped to 0..1.
    static Color Lerp(const Color& from, const Color& to, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Channel by channel, alpha too: a tint applied to a colour.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

} // namespace fern::engine
