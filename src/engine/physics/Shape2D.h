#pragma once
#include "engine/core/Vector.h"

namespace fern::engine {

/// A collider's shape in world space: a box (any parallelogram, so rotated and sheared boxes
/// are exact) or a capsule (a segment with a radius; a circle when the segment is a point).
struct Shape2D {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Box;
    /// Box: centre and the two half-edge vectors (centre ± u ± v are the corners).
    Vector2 center;
    Vector2 u, v;
    /// Capsule: the segment a-b and the radius.
    Vector2 a, b;
    float radius = 0.f;
    /// The axis-aligned box around the shape.
    Vector2 min, max;

    static Shape2D Box(Vector2 center, Vector2 halfU, Vector2 halfV);
    static Shape2D Capsule(Vector2 a, Vector2 b, float radius);

    bool Contains(Vector2 point) const;
    /// True when the shapes overlap or touch.
    static bool Overlap(const Shape2D& first, const Shape2D& second);
};

} // namespace fern::engine
