#pragma once
#include <any>
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "engine/assets/Fields.h"

namespace fern {

/// Identifies a level by its position in the world: zero-based island and level indices.
///
/// Players see one-based ("humanized") numbers; the text forms below all use them except
/// ToString, which shows the raw indices for logs. Ordering is lexicographic (island first);
/// InRange is a rectangle over both indices, which is what level-range rules want.
struct LevelId {
    int islandIdx = 0;
    int levelIdx = 0;
    FERN_FIELDS(LevelId, islandIdx, levelIdx)

    constexpr LevelId() = default;
    constexpr LevelId(int islandIdx, int levelIdx) : islandIdx(islandIdx), levelIdx(levelIdx) {}

    /// From one-based numbers: Humanized(2, 2) is LevelId(1, 1).
    static constexpr LevelId Humanized(int islandNr, int levelNr) { return {islandNr - 1, levelNr - 1}; }

    std::pair<int, int> AsTuple() const { return {islandIdx, levelIdx}; }
    std::pair<int, int> AsHumanizedTuple() const { return {islandIdx + 1, levelIdx + 1}; }
    /// Each one-based number with at least two digits: ("01", "05").
    std::pair<std::string, std::string> AsZeroPaddedTuple() const;
    /// "1-5" for island index 0, level index 4: the level's name on the map and in analytics.
    std::string AsIdString() const;
    /// "Level-01-05": the progression name of the level.
    std::string AsAnalyticsIdentifier() const;
    /// "Island-01": the progression name of the island.
    std::string AsIslandAnalyticsIdentifier() const;
    /// (island + 1) × 1000 + (level + 1): 1005.
    constexpr int AsCode() const { return (islandIdx + 1) * 1000 + (levelIdx + 1); }
    /// "(0, 4)": the zero-based pair.
    std::string ToString() const;

    bool Equals(const LevelId& other) const { return *this == other; }
    /// True only when `other` holds a LevelId equal to this one.
    bool Equals(const std::any& other) const;
    std::size_t GetHashCode() const;

    constexpr bool operator==(const LevelId&) const = default;
    /// Island index first, then level index.
    constexpr std::strong_ordering operator<=>(const LevelId&) const = default;

    /// start.islandIdx <= islandIdx <= end.islandIdx and start.levelIdx <= levelIdx <= end.levelIdx.
    /// Not the lexicographic span: (2, 0) is outside (1, 1)..(4, 5).
    constexpr bool InRange(const LevelId& start, const LevelId& end) const {
        return start.islandIdx <= islandIdx && islandIdx <= end.islandIdx && start.levelIdx <= levelIdx &&
               levelIdx <= end.levelIdx;
    }
};

} // namespace fern

template <>
struct std::hash<fern::LevelId> {
    std::size_t operator()(const fern::LevelId& id) const noexcept { return id.GetHashCode(); }
};
