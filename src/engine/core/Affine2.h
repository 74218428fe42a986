#pragma once
#include "engine/core/Vector.h"

namespace fern::engine {

/// A 2D affine map (rotation, scale, shear, translation), as the renderer and physics need the
/// full local-to-world map of a transform, including mirroring by a negative scale.
/// Maps p to (a*p.x + c*p.y + tx, b*p.x + d*p.y + ty).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2 Identity() { return {}; }
    /// Translation * rotation (degrees, counter-clockwise) * scale.
    static Affine2 TRS(Vector2 translation, float degrees, Vector2 scale) {
        // Most objects are not rotated: skip the trigonometry (cos 0 = 1 and sin 0 = 0 exactly).
        float cs = 1.0f, sn = 0.0f;
        if (degrees != 0.0f) {
            float r = degrees * 0.017453292519943295f;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies only the linear part (for directions).
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    /// This map after `inner`: (*this * inner).Apply(p) == Apply(inner.Apply(p)).
    constexpr Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,
                a * inner.c + c * inner.d, b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    constexpr float Determinant() const { return a * d - b * c; }
};

} // namespace fern::engine
