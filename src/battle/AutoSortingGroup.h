#pragma once
// Keeps a moving effect or projectile in the right depth among the units: after all per-frame
// updates, whenever its y changed, its drawing order becomes −(y × 10), truncated, so that lower
// objects are drawn in front.
#include <limits>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class SortingGroup;
}

namespace fern {

class AutoSortingGroup : public engine::Component {
public:
    /// The sorted group; found on the own object at creation when not set.
    engine::SortingGroup* sortingGroup = nullptr;

    FERN_COMPONENT(AutoSortingGroup, engine::Component, sortingGroup)

    /// −(y × 10) truncated, held inside the int range.
    static int OrderFor(float y);

    void Awake() override;
    void LateUpdate() override;

private:
    float lastY = std::numeric_limits<float>::lowest();
};

} // namespace fern
