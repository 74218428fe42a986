#include "battle_ui/IngameScreenManager.h"

#include "common/build/BuildService.h"
#include "battle/IngameEvents.h"
#include "battle_ui/DebugPauseScreen.h"
#include "config/RootConfig.h"
#include "engine/tasks/Awaitables.h"
#include "save/PlayerSaveData.h"

namespace fern {

void IngameScreenManager::OnEnable() {
    IngameEventService::Instance().AddListener(*this);
    MetagameEventService::Instance().AddListener(*this);
}

void IngameScreenManager::OnDisable() {
    IngameEventService::Instance().RemoveListener(*this);
    MetagameEventService::Instance().RemoveListener(*this);
}

void IngameScreenManager::HandleEvent(IngameEvent& ingameEvent) {
    auto* pause = dynamic_cast<PauseGameAction*>(&ingameEvent);
    if (!pause || !pauseScreen) return;
    engine::Ref<BuildService> buildService = rootConfig ? rootConfig->buildService : nullptr;
    // Without a config or save data the screen is still shown, with default settings in their
    // place.
    SettingsSaveData settings =
        rootConfig && rootConfig->playerSaveData ? rootConfig->playerSaveData->settings : SettingsSaveData{};
    pauseScreen->Show(pause->paused, buildService, settings);
}

void IngameScreenManager::HandleEvent(MetagameEvent& metagameEvent) {
    auto* completed = dynamic_cast<LevelCompletedEvent*>(&metagameEvent);
    if (completed && showResultScreen) StartRoutine(OpenResultScreen(*completed));
}

// Takes the event by value, since the routine runs on after the bus call that delivered the
// reference. The callback is tested again after the wait because it may have been cleared
// meanwhile.
engine::Task IngameScreenManager::OpenResultScreen(LevelCompletedEvent completed) {
    co_await engine::SecondsScaled(kResultScreenDelay);
    if (showResultScreen) showResultScreen(completed);
}

} // namespace fern
