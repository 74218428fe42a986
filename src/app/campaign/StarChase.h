#pragma once
#include <optional>
#include <vector>

#include "app/campaign/CampaignResult.h"
#include "config/LevelId.h"

namespace fern {

class RootConfig;

/// When the campaign player goes back to a won level to chase its stars, as a person does now
/// and then. The first island is the tutorial's path and is played straight through. From the
/// second island on the player looks back after every third level of an island: when the level
/// just before the next new one is the island's third or sixth, the latest of those three
/// levels that has fewer than three stars and has been won only once has its dot tapped again
/// before the next new level, straight away: the upgrades the last win paid for are bought after
/// the chase. A replay that wins the third star keeps the chase going with the next of the
/// three; the first replay that leaves its level short of three stars (a loss too) ends it. So
/// each level is replayed at most once in a run; a replay waits for energy as any level does,
/// takes no boosters unless the tutorial asks for them and is not retried when lost.
class StarChase {
public:
    static constexpr int kLevelsPerLookBack = 3;

    /// The level to replay now, or nullopt to go on with the next new level.
    static std::optional<LevelId> LevelToReplay(const RootConfig& root, const std::vector<CampaignPlayedLevel>& played);
    /// The level before `level` in world order (the last of the island before, for an island's
    /// first level); nullopt for the world's first level.
    static std::optional<LevelId> LevelBefore(const RootConfig& root, const LevelId& level);
    /// The last level of the world.
    static std::optional<LevelId> LastLevel(const RootConfig& root);
};

} // namespace fern
