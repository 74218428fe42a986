#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/Vector.h"

namespace fern {

/// Points on a box, used to place effects and labels at a unit's feet, head or sides.
enum class Anchor {
    Center = 0,
    Left = 1,
    Right = 2,
    Bottom = 3,
    Feet = 3,
    Top = 4,
    BottomLeft = 5,
    BottomRight = 6,
    TopLeft = 7,
    TopRight = 8,
};

struct TollekBoundsExtensions {
    /// The point of the box that `anchor` names. Throws GameError("unknown anchor value: N")
    /// for a value outside the enumeration.
    static engine::Vector2 PositionAt(const engine::Bounds& bounds, Anchor anchor);
    /// centre + (ax × extent.x, ay × extent.y).
    static engine::Vector2 PositionRelative(const engine::Bounds& bounds, float anchorX, float anchorY);
    static engine::Vector2 PositionRelative(const engine::Bounds& bounds, engine::Vector2 anchor);
};

} // namespace fern
