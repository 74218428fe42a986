#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {

/// A component that sizes its own object in the layout pass, before the object's layout group
/// places the children (content size and aspect ratio fitters). One base, so the pass looks
/// them up once per object.
class LayoutFitter : public Component {
public:
    FERN_COMPONENT(LayoutFitter, Component)

    /// Sets the size now.
    virtual void SetLayout() = 0;
};

} // namespace fern::engine
