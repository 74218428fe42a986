/*
 * Combines a star chest's reward packs anew on each request, for granting or for a short text,
 * without changing the stored list; only RemoveMissingPacks edits it.
 */
#include "config/StarChestConfig.h"

#include <algorithm>

#include "config/RewardPackConfig.h"

namespace fern {

std::vector<engine::Ref<RewardPackConfig>> StarChestConfig::GetAggregatedRewardPacks() const {
    return RewardPackConfig::CombinePacks(rewardPacks);
}

std::string StarChestConfig::Overview() const { return RewardPackConfig::RenderOverview(GetAggregatedRewardPacks(), 3); }

void StarChestConfig::RemoveMissingPacks() {
    std::erase_if(rewardPacks, [](const engine::Ref<RewardPackConfig>& pack) { return !pack; });
}

} // namespace fern
