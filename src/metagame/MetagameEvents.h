#pragma once
// Events of the metagame bus and their send operations. Each send operation builds one event
// from its arguments and sends it on MetagameEventService::Instance(); the metagame controller
// (the bus's main handler) sees it first.
#include <vector>

#include "app/events/MetagameEventService.h"
#include "config/LevelId.h"
#include "config/StarChestConfig.h"
#include "engine/assets/Asset.h"

namespace fern {

class LevelConfig;
class SpellConfig;

/// A level ended, won or lost. Sent once per level by the level driver.
struct LevelCompletedEvent : MetagameEvent {
    bool isWon = false;
    LevelId levelId;
    engine::Ref<LevelConfig> level;
    int newStars = 0;
    int oldStars = 0;
    /// Star chests earned for the first time, in the order chest1, chest2, chest3.
    std::vector<StarChestConfig> rewardChests;
    /// Coins for the gates destroyed (paid on a loss too).
    int coinBonus = 0;
    int gatesDestroyed = 0;
    /// Seconds on the star timer, rounded to a whole number (halves to even).
    int completionTime = 0;
};

/// One chosen spell booster was taken into the level and is to be removed from the stock.
struct SpendSpellBoosterEvent : MetagameEvent {
    engine::Ref<SpellConfig> spellConfig;
};

/// The send operations of the metagame bus.
struct MetagameEvents {
    static void LevelCompleted(bool isWon, LevelId levelId, const engine::Ref<LevelConfig>& level, int oldStars,
                               int newStars, std::vector<StarChestConfig> rewardChests, int coinBonus,
                               int gatesDestroyed, int completionTime);
    static void SpendSpellBooster(const engine::Ref<SpellConfig>& spellConfig);
};

} // namespace fern
