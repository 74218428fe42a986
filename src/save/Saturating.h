#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace fern {

/// a + b clamped to the int range. Stored counters can hold any int a document gave them, and
/// wrapping (undefined for int) would turn the largest progress into a negative one.
inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// a - b clamped to the int range.
inline int SaturatingSubtract(int a, int b) {
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    return static_cast<int>(
        std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace fern
