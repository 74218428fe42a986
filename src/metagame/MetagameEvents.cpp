#include "metagame/MetagameEvents.h"

#include <utility>

namespace fern {

void MetagameEvents::LevelCompleted(bool isWon, LevelId levelId, const engine::Ref<LevelConfig>& level,
                                    int oldStars, int newStars, std::vector<StarChestConfig> rewardChests,
                                    int coinBonus, int gatesDestroyed, int completionTime) {
    LevelCompletedEvent event;
    event.isWon = isWon;
    event.levelId = levelId;
    event.level = level;
    event.oldStars = oldStars;
    event.newStars = newStars;
    event.rewardChests = std::move(rewardChests);
    event.coinBonus = coinBonus;
    event.gatesDestroyed = gatesDestroyed;
    event.completionTime = completionTime;
    MetagameEventService::Instance().Send(event);
}

void MetagameEvents::SpendSpellBooster(const engine::Ref<SpellConfig>& spellConfig) {
    SpendSpellBoosterEvent event;
    event.spellConfig = spellConfig;
    MetagameEventService::Instance().Send(event);
}

} // namespace fern
