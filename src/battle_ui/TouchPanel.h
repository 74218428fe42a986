#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace fern {

/// The touch surface that steers the hero.
class TouchPanel : public engine::Component {
public:
    bool hasTouch = false;
    /// The newest touch in world space.
    engine::Vector2 touchWorldPosition;
};

} // namespace fern
