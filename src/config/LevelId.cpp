#include "config/LevelId.h"

#include <cstdio>

namespace fern {

namespace {

std::string TwoDigits(int number) {
    char buffer[16];
    // The width is a minimum: 5 becomes 05 and 123 stays 123.
    std::snprintf(buffer, sizeof buffer, "%02d", number);
    return buffer;
}

} // namespace

std::pair<std::string, std::string> LevelId::AsZeroPaddedTuple() const {
    return {TwoDigits(islandIdx + 1), TwoDigits(levelIdx + 1)};
}

std::string LevelId::AsIdString() const { return std::to_string(islandIdx + 1) + "-" + std::to_string(levelIdx + 1); }

std::string LevelId::AsAnalyticsIdentifier() const {
    auto [island, level] = AsZeroPaddedTuple();
    return "Level-" + island + "-" + level;
}

std::string LevelId::AsIslandAnalyticsIdentifier() const { return "Island-" + AsZeroPaddedTuple().first; }

std::string LevelId::ToString() const {
    return '(' + std::to_string(islandIdx) + ", " + std::to_string(levelIdx) + ")";
}

bool LevelId::Equals(const std::any& other) const {
    // The pointer form of any_cast gives null instead of throwing when other is empty or holds
    // another type.
    const auto* id = std::any_cast<LevelId>(&other);
    return id && *id == *this;
}

std::size_t LevelId::GetHashCode() const {
    std::size_t h = std::hash<int>{}(islandIdx);
    // Boost's hash_combine mix, so (a, b) and (b, a) hash differently.
    h ^= std::hash<int>{}(levelIdx) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

} // namespace fern
