#include "battle_ui/DebugPauseScreen.h"

#include <functional>
#include <string>

#include "common/build/BuildService.h"
#include "battle/IngameEvents.h"
#include "battle_ui/ButtonController.h"
#include "battle_ui/ToggleController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/windows/WindowsManager.h"
#include "metagame/MetagameEvents.h"
#include "widgets/SettingsMenu.h"

namespace fern {

namespace {

// A missing service, a missing build config or a std::exception during the lookup all count as no
// cheats, so the win and lose buttons stay hidden.
bool CheatsEnabled(const engine::Ref<BuildService>& buildService) {
    if (!buildService || !buildService->buildConfig) return false;
    try {
        return buildService->CurrentBuild().AreCheatsEnabled();
    } catch (const std::exception&) {
        return false;
    }
}

/// Binds a button's action and keeps the label the scene gave it.
void Bind(ButtonController* button, std::function<void()> onClick) {
    if (!button) return;
    ButtonController::Model model;
    // The new model brings its own label text, so the current one is read back first; a button
    // without a label gets an empty string.
    model.labelText = button->view.label ? button->view.label->text : std::string();
    model.onClick = std::move(onClick);
    button->UpdateModel(std::move(model));
}

} // namespace

void DebugPauseScreen::UpdateModel(const engine::Ref<BuildService>& buildService, const SettingsSaveData& settings) {
    model.buildService = buildService;
    model.settingsSaveData = settings;
    if (view.winLoseCheatButtons) view.winLoseCheatButtons->SetActive(CheatsEnabled(buildService));
    if (view.soundToggle)
        view.soundToggle->Init(settings.soundFx, [](bool value) { MetagameEvents::ChangeSettings(std::nullopt, value, std::nullopt); });
    if (view.musicToggle)
        view.musicToggle->Init(settings.music, [](bool value) { MetagameEvents::ChangeSettings(value, std::nullopt, std::nullopt); });
    Bind(view.resumeButton, [this] { CloseScreen(); });
    Bind(view.worldMapButton, [this] { GotoWorldMap(); });
    Bind(view.restartButton, [this] { RestartLevel(); });
    Bind(view.winButton, [this] { WinGame(); });
    Bind(view.loseButton, [this] { LoseGame(); });
    Bind(view.settingsButton, [this] { OpenSettings(); });
    if (view.settingsButton) view.settingsButton->gameObject().SetActive(view.settingsMenu && view.windows);
}

void DebugPauseScreen::OpenSettings() {
    if (!view.settingsMenu || !view.windows) return;
    view.settingsMenu->onClosed.Remove(this);
    view.settingsMenu->onClosed.Add([this](engine::WindowController&) { UpdateModel(model.buildService, view.settingsMenu->CurrentSettings()); },
                                    this);
    view.windows->ShowWindow(*view.settingsMenu, true);
}

void DebugPauseScreen::Show(bool isShown, const engine::Ref<BuildService>& buildService,
                            const SettingsSaveData& settings) {
    // The refresh comes before the switch, so the screen doesn't appear with old settings.
    UpdateModel(buildService, settings);
    gameObject().SetActive(isShown);
}

bool DebugPauseScreen::IsShown() const { return gameObject().ActiveInHierarchy(); }

void DebugPauseScreen::CloseScreen() { IngameEvents::PauseGame(false); }
void DebugPauseScreen::GotoWorldMap() { MetagameEvents::GotoWorldMap(); }
void DebugPauseScreen::RestartLevel() { IngameEvents::RestartLevel(); }

void DebugPauseScreen::WinGame() {
    // The pause is lifted before the result is announced; LoseGame keeps the same order.
    IngameEvents::PauseGame(false);
    IngameEvents::LevelWon();
}

void DebugPauseScreen::LoseGame() {
    IngameEvents::PauseGame(false);
    IngameEvents::LevelLost();
}

// After every frame's updates, so that nothing that ran this frame (a tutorial slowing time)
// can undo the pause.
void DebugPauseScreen::LateUpdate() { engine::Time::SetTimeScale(0.f); }

// Resuming always restores full speed, even if time had been slowed before the pause.
void DebugPauseScreen::OnDisable() { engine::Time::SetTimeScale(1.f); }

} // namespace fern
