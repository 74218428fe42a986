#include "worldmap/tutorial/MetagameTutorialController.h"

#include "battle_ui/ButtonController.h"
#include "battle_ui/TutorialArrowController.h"
#include "config/IslandConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "metagame/MetagameEvents.h"
#include "worldmap/IslandController.h"
#include "worldmap/IslandPanel.h"
#include "worldmap/IslandsController.h"
#include "worldmap/LevelDotController.h"
#include "worldmap/LevelDotsPanel.h"
#include "worldmap/PlayerResourcesPanel.h"
#include "worldmap/WorldMapCameraController.h"
#include "worldmap/DeckSelectionWindow.h"
#include "worldmap/WorldMapMainButtonsPanel.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/tutorial/TutorialSpeechPanel.h"
#include "worldmap/upgrade/UpgradeWindow.h"

namespace fern {

namespace {

const MetagameTutorialHighlightStepConfig* AsHighlight(const MetagameTutorialStepConfig* step) {
    return dynamic_cast<const MetagameTutorialHighlightStepConfig*>(step);
}

/// A button on the map itself, which any open window covers.
bool IsMapButton(MetagameTutorialHighlight highlight) {
    switch (highlight) {
    case MetagameTutorialHighlight::LevelDot:
    case MetagameTutorialHighlight::IslandChest:
    case MetagameTutorialHighlight::UpgradeMenu:
    case MetagameTutorialHighlight::ShopMenu:
    case MetagameTutorialHighlight::RewardTrackMenu: return true;
    default: return false;
    }
}

/// The step points at or waits for something inside the upgrade window.
bool NeedsUpgradeWindow(const MetagameTutorialStepConfig& step) {
    if (const MetagameTutorialHighlightStepConfig* highlight = AsHighlight(&step);
        highlight && IsUpgradeWindowElement(highlight->highlight))
        return true;
    switch (step.end.trigger) {
    case MetagameTutorialTrigger::UpgradeMenuDinoTabOpened:
    case MetagameTutorialTrigger::UpgradeMenuDetailsOpened:
    case MetagameTutorialTrigger::UpgradeMenuSpittyEquiped:
    case MetagameTutorialTrigger::UpgradeMenuDetailsClosed:
    case MetagameTutorialTrigger::UpgradeMenuClosed: return true;
    default: return false;
    }
}

} // namespace

void MetagameTutorialController::SetHooks() {
    if (areHooksSet) return;
    areHooksSet = true;
    machine.logPrefix = "Metagame ";
    machine.hooks.onStepStarted = [this](MetagameTutorialStepConfig& step) { OnStepStarted(step); };
    machine.hooks.onStepFinished = [this](MetagameTutorialStepConfig& step) { OnStepFinished(step); };
    machine.hooks.onTutorialFinished = [this] {
        if (currentTopic) MetagameEvents::MetagameTutorialFinished(currentTopic->name);
    };
}

bool MetagameTutorialController::StartTutorial(const engine::Ref<MetagameTutorialTopicConfig>& topic,
                                               const std::string& resumeStep) {
    if (!topic) return false;
    std::vector<engine::Ref<MetagameTutorialStepConfig>> steps = topic->steps;
    if (!resumeStep.empty()) {
        int index = TutorialStepMachine<MetagameTutorialStepConfig>::IndexOfStep(steps, resumeStep);
        if (index < 0) return false;
        // The map is shown with every window closed: a topic cut short inside the upgrade
        // window goes on at the step that opens it.
        if (steps[static_cast<std::size_t>(index)] && NeedsUpgradeWindow(*steps[static_cast<std::size_t>(index)]))
            for (int i = index - 1; i >= 0; --i)
                if (steps[static_cast<std::size_t>(i)] &&
                    steps[static_cast<std::size_t>(i)]->end.trigger == MetagameTutorialTrigger::UpgradeMenuClicked) {
                    index = i;
                    break;
                }
        steps.erase(steps.begin(), steps.begin() + index);
    }
    SetHooks();
    currentTopic = topic;
    machine.Start(std::move(steps));
    return true;
}

engine::Task MetagameTutorialController::StartTutorialAsync(engine::Ref<MetagameTutorialTopicConfig> topic,
                                                            std::string resumeStep) {
    if (!StartTutorial(topic, resumeStep)) {
        engine::Log::Warning("Tutorial progress names the unknown step '" + resumeStep + "' of topic " +
                             (topic ? topic->name : std::string("none")) + "; going on with the next topic");
        if (topic) MetagameEvents::MetagameTutorialFinished(topic->name);
        co_return;
    }
    while (machine.IsRunning()) co_await engine::NextFrame();
}

void MetagameTutorialController::CancelTutorial() { machine.Cancel(); }

void MetagameTutorialController::OnDisable() {
    // Leaving the map: the map's widgets go with it (some may be gone already, so they are not
    // touched); the topic's progress stays in the save and it goes on at the next visit.
    machine.Abandon();
    MetagameEventListenerComponent::OnDisable();
}

void MetagameTutorialController::Update() {
    machine.Update();
    SkipStepThatCannotBeDone();
    // A window opened or closed over the map button the step points at: the lock follows.
    if (auto* step = AsHighlight(machine.CurrentStep());
        step && machine.IsRunning() && machine.Phase() == StepPhase::EndTrigger && IsMapButton(step->highlight) &&
        !step->dontBlockOtherInput && MapIsCovered() != lockedWhileCovered)
        ShowHighlight(*step, true);
}

bool MetagameTutorialController::MapIsCovered() const { return view.windowsManager && view.windowsManager->HasWindow(); }

UpgradeWindow* MetagameTutorialController::Upgrades() const {
    return view.windowsManager ? view.windowsManager->windows.upgradeWindow : nullptr;
}

engine::Button* MetagameTutorialController::PressTarget() const {
    auto* step = AsHighlight(machine.CurrentStep());
    if (!step || machine.Phase() != StepPhase::EndTrigger || !IsUpgradeWindowElement(step->highlight)) return nullptr;
    UpgradeWindow* window = Upgrades();
    return window ? window->TutorialTarget() : nullptr;
}

void MetagameTutorialController::SkipStepThatCannotBeDone() {
    auto* step = AsHighlight(machine.CurrentStep());
    if (step != missingElementStep) {
        missingElementStep = step;
        missingElementTime = 0.f;
    }
    if (!machine.IsRunning() || !step || machine.Phase() != StepPhase::EndTrigger) return;
    UpgradeWindow* window = Upgrades();
    if (step->end.trigger == MetagameTutorialTrigger::UpgradeMenuClicked && window && window->IsOpen()) {
        // The player opened the window before the arrow asked for it.
        engine::Log::Info("Metagame Tutorial Step " + step->name + ": the upgrade window is open already");
        machine.FinishStep(*machine.CurrentStep(), true);
        return;
    }
    if (!IsUpgradeWindowElement(step->highlight) || PressTarget()) {
        missingElementTime = 0.f;
        return;
    }
    missingElementTime += engine::Time::unscaledDeltaTime();
    if (missingElementTime < kMissingElementSeconds) return;
    missingElementTime = 0.f;
    // Trained already, nothing to equip, the window closed: the step cannot be done now.
    engine::Log::Info("Metagame Tutorial Step " + step->name + ": nothing to press for " +
                      std::string(FernEnumNames(step->highlight)[static_cast<std::size_t>(step->highlight)]) + "; going on");
    machine.FinishStep(*machine.CurrentStep(), true);
}

void MetagameTutorialController::HandleEvent(MetagameEvent& e) {
    if (!machine.IsRunning()) return;
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e)) {
        // The map redraws its widgets from the save on every announcement, highlights off:
        // the current step's highlight goes back on.
        if (machine.Phase() == StepPhase::EndTrigger)
            if (auto* highlight = dynamic_cast<MetagameTutorialHighlightStepConfig*>(machine.CurrentStep()))
                ShowHighlight(*highlight, true);
        return;
    }
    MetagameTutorialTrigger trigger = MetagameTutorialTrigger::None;
    if (dynamic_cast<OpenChestEvent*>(&e))
        trigger = MetagameTutorialTrigger::ChestOpened;
    else if (dynamic_cast<ShowUpgradeWindowEvent*>(&e))
        trigger = MetagameTutorialTrigger::UpgradeMenuClicked;
    else if (dynamic_cast<StartTrainingDinoEvent*>(&e))
        trigger = MetagameTutorialTrigger::UpgradeMenuTutorialDinoTrainingStarted;
    else if (dynamic_cast<FinishTrainingDinoEvent*>(&e))
        trigger = MetagameTutorialTrigger::UpgradeMenuTutorialDinoTrainingFinished;
    else if (auto* sent = dynamic_cast<MetagameTutorialTriggerEvent*>(&e))
        trigger = sent->trigger;
    if (trigger == MetagameTutorialTrigger::UpgradeMenuClosed) LeaveUpgradeWindowSteps();
    if (trigger != MetagameTutorialTrigger::None) machine.HandleTrigger(trigger);
}

void MetagameTutorialController::LeaveUpgradeWindowSteps() {
    MetagameTutorialStepConfig* step = machine.CurrentStep();
    if (!step || machine.Phase() != StepPhase::EndTrigger || !NeedsUpgradeWindow(*step) ||
        step->end.trigger == MetagameTutorialTrigger::UpgradeMenuClosed)
        return;
    engine::Log::Info("Metagame Tutorial Step " + step->name + ": the upgrade window was closed; its steps are left out");
    machine.DropFutureStepsWhile(NeedsUpgradeWindow);
    machine.FinishStep(*step, true);
}

// ---- steps ----

void MetagameTutorialController::OnStepStarted(MetagameTutorialStepConfig& step) {
    if (currentTopic) MetagameEvents::MetagameTutorialStep(currentTopic->name, step.name);
    if (step.end.trigger == MetagameTutorialTrigger::Timeout) engine::Log::Info("Tutorial starting Timeout Timer");
    auto* highlight = dynamic_cast<MetagameTutorialHighlightStepConfig*>(&step);
    if (!highlight) {
        engine::Log::Error("unknown tutorial step class: " + step.name);
        machine.FinishStep(step, true);
        return;
    }
    ShowHighlight(*highlight, true);
    if (auto* pan = dynamic_cast<MetagameTutorial_CameraPan_StepConfig*>(&step))
        StartRoutine(PanCamera(pan));
    else if (auto* dialog = dynamic_cast<MetagameTutorialDialogStepConfig*>(&step))
        ShowDialog(*dialog);
}

void MetagameTutorialController::OnStepFinished(MetagameTutorialStepConfig& step) {
    auto* highlight = dynamic_cast<MetagameTutorialHighlightStepConfig*>(&step);
    if (!highlight) return;
    ShowHighlight(*highlight, false);
    if (auto* dialog = dynamic_cast<MetagameTutorialDialogStepConfig*>(&step)) {
        auto* next = dynamic_cast<const MetagameTutorialDialogStepConfig*>(machine.NextStepStartingAtOnce());
        bool keepsPanel = next && next->speakerConfig == dialog->speakerConfig;
        if (!keepsPanel && view.speechPanel) view.speechPanel->Hide();
    }
}

engine::Task MetagameTutorialController::PanCamera(MetagameTutorial_CameraPan_StepConfig* step) {
    if (view.camera && step->toIsland) {
        float offset = WorldMapCameraController::IsWideScreen() ? 0.f : step->narrowScreenOffsetRatio;
        co_await view.camera->PanToIslandAsync(step->toIsland.get(), step->speed, offset);
    }
    machine.FinishStep(*step, true);
}

void MetagameTutorialController::ShowDialog(MetagameTutorialDialogStepConfig& step) {
    std::string text = step.Text();
    engine::Log::Info("Showing dialog " + text);
    if (!view.speechPanel) {
        engine::Log::Error("Could not instantiate speaker dialog for step " + step.name);
        return;
    }
    TutorialSpeechPanel::Model model;
    model.text = std::move(text);
    model.moreText = step.MoreText();
    MetagameTutorialDialogStepConfig* self = &step;
    model.onClose = [this, self] { machine.FinishStep(*self, true); };
    model.transparentBackground = !step.darkenBackground;
    model.blockInput = !step.dontBlockInput;
    // Inside a window the buttons pointed at sit low, where the panel would hide them.
    if (IsUpgradeWindowElement(step.highlight))
        model.placement = TutorialSpeechPanel::Placement::BottomLeft;
    else if (step.highlight == MetagameTutorialHighlight::DeckSelectionBoosters)
        model.placement = TutorialSpeechPanel::Placement::Top;
    view.speechPanel->Show(step.speakerConfig.get(), std::move(model));
}

void MetagameTutorialController::ShowHighlight(const MetagameTutorialHighlightStepConfig& step, bool isShown) {
    if (!isShown) {
        const MetagameTutorialHighlightStepConfig* next = AsHighlight(machine.NextStepStartingAtOnce());
        if (next && next->highlight == step.highlight) return;
    }
    // A map button under a window cannot be pressed: holding the lock there would leave the
    // player nothing to press at all. It takes the lock once the windows are closed.
    if (isShown && IsMapButton(step.highlight)) lockedWhileCovered = MapIsCovered();
    const bool keepsOthersUsable = step.dontBlockOtherInput || (IsMapButton(step.highlight) && MapIsCovered());
    const ButtonController::HighlightModel button =
        isShown ? ButtonController::HighlightModel{true, keepsOthersUsable} : ButtonController::HighlightModel::NoHighlight;
    if (UpgradeWindow* window = Upgrades())
        window->SetTutorialHighlight(isShown ? WindowTutorialHighlight{step.highlight, step.dontBlockOtherInput} : WindowTutorialHighlight{});
    switch (step.highlight) {
    case MetagameTutorialHighlight::FreeSpittyLevelDot:
    case MetagameTutorialHighlight::LevelDot: {
        if (!view.levelDots) break;
        const auto& dots = view.levelDots->AllLevelDots();
        const int index = step.highlight == MetagameTutorialHighlight::FreeSpittyLevelDot ? 2 : step.levelNr - 1;
        if (index < 0 || index >= static_cast<int>(dots.size()) || !dots[static_cast<std::size_t>(index)]) break;
        LevelDotController& dot = *dots[static_cast<std::size_t>(index)];
        if (step.highlight == MetagameTutorialHighlight::FreeSpittyLevelDot)
            dot.model.showFreeSpittyHighlight = isShown;
        else
            dot.model.tutorialHighlight = button;
        if (dot.view.buttonController) TutorialArrowController::AttachTo(*dot.view.buttonController);
        dot.RefreshModel();
        break;
    }
    case MetagameTutorialHighlight::IslandChest: {
        if (!view.islandsController) break;
        const auto& islands = view.islandsController->islandControllers;
        const int index = step.islandNr - 1;
        if (index < 0 || index >= static_cast<int>(islands.size()) || !islands[static_cast<std::size_t>(index)]) break;
        IslandPanel* panel = islands[static_cast<std::size_t>(index)]->islandPanel;
        if (!panel) break;
        panel->model.tutorialHighlight = button;
        panel->model.canClaimChestForFirstTime = false;
        if (panel->view.chestButtonController) TutorialArrowController::AttachTo(*panel->view.chestButtonController);
        panel->RefreshModel();
        break;
    }
    case MetagameTutorialHighlight::UpgradeMenu:
    case MetagameTutorialHighlight::ShopMenu:
    case MetagameTutorialHighlight::RewardTrackMenu: {
        if (!view.mainButtonsPanel) break;
        auto& model = view.mainButtonsPanel->model;
        const auto& buttons = view.mainButtonsPanel->view;
        ButtonController* target = step.highlight == MetagameTutorialHighlight::UpgradeMenu ? buttons.upgradeButton
                                   : step.highlight == MetagameTutorialHighlight::ShopMenu  ? buttons.shopButton
                                                                                            : buttons.rewardTrackButton;
        if (target) TutorialArrowController::AttachTo(*target);
        (step.highlight == MetagameTutorialHighlight::UpgradeMenu ? model.tutorialHighlightUpgrade
         : step.highlight == MetagameTutorialHighlight::ShopMenu  ? model.tutorialHighlightShop
                                                                  : model.tutorialRewardTrackUpgrade) = button;
        view.mainButtonsPanel->RefreshModel();
        break;
    }
    case MetagameTutorialHighlight::DeckSelectionBoosters:
        if (view.deckSelectionBoosterHintArrow) view.deckSelectionBoosterHintArrow->Show(isShown, true);
        break;
    case MetagameTutorialHighlight::StarPanel:
        if (!view.playerResourcesPanel) break;
        view.playerResourcesPanel->model.showStarPanelTutorialHighlight = isShown;
        view.playerResourcesPanel->RefreshModel();
        break;
    default:
        // The upgrade window's own elements: the window has been told above.
        break;
    }
}

} // namespace fern
