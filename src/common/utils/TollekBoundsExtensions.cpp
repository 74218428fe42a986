#include "common/utils/TollekBoundsExtensions.h"

#include <string>

#include "engine/core/GameError.h"

namespace fern {

engine::Vector2 TollekBoundsExtensions::PositionAt(const engine::Bounds& bounds, Anchor anchor) {
    switch (anchor) {
    case Anchor::Center: return {bounds.center.x, bounds.center.y};
    case Anchor::Left: return PositionRelative(bounds, -1.f, 0.f);
    case Anchor::Right: return PositionRelative(bounds, 1.f, 0.f);
    case Anchor::Bottom: return PositionRelative(bounds, 0.f, -1.f);
    case Anchor::Top: return PositionRelative(bounds, 0.f, 1.f);
    case Anchor::BottomLeft: return PositionRelative(bounds, -1.f, -1.f);
    case Anchor::BottomRight: return PositionRelative(bounds, 1.f, -1.f);
    case Anchor::TopLeft: return PositionRelative(bounds, -1.f, 1.f);
    case Anchor::TopRight: return PositionRelative(bounds, 1.f, 1.f);
    }
    throw engine::GameError("unknown anchor value: " + std::to_string(static_cast<int>(anchor)));
}

engine::Vector2 TollekBoundsExtensions::PositionRelative(const engine::Bounds& bounds, float anchorX, float anchorY) {
    return {bounds.center.x + anchorX * bounds.extents.x, bounds.center.y + anchorY * bounds.extents.y};
}

engine::Vector2 TollekBoundsExtensions::PositionRelative(const engine::Bounds& bounds, engine::Vector2 anchor) {
    return PositionRelative(bounds, anchor.x, anchor.y);
}

} // namespace fern
