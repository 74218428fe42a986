/*
 * Resolves a chest's display name and combines its reward packs. Overview renders the same
 * combined packs that GetAggregatedRewardPacks returns, so a change to the combining affects both.
 */
#include "config/ChestConfig.h"

#include "config/RewardPackConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(ChestConfig)

std::string ChestConfig::ChestName() const { return LocalizedStringLookup::WithFallback(chestNameLocalized, chestName); }

std::vector<engine::Ref<RewardPackConfig>> LevelChestConfig::GetAggregatedRewardPacks() const {
    return RewardPackConfig::CombinePacks(rewardPacks);
}

std::string LevelChestConfig::Overview() const {
    return RewardPackConfig::RenderOverview(GetAggregatedRewardPacks(), maxDifferentRewards);
}

} // namespace fern
