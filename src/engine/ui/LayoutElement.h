#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {

/// Tells a layout group how big its object wants to be. Values below 0 mean "not set".
/// A layout group that controls a child's size gives it at least its minimum, its preferred
/// size when there is room, and shares what is left among the children by their flexible
/// values.
class LayoutElement : public Component {
public:
    /// Left out of layout groups entirely (keeps its own anchors and position).
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    FERN_COMPONENT(LayoutElement, Component, ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight,
                   flexibleWidth, flexibleHeight)
};

} // namespace fern::engine
