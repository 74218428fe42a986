#pragma once
#include <vector>

#include "config/RewardPackConfig.h"
#include "config/WorldModels.h"

namespace fern {

class RandomChoicePool;

/// Turns packs that say "random" into packs that name their dino, shot, spell or item, drawing
/// from one chest's RandomChoicePool. The result is always a working copy: the authored pack is
/// never changed. Fixed packs (and premium-skin packs) resolve to themselves.
///
/// Resolution lives here rather than on the pack classes because the pool is built from the
/// player's records, which the config layer does not know.
class RewardPackResolver {
public:
    /// A new list holding each pack resolved, in order. Resolved packs are not combined again:
    /// two random packs that land on the same dino stay two cards.
    /// Throws GameError when a random pack has nothing left to draw.
    static std::vector<engine::Ref<RewardPackConfig>> ResolveRandomlyChosenRewards(
        const std::vector<engine::Ref<RewardPackConfig>>& rewardPacksToResolve, RandomChoicePool& choicePool);

    static engine::Ref<RewardPackConfig> ResolveRandomlyChosenReward(const engine::Ref<RewardPackConfig>& rewardPack,
                                                                     RandomChoicePool& choicePool);

    /// The dinos that can take an item of that rarity next (aquiredItemLevel + 1 within the
    /// rarity's maximum); failing that the next rarity up, then Legendary, then every dino.
    static std::vector<DinoModel> FindCandidatesForItem(const std::vector<DinoModel>& dinos,
                                                        DinoItemPackConfig::Rarity rarity);
};

} // namespace fern
