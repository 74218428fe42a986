#include "app/startup/StartScreenController.h"

#include <algorithm>

#include "common/build/BuildService.h"
#include "config/LocalizedString.h"
#include "common/scenes/SceneNames.h"
#include "common/scenes/LoadingHelper.h"
#include "app/startup/PlatformServices.h"
#include "battle_ui/ButtonController.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "config/LocalizedString.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameController.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {

void StartScreenController::Awake() {
    if (!model.rootConfig || !model.rootConfig->playerSaveData) {
        engine::Log::Error("StartScreenController has no save record to load");
        return;
    }
    // A failed load is logged and goes no further, so the start screen still comes up.
    try {
        model.rootConfig->playerSaveData->Load();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The player's save could not be loaded: ") + error.what());
    }
}

void StartScreenController::Start() {
    const BuildService* build = model.rootConfig ? model.rootConfig->buildService.get() : nullptr;
    if (build) {
        std::string configName;
        bool cheats = false;
        try {
            const SingleBuildConfig& current = build->CurrentBuild();
            configName = current.name;
            cheats = current.AreCheatsEnabled();
        } catch (const std::exception& error) {
            engine::Log::Error(error.what());
        }
        view.buildInfoText = Loc::Format("start", "version", {build->buildVersion.ApplicationVersion(), configName});
        view.buildDateText = build->buildDate;
        view.isDebugUIButtonShown = cheats;
    }
    if (model.rootConfig) view.progressText = ProgressText(*model.rootConfig);
    UpdateModel(model);
    view.startLevelDropdown.Start();
}

std::string StartScreenController::ProgressText(const RootConfig& root) {
    if (!root.playerSaveData || !root.world) return "";
    const WorldMapSaveData& map = root.playerSaveData->worldMap;
    // Only what the world has, each level's stars at most its three: a save from another
    // version of the world shows what can be played.
    int stars = 0;
    bool knowsLastLevel = false;
    for (std::size_t i = 0; i < root.world->islands.size(); ++i) {
        if (!root.world->islands[i]) continue;
        for (std::size_t l = 0; l < root.world->islands[i]->levels.size(); ++l) {
            const LevelId id(static_cast<int>(i), static_cast<int>(l));
            stars += std::clamp(map.GetAquiredStarsForLevel(id), 0, kMaxStarsPerLevel);
            knowsLastLevel = knowsLastLevel || id == map.lastPlayedLevelId;
        }
    }
    if (stars == 0) return "";
    if (!knowsLastLevel) return Loc::Format("start", "progress", {std::to_string(stars)});
    return Loc::Format("start", "progress.last-level", {std::to_string(stars), map.lastPlayedLevelId.AsIdString()});
}

void StartScreenController::ShowView() {
    if (view.buildInfoLabel) view.buildInfoLabel->SetText(view.buildInfoText);
    if (view.buildDateLabel) view.buildDateLabel->SetText(view.buildDateText);
    if (view.progressLabel) view.progressLabel->SetText(view.progressText);
    if (view.debugUIButton) view.debugUIButton->gameObject().SetActive(view.isDebugUIButtonShown);
    if (view.debugMenuPanel && !view.isDebugUIButtonShown) view.debugMenuPanel->SetActive(false);
}

void StartScreenController::UpdateModel(Model newModel) {
    model = std::move(newModel);
    view.debugCheatsMenu.UpdateModel({model.rootConfig, model.services ? &model.services->eventAnalytics : nullptr,
                                      [this] { EnsureMetagameController(); }});
    view.startLevelDropdown.model.rootConfig = model.rootConfig;
    view.startLevelDropdown.ensureMetagame = [this] { EnsureMetagameController(); };
    if (view.startGameButton) view.startGameButton->Init([this] { StartGame(); });
    if (view.debugUIButton)
        view.debugUIButton->Init([this] {
            if (view.debugMenuPanel) view.debugMenuPanel->SetActive(!view.debugMenuPanel->activeSelf());
        });
    if (view.addEnergyButton) view.addEnergyButton->Init([this] { view.debugCheatsMenu.AddEnergy(); });
    if (view.addDiamondsButton) view.addDiamondsButton->Init([this] { view.debugCheatsMenu.AddDiamonds(); });
    if (view.testAnalyticsEventButton)
        view.testAnalyticsEventButton->Init([this] { view.debugCheatsMenu.TestAnalyticsEvent(); });
    if (view.resetSaveGameButton) view.resetSaveGameButton->Init([this] { view.debugCheatsMenu.ResetSaveGame(); });
    ShowView();
}

void StartScreenController::StartGame() {
    // A second press while the next scene loads would load it twice.
    if (hasStarted) return;
    hasStarted = true;
    engine::Log::Info("StartGame");
    int stars = 0;
    if (model.rootConfig && model.rootConfig->playerSaveData)
        stars = model.rootConfig->playerSaveData->worldMap.CountAcquiredStars();
    LoadingHelper::LoadingProcess(&gameObject().scene(), stars != 0 ? SceneNames::WorldMap : SceneNames::Intro);
}

void StartScreenController::ResetSaveGame() {
    if (!model.rootConfig || !model.rootConfig->playerSaveData) throw engine::GameError("the start screen has no save record");
    model.rootConfig->playerSaveData->Reset(*model.rootConfig);
}

void StartScreenController::EnsureMetagameController() {
    // A controller that exists but is not acting does not count, and another is added to this
    // scene. One that is acting is enough, wherever the search finds it, so repeated cheats do not
    // pile up controllers.
    for (MetagameController* controller : engine::SceneManager::Instance().FindObjectsOfType<MetagameController>())
        if (controller->IsActing()) return;
    if (model.rootConfig) MetagameController::AddTo(gameObject().scene(), model.rootConfig);
}

void StartScreenController::TestErrorLogging() { engine::Log::Error("This is a test error message"); }

void StartScreenController::TestExceptionLogging() { throw engine::GameError("This is a test exception"); }

void StartScreenController::HandleEvent(MetagameEvent& metagameEvent) {
    if (auto* cheats = dynamic_cast<EnableDebugCheatsEvent*>(&metagameEvent)) {
        view.isDebugUIButtonShown = cheats->areEnabled;
        ShowView();
    }
}

} // namespace fern
