#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {

/// Clips the drawing of its object and everything below it to its rectangle (the box around
/// it on the screen when rotated), and lets the pointer hit only what shows inside. Scroll
/// views put one on their viewport.
class RectMask2D : public Component {
    FERN_COMPONENT(RectMask2D, Component)
};

} // namespace fern::engine
