#pragma once
// Depth sorting by height: lower objects are drawn in front. After all per-frame updates, when
// the object's world y changed, its sorting group's order becomes (−y truncated) × 10.
#include <limits>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class SortingGroup;
}

namespace fern {

class YSort : public engine::Component {
public:
    /// The group that is sorted; found on the own object at creation when not set.
    engine::SortingGroup* target = nullptr;
    /// The y the order was last computed for.
    float lastYPosition = std::numeric_limits<float>::lowest();

    FERN_COMPONENT(YSort, engine::Component, target)

    /// The order in layer for a world y: (−y truncated) × 10; 0 for negative infinity, and
    /// held inside the int range for heights no battle reaches.
    static int OrderFor(float y);

    /// Re-sorts at the object's current height.
    void Sort();

    void Awake() override;
    void LateUpdate() override;
};

} // namespace fern
