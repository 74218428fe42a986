/*
 * Awake settles which group is sorted, then LateUpdate passes each changed height through
 * OrderFor.
 */
#include "battle/AutoSortingGroup.h"

#include <cmath>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingGroup.h"

namespace fern {

FERN_COMPONENT_IMPL(AutoSortingGroup)

int AutoSortingGroup::OrderFor(float y) {
    if (std::isnan(y)) return 0;
    constexpr double kLimit = static_cast<double>(std::numeric_limits<int>::max());
    // The product is taken in single precision, as the height is stored.
    float product = -y * 10.f;
    double order = std::trunc(static_cast<double>(product));
    // Converting a double outside the int range is undefined, so the order is clamped first. A y
    // of -12.37 gives 123.7, then 123.
    if (order > kLimit) order = kLimit;
    if (order < -kLimit) order = -kLimit;
    return static_cast<int>(order);
}

void AutoSortingGroup::Awake() {
    if (!sortingGroup) sortingGroup = GetComponent<engine::SortingGroup>();
}

void AutoSortingGroup::LateUpdate() {
    float y = transform().position().y;
    // lastY starts at the lowest float, so an ordinary height is written in the first frame.
    if (y == lastY) return;
    lastY = y;
    if (sortingGroup) sortingGroup->orderInLayer = OrderFor(y);
}

} // namespace fern
