#pragma once
#include "common/utils/Anchor.h"
#include "engine/core/Bounds.h"
#include "engine/core/Vector.h"

namespace fern {

struct TollekBoundsExtensions {
    /// The point of the box that `anchor` names. Throws GameError("unknown anchor value: N")
    /// for a value outside the enumeration.
    static engine::Vector2 PositionAt(const engine::Bounds& bounds, Anchor anchor);
    /// centre + (ax × extent.x, ay × extent.y).
    static engine::Vector2 PositionRelative(const engine::Bounds& bounds, float anchorX, float anchorY);
    static engine::Vector2 PositionRelative(const engine::Bounds& bounds, engine::Vector2 anchor);
};

} // namespace fern
