#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Affine2.h"
#include "engine/core/Vector.h"

namespace fern::engine {

/// A rectangle in UI units: (x, y) is its bottom-left corner, y grows upwards (as in the
/// world), w and h its size. Canvas space has its origin at the screen's bottom-left corner.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + w, y + h}; }
    constexpr Vector2 size() const { return {w, h}; }
    constexpr Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr float xMax() const { return x + w; }
    constexpr float yMax() const { return y + h; }
    /// Inside, edges included (a point on the border of two widgets hits both).
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    /// The point at fractions (0..1 on each axis) of the rectangle: (0,0) bottom-left.
    constexpr Vector2 PointAt(Vector2 fraction) const { return {x + w * fraction.x, y + h * fraction.y}; }
    constexpr bool operator==(const UiRect&) const = default;

    static constexpr UiRect FromMinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    /// The common part; zero size when they do not overlap.
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        float l = std::max(a.x, b.x), bt = std::max(a.y, b.y);
        float r = std::min(a.xMax(), b.xMax()), t = std::min(a.yMax(), b.yMax());
        return {l, bt, std::max(0.0f, r - l), std::max(0.0f, t - bt)};
    }
    /// The axis-aligned box around `rect` mapped by `m`.
    static UiRect Bounds(const Affine2& m, const UiRect& rect) {
        Vector2 c[4] = {m.Apply(rect.min()), m.Apply({rect.x, rect.yMax()}), m.Apply(rect.max()),
                        m.Apply({rect.xMax(), rect.y})};
        Vector2 lo = c[0], hi = c[0];
        for (const Vector2& p : c) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return FromMinMax(lo, hi);
    }
};

/// Inverting the UI's affine maps (for pointer positions into a widget's own space).
struct UiMath {
    /// The inverse map; false (and `out` untouched) when `m` is singular (a zero scale).
    static bool Invert(const Affine2& m, Affine2& out) {
        float det = m.Determinant();
        if (det == 0.0f || !std::isfinite(det)) return false;
        float inv = 1.0f / det;
        out.a = m.d * inv;
        out.b = -m.b * inv;
        out.c = -m.c * inv;
        out.d = m.a * inv;
        out.tx = -(out.a * m.tx + out.c * m.ty);
        out.ty = -(out.b * m.tx + out.d * m.ty);
        return true;
    }
    /// Whether `m` only scales and translates (no rotation or shear), so a rectangle stays an
    /// axis-aligned rectangle.
    static bool IsAxisAligned(const Affine2& m) { return m.b == 0.0f && m.c == 0.0f; }
};

} // namespace fern::engine
