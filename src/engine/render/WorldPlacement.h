#pragma once
#include <cmath>

#include "engine/core/Affine2.h"
#include "engine/core/Vector.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/ViewTransform.h"

namespace fern::engine {

/// Where a picture of a given local size lands in the world under a transform's local-to-world
/// map: centre, signed size (a negative side is mirrored) and rotation in degrees
/// (counter-clockwise). Shear, which only a rotated child of a non-uniformly scaled parent
/// has, is dropped.
struct WorldPlacement {
    Vector2 center;
    Vector2 size;
    float rotation = 0.0f;

    static WorldPlacement Of(const Affine2& m, Vector2 localSize) {
        WorldPlacement p;
        p.center = {m.tx, m.ty};
        if (m.b == 0.0f && m.c == 0.0f) {
            // The usual case: no rotation; mirroring stays a mirror, not a half turn.
            p.size = {localSize.x * m.a, localSize.y * m.d};
            return p;
        }
        float sx = std::sqrt(m.a * m.a + m.b * m.b);
        float sy = sx > 0.0f ? m.Determinant() / sx : std::sqrt(m.c * m.c + m.d * m.d);
        p.size = {localSize.x * sx, localSize.y * sy};
        p.rotation = std::atan2(m.b, m.a) * 57.29577951308232f;
        return p;
    }

    /// The axis-aligned world box around it.
    void Bounds(Vector2& min, Vector2& max) const {
        float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
        float ex = hx, ey = hy;
        if (rotation != 0.0f) {
            float r = rotation * 0.017453292519943295f;
            float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
            ex = c * hx + s * hy;
            ey = s * hx + c * hy;
        }
        min = {center.x - ex, center.y - ey};
        max = {center.x + ex, center.y + ey};
    }

    /// The destination rectangle on screen before rotation; its sides are negative where
    /// the picture is mirrored (the renderer flips for that).
    engine::ScreenRect ScreenRect(const ViewTransform& view) const {
        Vector2 c = view.ToScreen(center);
        float w = size.x * view.pixelsPerUnit, h = size.y * view.pixelsPerUnit;
        // The rectangle is centred on c whatever the sign of its sides.
        return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    }
};

} // namespace fern::engine
