/*
 * Decides when an island's stars are complete and keeps its reward lists in order. Validate first
 * removes empty reward and unlock slots, then checks what is left, so it changes the asset
 * although it is const. The order matters, because the pack checks rely on the slots being filled.
 */
#include "config/IslandConfig.h"

#include <algorithm>

#include "config/BackgroundConfig.h"
#include "config/LevelConfig.h"
#include "config/RewardPackConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/assets/FieldIO.h"
#include "save/IslandSaveData.h"

namespace fern {

FERN_ASSET_IMPL(IslandConfig)

bool IslandConfig::HasAquiredAllAvailableStars(const IslandSaveData& islandSaveData) const {
    // Four levels offer 12 stars, so 11 is not enough and 12 is.
    return islandSaveData.CountAcquiredStars() >= CountAvailableStars();
}

void IslandConfig::RemoveMissingEntries() {
    for (auto& level : levels) {
        level.chest1.RemoveMissingPacks();
        level.chest2.RemoveMissingPacks();
        level.chest3.RemoveMissingPacks();
        // Only the lists inside a level are trimmed. Levels without a config stay and are reported
        // by Validate, so level indices still match the authored list.
        std::erase_if(level.unlockables, [](const engine::Ref<UnlockableConfig>& u) { return !u; });
    }
}

void IslandConfig::Validate(engine::AssetValidation& validation) const {
    // Validation is the authoring pass over a freshly loaded island; tidying the empty list slots
    // here is what designers expect of it (an emptied slot is not a reward or unlock).
    const_cast<IslandConfig*>(this)->RemoveMissingEntries();

    if (!background) validation.Error("background", "required");
    if (!chest) validation.Error("chest", "required");
    if (starsToUnlock < 0) validation.Error("starsToUnlock", "must not be negative");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        std::string path = "levels[" + std::to_string(i) + "]";
        if (!level.levelConfig) validation.Error(path + ".levelConfig", "required");
        if (level.gateCoinBonus < 0) validation.Error(path + ".gateCoinBonus", "must not be negative");
        const StarChestConfig* chests[] = {&level.chest1, &level.chest2, &level.chest3};
        for (int c = 0; c < 3; ++c) {
            // Packs are used below without a null check, which holds because the tidy-up has
            // already run. Pack indices in messages therefore count the trimmed list: c = 1 and p
            // = 0 on the first level gives levels[0].chest2.rewardPacks[0].
            const auto& packs = chests[c]->rewardPacks;
            for (std::size_t p = 0; p < packs.size(); ++p)
                if (packs[p]->IsChosenRandomly())
                    validation.Error(path + ".chest" + std::to_string(c + 1) + ".rewardPacks[" + std::to_string(p) + "]",
                                     "the pack chooses randomly; star chests are applied as they are and need "
                                     "fixed packs");
        }
    }
}

} // namespace fern
