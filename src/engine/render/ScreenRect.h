#pragma once
#include <algorithm>

#include "engine/core/Vector.h"

namespace fern::engine {

/// A rectangle in screen pixels. Screen space everywhere in the engine (renderer, input,
/// Camera::WorldToScreenPoint) has its origin at the top-left corner of the drawing surface,
/// x to the right and y downwards.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool IsEmpty() const { return w <= 0.0f || h <= 0.0f; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool Overlaps(const ScreenRect& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    /// The common part of both rectangles; empty (w or h 0) when they do not overlap.
    static ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
        float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
        float r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, btm - t)};
    }
    constexpr bool operator==(const ScreenRect&) const = default;
};

/// A part of a texture in normalised coordinates: (0,0) is its top-left, (1,1) its bottom-right.
struct UvRect {
    float u = 0.0f;
    float v = 0.0f;
    float w = 1.0f;
    float h = 1.0f;
    constexpr bool IsFull() const { return u == 0.0f && v == 0.0f && w == 1.0f && h == 1.0f; }
    constexpr bool operator==(const UvRect&) const = default;
};

} // namespace fern::engine
