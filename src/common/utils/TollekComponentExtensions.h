#pragma once
#include <functional>

namespace fern {

struct TollekComponentExtensions {
    /// One step of a number counting towards `target`, called once per frame by its user:
    /// nothing when equal; otherwise moves by scaled frame time × (target − current) ×
    /// speedMultiplier, rounded away from zero (so at least one unit per call), then calls
    /// onChange(current).
    static void AnimateNumber(int& current, int target, float speedMultiplier, const std::function<void(int)>& onChange);
};

} // namespace fern
