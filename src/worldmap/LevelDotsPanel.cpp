#include "worldmap/LevelDotsPanel.h"

#include <algorithm>
#include <string>

#include "config/IslandConfig.h"
#include "config/LevelId.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "metagame/MetagameEvents.h"
#include "save/IslandSaveData.h"
#include "save/UnlockablesSaveData.h"
#include "save/WorldMapSaveData.h"
#include "worldmap/IslandController.h"
#include "worldmap/IslandsController.h"
#include "worldmap/LevelDotController.h"

namespace fern {

bool LevelDotsPanel::CreateIslandModel(int islandIdx, IslandModel& out) const {
    const WorldConfig& world = *model.worldConfig;
    const engine::Ref<IslandConfig>& island = world.islands[static_cast<std::size_t>(islandIdx)];
    if (!island) {
        engine::Log::Error("Incomplete island " + std::to_string(islandIdx));
        return false;
    }
    IslandController* controller =
        model.islandsController ? model.islandsController->FindIslandControllerByIndex(islandIdx) : nullptr;
    if (!controller) {
        engine::Log::Error("Missing island game object for " + island->name);
        return false;
    }
    const IslandSaveData record = model.worldMapSaveData->GetIslandSaveData(islandIdx);
    out.islandIdx = islandIdx;
    out.x = controller->MapX();
    out.y = engine::RectTransform::Of(controller->gameObject()).anchoredPosition.y;
    out.islandConfig = island;
    out.isFreshUnlock = record.isUnlocked && !record.isClaimed;
    out.isFreshPurchase = record.isUnlocked && record.wasPurchased && !record.isClaimed;
    return true;
}

void LevelDotsPanel::UpdateModel(Model newModel) {
    model = std::move(newModel);
    levelDotsByIsland.clear();
    if (!model.worldConfig || !model.worldMapSaveData || !model.unlockablesSaveData) return;
    const WorldConfig& world = *model.worldConfig;

    std::vector<IslandModel> islands;
    for (int i = 0; i < static_cast<int>(world.islands.size()); ++i) {
        IslandModel island;
        if (!CreateIslandModel(i, island)) continue;
        if (!model.worldMapSaveData->GetIslandSaveData(i).isUnlocked) break;
        islands.push_back(std::move(island));
    }

    int g = 0;
    for (const IslandModel& island : islands) {
        engine::Log::Info("Showing dots for island with isFreshPurchase = " +
                          std::string(island.isFreshPurchase ? "True" : "False"));
        const IslandSaveData islandSave = model.worldMapSaveData->GetIslandSaveData(island.islandIdx);
        const auto& levels = island.islandConfig->levels;
        const int n = static_cast<int>(levels.size());
        const float d = IslandsController::kLevelWidth;
        std::vector<LevelDotController*>& dots = levelDotsByIsland[island.islandConfig.get()];
        for (int k = 0; k < n; ++k) {
            const float x = island.x + d * static_cast<float>(n - 1) * -0.5f + d * static_cast<float>(k);
            const float y = island.y + kBaselineY + static_cast<float>((g + k) % 2) * kAlternateLift;
            const LevelId levelId{island.islandIdx, k};
            InitializeDot(g + k, levelId, x, y, islandSave, levels[static_cast<std::size_t>(k)],
                          islandSave.GetLevel(k));
            dots.push_back(allLevelDots[static_cast<std::size_t>(g + k)]);
        }
        if (island.isFreshUnlock)
            MetagameEvents::ClaimIsland(island.islandConfig, island.isFreshPurchase);
        else
            for (LevelDotController* dot : dots) dot->Show();
        model.worldMapSaveData->MarkStarsAsClaimed(island.islandIdx);
        g += n;
    }
    // Dots of an earlier, larger build stay out of sight.
    for (std::size_t i = static_cast<std::size_t>(g); i < allLevelDots.size(); ++i) allLevelDots[i]->Hide();
}

void LevelDotsPanel::InitializeDot(int index, const LevelId& levelId, float x, float y,
                                   const IslandSaveData& islandSave, const IslandLevelConfig& level,
                                   const LevelSaveData& levelSave) {
    LevelDotController& dot = GetOrCreateLevelDotByIndex(index);
    engine::RectTransform::Of(dot.gameObject()).anchoredPosition = {x, y};
    dot.gameObject().name = "LeveDot " + levelId.AsIdString();

    LevelDotController::Model dotModel;
    for (const engine::Ref<UnlockableConfig>& unlockable : level.unlockables) {
        if (!unlockable || !unlockable->IsShownOnLevelDot()) continue;
        if (levelSave.acquiredStars == 0) {
            dotModel.unlockable = unlockable;
        } else if (model.unlockablesSaveData->CanClaim(*unlockable)) {
            dotModel.unlockable = unlockable;
            dotModel.claimUnlockable = true;
        }
        break;
    }
    for (const engine::Ref<UnlockableConfig>& unlockable : level.unlockables)
        if (unlockable && model.unlockablesSaveData->CanClaim(*unlockable))
            MetagameEvents::ClaimUnlockable(unlockable, AnalyticsCurrencySource::LevelChest);

    dotModel.levelConfig = level.levelConfig;
    dotModel.starsClaimed = levelSave.claimedStars;
    dotModel.starsAquired = levelSave.acquiredStars;
    dotModel.levelId = levelId;
    dotModel.levelDotInactive = levelId.levelIdx >= islandSave.CountUnlockedLevels();
    dot.UpdateModel(std::move(dotModel));
    dot.Hide();
}

LevelDotController& LevelDotsPanel::GetOrCreateLevelDotByIndex(int index) {
    if (index >= 0 && index < static_cast<int>(allLevelDots.size())) return *allLevelDots[static_cast<std::size_t>(index)];
    LevelDotController& dot = view.levelDotBlueprint(gameObject());
    allLevelDots.push_back(&dot);
    return dot;
}

LevelDotController* LevelDotsPanel::FindLevelDotByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(allLevelDots.size())) return nullptr;
    return allLevelDots[static_cast<std::size_t>(index)];
}

LevelDotController* LevelDotsPanel::FindLevelDotByLevelId(const LevelId& levelId) const {
    for (const auto& [island, dots] : levelDotsByIsland)
        for (LevelDotController* dot : dots)
            if (dot->model.levelId == levelId) return dot;
    return nullptr;
}

const std::vector<LevelDotController*>* LevelDotsPanel::DotsOf(const IslandConfig* island) const {
    auto found = levelDotsByIsland.find(island);
    return found == levelDotsByIsland.end() ? nullptr : &found->second;
}

engine::Task LevelDotsPanel::ShowNewDotsAnimatedAsync(const IslandConfig* island) {
    const std::vector<LevelDotController*>* dots = DotsOf(island);
    if (!dots) {
        engine::Log::Error("Trying to show uninitialized levelDots for island " + (island ? island->name : std::string()));
        co_return;
    }
    const std::vector<LevelDotController*> toShow = *dots;
    for (LevelDotController* dot : toShow) {
        dot->Show();
        co_await engine::SecondsScaled(0.25f);
    }
    co_await engine::SecondsScaled(0.75f);
}

} // namespace fern
