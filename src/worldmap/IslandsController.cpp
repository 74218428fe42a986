#include "worldmap/IslandsController.h"

#include <algorithm>

#include "config/IslandConfig.h"
#include "config/LevelId.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "worldmap/IslandController.h"

namespace fern {

void IslandsController::Awake() { CollectIslands(); }

void IslandsController::CollectIslands() {
    islandControllers.clear();
    engine::Transform& self = transform();
    for (std::size_t i = 0; i < self.childCount(); ++i)
        if (auto* island = self.GetChild(i).gameObject().GetComponent<IslandController>())
            islandControllers.push_back(island);
}

void IslandsController::PositionIslands(const WorldConfig& world) {
    if (islandControllers.empty()) CollectIslands();
    float running = 0.f;
    const std::size_t count = std::min(islandControllers.size(), world.islands.size());
    for (std::size_t i = 0; i < count; ++i) {
        const IslandConfig* island = world.islands[i].get();
        const float levels = island ? static_cast<float>(island->levels.size()) : 0.f;
        const float half = levels * kLevelWidth * 0.5f + kIslandMargin;
        const float x = i == 0 ? running : running + half;
        engine::RectTransform::Of(islandControllers[i]->gameObject()).anchoredPosition.x = x;
        running = x + half;
        if (i + 1 < world.islands.size() && island && world.islands[i + 1] &&
            world.islands[i + 1]->background != island->background)
            running += timeZoneSpacing;
    }
}

void IslandsController::UpdateIslands(const WorldConfig& world, PlayerSaveData& save,
                                      const engine::Ref<IslandConfig>& justUnlockedIslandChestIsland) {
    CollectIslands();
    bool previousUnlocked = false;
    for (std::size_t i = 0; i < islandControllers.size(); ++i) {
        IslandController& controller = *islandControllers[i];
        if (i >= world.islands.size() || !world.islands[i]) {
            controller.Deactivate();
            continue;
        }
        const engine::Ref<IslandConfig>& island = world.islands[i];
        const IslandSaveData record = save.worldMap.GetIslandSaveData(static_cast<int>(i));
        const ChestUnlockConfig* chest = island->chest.get();

        IslandPanel::Model panel;
        const IslandPanel::Model& current = controller.islandPanel ? controller.islandPanel->model : panel;
        panel.isUnlockAnimWaitingHack = current.isUnlockAnimWaitingHack;
        panel.isUnlockAnimRunningHack = current.isUnlockAnimRunningHack;
        panel.isChestUnlocked = chest && save.unlockables.HasUnlocked(*chest);
        panel.canClaimChest = chest && save.unlockables.CanClaim(*chest);
        panel.canClaimChestForFirstTime = justUnlockedIslandChestIsland && island == justUnlockedIslandChestIsland;
        if (i > 0 && !record.isUnlocked) {
            const IslandConfig* previous = world.islands[i - 1].get();
            const IslandSaveData previousRecord = save.worldMap.GetIslandSaveData(static_cast<int>(i - 1));
            const bool sameLevels = previous && previous->levels.size() == previousRecord.levels.size();
            const bool allWon = std::all_of(previousRecord.levels.begin(), previousRecord.levels.end(),
                                            [](const LevelSaveData& level) { return level.winCount > 0; });
            panel.showUnlockButton = sameLevels && allWon;
        }
        panel.isInactive = !record.isUnlocked && !previousUnlocked;
        panel.isUnlocked = record.isUnlocked;
        panel.isClaimed = record.isClaimed;
        panel.starsToUnlock = island->StarsToUnlock();
        panel.starsAcquired = record.CountAcquiredStars();
        panel.starsAvailable = island->CountAvailableStars();
        panel.islandConfig = island;
        panel.islandUnlockShopItemConfig = islandUnlockShopItem;
        if (panel.canClaimChest) {
            engine::Ref<ChestUnlockConfig> chestRef = island->chest;
            panel.onChestButtonClick = [chestRef] { MetagameEvents::ClaimIslandChest(chestRef); };
        }
        controller.UpdateModel({island, std::move(panel)});
        previousUnlocked = record.isUnlocked;
    }
}

IslandController* IslandsController::FindIslandControllerByIndex(int islandIdx) const {
    if (islandIdx < 0 || islandIdx >= static_cast<int>(islandControllers.size())) return nullptr;
    return islandControllers[static_cast<std::size_t>(islandIdx)];
}

IslandController* IslandsController::FindIslandControllerByLevelId(const LevelId& levelId) const {
    return FindIslandControllerByIndex(levelId.islandIdx);
}

IslandController* IslandsController::FindIslandControllerByConfig(const IslandConfig* island) const {
    for (IslandController* controller : islandControllers)
        if (controller->model.islandConfig.get() == island) return controller;
    return nullptr;
}

IslandController* IslandsController::FindFollowingIslandControllerByConfig(const IslandConfig* island) const {
    for (std::size_t i = 0; i + 1 < islandControllers.size(); ++i)
        if (islandControllers[i]->model.islandConfig.get() == island) return islandControllers[i + 1];
    return nullptr;
}

float IslandsController::ClampCameraPosition(float x) const {
    if (islandControllers.empty()) return x;
    float low = islandControllers.front()->MapX();
    float high = low;
    for (IslandController* controller : islandControllers)
        if (controller->gameObject().activeSelf()) high = controller->MapX();
    return std::clamp(x, low, std::max(low, high));
}

} // namespace fern
