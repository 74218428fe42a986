#pragma once
#include "engine/render/ScreenRect.h"
#include "engine/render/ViewTransform.h"

namespace fern::engine {

class Renderer;

/// What a renderer component needs to draw itself: the target, the view it is seen through and
/// the part of the world that view shows (for culling).
struct DrawContext {
    Renderer& renderer;
    ViewTransform view;
    /// The visible world area: minimum and maximum corners.
    Vector2 worldMin;
    Vector2 worldMax;

    bool IsVisible(Vector2 boundsMin, Vector2 boundsMax) const {
        return boundsMin.x <= worldMax.x && boundsMax.x >= worldMin.x && boundsMin.y <= worldMax.y &&
               boundsMax.y >= worldMin.y;
    }
};

} // namespace fern::engine
