#pragma once
#include "engine/core/Vector.h"
#include "engine/render/ScreenRect.h"

namespace fern::engine {

/// The map from world units (y up) to screen pixels (y down) of one view: a uniform scale and
/// the screen position of the world origin. Cameras make these; UI code that shows world
/// objects (particles on a canvas) can make its own.
struct ViewTransform {
    float pixelsPerUnit = 1.0f;
    Vector2 origin;  // screen position of world (0, 0)

    constexpr Vector2 ToScreen(Vector2 world) const {
        return {origin.x + world.x * pixelsPerUnit, origin.y - world.y * pixelsPerUnit};
    }
    constexpr Vector2 ToWorld(Vector2 screen) const {
        return {(screen.x - origin.x) / pixelsPerUnit, (origin.y - screen.y) / pixelsPerUnit};
    }
    /// The screen rectangle of a world-space box given by its centre and size.
    constexpr ScreenRect ToScreenRect(Vector2 worldCenter, Vector2 worldSize) const {
        Vector2 c = ToScreen(worldCenter);
        float w = worldSize.x * pixelsPerUnit, h = worldSize.y * pixelsPerUnit;
        return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    }
};

} // namespace fern::engine
