#include "common/utils/TollekComponentExtensions.h"

#include <cmath>

#include "engine/core/Time.h"

namespace fern {

void TollekComponentExtensions::AnimateNumber(int& current, int target, float speedMultiplier,
                                              const std::function<void(int)>& onChange) {
    if (current == target) return;
    float step = engine::Time::deltaTime() * static_cast<float>(target - current) * speedMultiplier;
    int whole = target > current ? static_cast<int>(std::ceil(step)) : static_cast<int>(std::floor(step));
    if (whole == 0) whole = target > current ? 1 : -1;
    current += whole;
    if (onChange) onChange(current);
}

} // namespace fern
