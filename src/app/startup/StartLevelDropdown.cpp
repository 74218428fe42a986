#include "app/startup/StartLevelDropdown.h"

#include "common/scenes/SceneNames.h"
#include "common/scenes/LoadingHelper.h"
#include "config/BackgroundConfig.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameError.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {

void StartLevelDropdown::Start() {
    if (model.rootConfig && model.rootConfig->playerSaveData)
        model.gotoLevelId = model.rootConfig->playerSaveData->worldMap.lastPlayedLevelId;
    Fill();
}

void StartLevelDropdown::SelectIsland(int islandIdx) {
    // Back to the first level, because the old level index may not exist on the new island.
    model.gotoLevelId = LevelId(islandIdx, 0);
    Fill();
}

void StartLevelDropdown::SelectLevel(int levelIdx) {
    model.gotoLevelId.levelIdx = levelIdx;
    Fill();
}

void StartLevelDropdown::Fill() {
    islandOptions.clear();
    levelOptions.clear();
    const WorldConfig* world = model.rootConfig ? model.rootConfig->world.get() : nullptr;
    if (!world) return;
    for (std::size_t i = 0; i < world->islands.size(); ++i) {
        const auto& island = world->islands[i];
        // An island without a config or background still gets an entry, such as "3 - " for index
        // 2, so that list positions keep matching island indices.
        const std::string background = island && island->background ? island->background->name : "";
        islandOptions.push_back(std::to_string(i + 1) + " - " + background);
    }
    const int islandIdx = model.gotoLevelId.islandIdx;
    // An island index outside the world leaves the level list empty, though the label below still
    // shows the chosen id.
    if (islandIdx >= 0 && islandIdx < static_cast<int>(world->islands.size()) && world->islands[islandIdx])
        for (std::size_t l = 0; l < world->islands[islandIdx]->levels.size(); ++l)
            levelOptions.push_back(std::to_string(l + 1));
    gotoLevelLabel = model.gotoLevelId.AsIdString();
}

void StartLevelDropdown::Go(engine::Scene& scene) {
    if (!model.rootConfig || !model.rootConfig->playerSaveData) throw engine::GameError("the level jump has no save record");
    // The reset comes before the unlock, so the jump builds on a new game and not on old progress.
    model.rootConfig->playerSaveData->Reset(*model.rootConfig);
    if (ensureMetagame) ensureMetagame();
    MetagameEventService::ignoreSaveDataUpdates = true;
    // The flag is static and shared by the whole process. If it stayed set after a throw, later
    // changes to the record would go unannounced, and the record saves itself on those
    // announcements.
    try {
        MetagameEvents::CheatUnlockLevel(model.gotoLevelId);
    } catch (...) {
        MetagameEventService::ignoreSaveDataUpdates = false;
        throw;
    }
    MetagameEventService::ignoreSaveDataUpdates = false;
    // The announcements were held back; the jump's result is saved as one change.
    model.rootConfig->playerSaveData->NotifyChange();
    // Left until last, so the world map opens on the finished record.
    LoadingHelper::LoadingProcess(&scene, SceneNames::WorldMap);
}

} // namespace fern
