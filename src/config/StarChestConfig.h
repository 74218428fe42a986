#pragma once
#include <string>
#include <vector>

#include "engine/assets/Fields.h"

namespace fern {

class RewardPackConfig;

/// The reward for reaching a number of stars on a level for the first time. Star chests are
/// applied as they are (never resolved against the collection), so their packs must be fixed.
struct StarChestConfig {
    std::vector<engine::Ref<RewardPackConfig>> rewardPacks;
    FERN_FIELDS(StarChestConfig, rewardPacks)

    /// The packs combined (RewardPackConfig::CombinePacks).
    std::vector<engine::Ref<RewardPackConfig>> GetAggregatedRewardPacks() const;
    /// The combined packs' overview, at most 3 lines.
    std::string Overview() const;
    /// Authoring tidy-up: drops empty list slots.
    void RemoveMissingPacks();
};

} // namespace fern
