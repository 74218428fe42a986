#include "app/campaign/CampaignBot.h"

#include "app/ContentScene.h"
#include "app/campaign/SimulatedClock.h"
#include "app/campaign/WorldMapPlayer.h"
#include "app/startup/LoadingScreen.h"
#include "common/scenes/SceneNames.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {

// Scans islands and levels in config order, so an unwon level on an early island comes before
// anything later. With stars 3, 1, 0 on the first island it returns LevelId(0, 2), as both indexes
// count from zero. Null islands are skipped but keep their index. A missing world or record gives
// nullopt too.
std::optional<LevelId> CampaignBot::NextLevel(const RootConfig& root) {
    if (!root.world || !root.playerSaveData) return std::nullopt;
    const WorldMapSaveData& map = root.playerSaveData->worldMap;
    for (std::size_t i = 0; i < root.world->islands.size(); ++i) {
        const auto& island = root.world->islands[i];
        if (!island) continue;
        for (std::size_t l = 0; l < island->levels.size(); ++l) {
            LevelId id(static_cast<int>(i), static_cast<int>(l));
            if (map.GetAquiredStarsForLevel(id) == 0) return id;
        }
    }
    return std::nullopt;
}

bool CampaignBot::IsLevelOpen(const RootConfig& root, const LevelId& level) {
    if (!root.playerSaveData) return false;
    const IslandSaveData island = root.playerSaveData->worldMap.GetIslandSaveData(level.islandIdx);
    // The first island passes whatever its isUnlocked flag says.
    if (level.islandIdx > 0 && !island.isUnlocked) return false;
    // The index counts from zero and is compared with a count: with 3 unlocked levels, indexes 0
    // to 2 are open and 3 is not.
    return level.levelIdx < island.CountUnlockedLevels();
}

void CampaignBot::HandleEvent(MetagameEvent& metagameEvent) {
    auto* completed = dynamic_cast<LevelCompletedEvent*>(&metagameEvent);
    if (!completed || isLevelCompleted) return;
    isLevelCompleted = true;
    CampaignPlayedLevel level;
    level.level = completed->levelId.AsIdString();
    const bool isReplay = completed->oldStars > 0;
    level.isReplay = isReplay;
    level.isWon = completed->isWon;
    level.stars = completed->isWon ? completed->newStars : 0;
    level.completionTime = completed->completionTime;
    // Upgrades are bought on the map only: what the record holds now is what the level was played with.
    if (rootConfig && rootConfig->playerSaveData) level.upgrades = HeldUpgrades::FromSave(*rootConfig->playerSaveData);
    played.push_back(std::move(level));
    engine::Log::Info("Campaign: level " + completed->levelId.AsIdString() + (isReplay ? " replayed and" : "") +
                      (completed->isWon ? " won with " : " lost, ") +
                      std::to_string(completed->newStars) + " stars");
}

CampaignBot::CampaignBot() : worldMap(std::make_unique<WorldMapPlayer>()) {}
CampaignBot::~CampaignBot() = default;

WindowActions CampaignBot::windowActions() const { return worldMap->windowActions(); }

void CampaignBot::Start() {
    worldMap->rootConfig = rootConfig;
    worldMap->clock = clock;
    worldMap->levelsToPlay = levelsToPlay;
    worldMap->attemptsPerLevel = attemptsPerLevel;
}

void CampaignBot::Update() {
    if (isDone) return;
    if (clock) clock->Advance(engine::TimeSpan::FromSeconds(1.0 / 60.0));
    // A tap goes down in one frame and comes up in the next.
    if (finger.Update()) return;
    const engine::Scene* shown = ContentScene();
    const std::string name = shown ? shown->name() : "";
    if (name != lastScene) {
        lastScene = name;
        framesInScene = 0;
        startScreen.Reset();
        intro.Reset();
        result.Reset();
        worldMap->Reset();
    }
    ++framesInScene;
    // Let the scene's own components run their first frames, and the loading screen go; a
    // person looks at a new screen for a moment before touching it.
    if (framesInScene < kLookFrames || !shown) return;
    if (LoadingScreen* loading = LoadingScreen::Current(); loading && loading->IsShown()) return;
    engine::Scene& scene = const_cast<engine::Scene&>(*shown);
    if (name == SceneNames::Start)
        startScreen.Play(scene, finger);
    else if (name == SceneNames::Intro)
        intro.Play(scene, finger);
    else if (name == SceneNames::Ingame) {
        if (isLevelCompleted && result.Play(scene, finger)) isLevelCompleted = false;
    } else if (name == SceneNames::WorldMap) {
        const bool tutorialHasAttention = mapTutorial.Play(scene, finger);
        if (mapTutorial.TakeBoosterRequest()) worldMap->AskForBoosters();
        if (tutorialHasAttention) return;
        if (std::optional<std::string> stop = worldMap->Play(scene, finger, played)) Finish(std::move(*stop));
    }
}

// Update returns early from now on, so the first reason stands.
void CampaignBot::Finish(std::string reason) {
    isDone = true;
    stopReason = std::move(reason);
    engine::Log::Info("Campaign: " + stopReason);
}

} // namespace fern
