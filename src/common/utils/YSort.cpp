#include "common/utils/YSort.h"

#include <cmath>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingGroup.h"

namespace fern {

FERN_COMPONENT_IMPL(YSort)

int YSort::OrderFor(float y) {
    if (std::isnan(y) || y == -std::numeric_limits<float>::infinity()) return 0;
    constexpr double kLimit = static_cast<double>(std::numeric_limits<int>::max() / 10);
    double truncated = std::trunc(-static_cast<double>(y));
    if (truncated > kLimit) truncated = kLimit;
    if (truncated < -kLimit) truncated = -kLimit;
    return static_cast<int>(truncated) * 10;
}

void YSort::Awake() {
    if (!target) target = GetComponent<engine::SortingGroup>();
}

void YSort::Sort() {
    lastYPosition = transform().position().y;
    if (target) target->orderInLayer = OrderFor(lastYPosition);
}

void YSort::LateUpdate() {
    if (transform().position().y != lastYPosition) Sort();
}

} // namespace fern
