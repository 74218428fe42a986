#include "battle_ui/TutorialController.h"

#include "battle/CameraController.h"
#include "battle/HintsController.h"
#include "battle/IngameEvents.h"
#include "battle_ui/BlendeController.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/HeroDialogController.h"
#include "battle_ui/ShotButton.h"
#include "battle_ui/ShotsPanel.h"
#include "battle_ui/SpellButton.h"
#include "battle_ui/SpellsPanel.h"
#include "battle_ui/TutorialArrowController.h"
#include "config/DinoUnitConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "config/UnitConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {

namespace {

/// Triggers that a step can only see by looking, never as an event that might come early.
bool IsPolled(TutorialTrigger trigger) {
    return trigger == TutorialTrigger::None || trigger == TutorialTrigger::Timeout ||
           trigger == TutorialTrigger::CameraMoved || trigger == TutorialTrigger::NeanderInView ||
           trigger == TutorialTrigger::BuildingInView;
}

const TutorialHighlightModel* HighlightOf(const TutorialStepConfig& step) {
    if (auto* dialog = dynamic_cast<const TutorialDialogStepConfig*>(&step)) return &dialog->highlightModel;
    if (auto* highlight = dynamic_cast<const TutorialHighlightStepConfig*>(&step)) return &highlight->highlightModel;
    return nullptr;
}

/// The panel's own config of a shot: with the faster-shots boost the buttons hold working
/// copies, which still carry the authored shot's name.
engine::Ref<ShotConfig> ShotOnPanel(const ShotsPanel& panel, const engine::Ref<ShotConfig>& shot) {
    if (!shot) return nullptr;
    for (ShotButton* button : panel.view.shotButtons)
        if (button && button->model.shotConfig && button->model.shotConfig->name == shot->name)
            return button->model.shotConfig;
    return shot;
}

} // namespace

void TutorialController::UpdateModel(const Model& newModel) {
    model = newModel;
    if (model.isReplay || !config.tutorialConfig) return;
    engine::Ref<TutorialLevelConfig> tutorial = config.tutorialConfig->FindTutorialForLevel(model.currentLevelNumber);
    if (!tutorial) return;
    engine::Log::Info("Found Tutorial: " + tutorial->name);
    std::vector<engine::Ref<TutorialStepConfig>> steps = tutorial->steps;

    // A tutorial cut short last time goes on at the step it had reached.
    std::string reached = config.playerSaveData ? config.playerSaveData->tutorial.IngameStepFor(model.currentLevelId)
                                                : std::string();
    if (!reached.empty()) {
        int index = TutorialStepMachine<TutorialStepConfig>::IndexOfStep(steps, reached);
        if (index < 0) {
            // The content changed since the save: this tutorial is left out, the next level's
            // tutorial is the next one the player sees.
            engine::Log::Warning("Tutorial progress names the unknown step '" + reached + "' of tutorial " +
                                 tutorial->name + "; going on with the next tutorial");
            MetagameEvents::IngameTutorialFinished(model.currentLevelId);
            return;
        }
        engine::Log::Info("Resuming tutorial " + tutorial->name + " at step " + reached);
        steps.erase(steps.begin(), steps.begin() + index);
    }
    runningTutorial = tutorial;
    Begin(std::move(steps));
}

void TutorialController::Begin(std::vector<engine::Ref<TutorialStepConfig>> steps) {
    if (!areHooksSet) {
        areHooksSet = true;
        machine.hooks.onStepStarted = [this](TutorialStepConfig& step) { OnStepStarted(step); };
        machine.hooks.onStepFinished = [this](TutorialStepConfig& step) { OnStepFinished(step); };
        machine.hooks.onTutorialFinished = [this] { OnTutorialFinished(); };
        machine.hooks.pollTrigger = [this](const TutorialTriggerConfig& trigger) { return PollTrigger(trigger); };
    }
    earlyTriggers.clear();
    machine.Start(std::move(steps));
}

void TutorialController::StartTutorial() {
    std::vector<engine::Ref<TutorialStepConfig>> rest = machine.FutureSteps();
    Begin(std::move(rest));
}

void TutorialController::DebugStartTutorial() {
    if (!debugTutorialLevelConfig) {
        engine::Log::Warning("DebugStartTutorial failed - No Debug Tutorial Level Config set");
        return;
    }
    runningTutorial = debugTutorialLevelConfig;
    Begin(debugTutorialLevelConfig->steps);
}

engine::Ref<UnitConfig> TutorialController::WaitingForUnitInView() const {
    const TutorialTriggerConfig* trigger = machine.CurrentTrigger();
    if (!trigger) return nullptr;
    if (trigger->trigger == TutorialTrigger::NeanderInView) return trigger->neander;
    if (trigger->trigger == TutorialTrigger::BuildingInView) return trigger->building;
    return nullptr;
}

void TutorialController::HandleNeanderInTrigger(const engine::Ref<NeanderUnitConfig>& neanderConfig) {
    const TutorialTriggerConfig* trigger = machine.CurrentTrigger();
    if (trigger && trigger->trigger == TutorialTrigger::NeanderInView && trigger->neander == neanderConfig)
        machine.EndPhase();
}

void TutorialController::HandleBuildingInViewTrigger(const engine::Ref<BuildingConfig>& buildingConfig) {
    const TutorialTriggerConfig* trigger = machine.CurrentTrigger();
    if (trigger && trigger->trigger == TutorialTrigger::BuildingInView && trigger->building == buildingConfig)
        machine.EndPhase();
}

void TutorialController::HandleEvent(IngameEvent& ingameEvent) {
    if (dynamic_cast<LevelWonEvent*>(&ingameEvent) || dynamic_cast<LevelLostEvent*>(&ingameEvent)) {
        CancelTutorial();
    } else if (auto* trigger = dynamic_cast<TutorialTriggerEvent*>(&ingameEvent)) {
        if (!machine.IsRunning()) return;
        if (!machine.HandleTrigger(trigger->trigger) && !IsPolled(trigger->trigger))
            earlyTriggers.insert(trigger->trigger);
    }
}

void TutorialController::Update() {
    if (!machine.IsRunning()) return;
    if (const TutorialTriggerConfig* trigger = machine.CurrentTrigger(); trigger && earlyTriggers.erase(trigger->trigger))
        machine.EndPhase();
    machine.Update();
}

void TutorialController::OnDisable() {
    if (const TutorialStepConfig* step = machine.CurrentStep();
        step && machine.IsRunning() && machine.Phase() == StepPhase::EndTrigger &&
        (step->gameplay == TutorialGameplay::Pause || step->gameplay == TutorialGameplay::Slowdown))
        engine::Time::SetTimeScale(1.f);
    machine.Abandon();
    IngameEventListenerComponent::OnDisable();
}

void TutorialController::CancelTutorial() {
    machine.Cancel();
    earlyTriggers.clear();
}

// ---- steps ----

void TutorialController::OnStepStarted(TutorialStepConfig& step) {
    MetagameEvents::IngameTutorialStep(model.currentLevelId, step.name);
    if (step.gameplay == TutorialGameplay::Pause)
        engine::Time::SetTimeScale(0.f);
    else if (step.gameplay == TutorialGameplay::Slowdown)
        engine::Time::SetTimeScale(step.timeScale);

    if (auto* dialog = dynamic_cast<TutorialDialogStepConfig*>(&step)) {
        ShowDialog(*dialog);
        ShowHighlight(dialog->highlightModel, true);
    } else if (auto* highlight = dynamic_cast<TutorialHighlightStepConfig*>(&step)) {
        ShowHighlight(highlight->highlightModel, true);
    } else if (auto* summon = dynamic_cast<TutorialDinoSummonStepConfig*>(&step)) {
        IngameEvents::SpawnDino(summon->dinoToSummon);
        engine::Log::Info("Tutorial dino " + (summon->dinoToSummon ? summon->dinoToSummon->name : std::string("none")) +
                          " summoned");
    } else {
        engine::Log::Error("unknown tutorial step class: " + step.name);
        machine.FinishStep(step, true);
    }
}

void TutorialController::OnStepFinished(TutorialStepConfig& step) {
    if (step.gameplay == TutorialGameplay::Pause || step.gameplay == TutorialGameplay::Slowdown)
        engine::Time::SetTimeScale(1.f);
    if (auto* dialog = dynamic_cast<TutorialDialogStepConfig*>(&step)) {
        ShowHighlight(dialog->highlightModel, false);
        if (!NextStepHasDialog() && view.heroDialog) view.heroDialog->Hide();
    } else if (auto* highlight = dynamic_cast<TutorialHighlightStepConfig*>(&step)) {
        ShowHighlight(highlight->highlightModel, false);
    }
}

void TutorialController::OnTutorialFinished() {
    if (view.hintsController) view.hintsController->EnableHints(true);
    MetagameEvents::IngameTutorialFinished(model.currentLevelId);
}

bool TutorialController::PollTrigger(const TutorialTriggerConfig& trigger) {
    if (trigger.trigger == TutorialTrigger::CameraMoved)
        return view.camera && view.camera->X() >= static_cast<float>(trigger.cameraDistance);
    if (trigger.trigger == TutorialTrigger::SpellCast && trigger.ensurePlayerHasSpell && trigger.spellFilter &&
        view.spellsPanel) {
        SpellButton* button = view.spellsPanel->FindSpellButton(trigger.spellFilter);
        if (!button || button->model.count == 0) view.spellsPanel->AddSpell(trigger.spellFilter, 1, false);
    }
    return false;
}

bool TutorialController::NextStepHasDialog() const {
    const TutorialStepConfig* next = machine.NextStepStartingAtOnce();
    return next && dynamic_cast<const TutorialDialogStepConfig*>(next);
}

bool TutorialController::NextStepHasSameHighlight(const TutorialHighlightModel& highlight) const {
    const TutorialStepConfig* next = machine.NextStepStartingAtOnce();
    const TutorialHighlightModel* nextHighlight = next ? HighlightOf(*next) : nullptr;
    return nextHighlight && *nextHighlight == highlight;
}

// ---- the dialog and the highlights ----

void TutorialController::ShowDialog(TutorialDialogStepConfig& step) {
    std::string text = step.Text();
    engine::Log::Info("Showing dialog " + text);
    std::vector<std::string> more = step.MoreText();
    const float pages = static_cast<float>(1 + more.size());
    float autoContinue = 0.f;
    if (!more.empty())
        autoContinue = step.end.trigger == TutorialTrigger::Timeout ? step.end.timeout / pages : kAutoContinueSeconds;
    if (!view.heroDialog) return;
    HeroDialogController::Model dialog;
    dialog.text = std::move(text);
    dialog.moreText = std::move(more);
    TutorialStepConfig* self = &step;
    dialog.onClose = [this, self] { machine.FinishStep(*self, true); };
    dialog.transparentBackground = !step.darkenBackground;
    dialog.blockInput = !step.dontBlockInput;
    dialog.lowerPosition = step.lowerPosition;
    dialog.hero = model.hero;
    dialog.autoContinueDelay = autoContinue;
    view.heroDialog->Show(true, std::move(dialog));
}

void TutorialController::ShowHighlight(const TutorialHighlightModel& highlight, bool isShown) {
    if (!isShown && NextStepHasSameHighlight(highlight)) return;
    auto arrow = [isShown](TutorialArrowController* controller) {
        if (controller) controller->Show(isShown, true);
    };
    auto blende = [isShown](BlendeController* controller) {
        if (controller) controller->UpdateModel({isShown});
    };
    switch (highlight.highlight) {
    case TutorialHighlight::None: break;
    case TutorialHighlight::MoveToFrontOfEgg: arrow(view.moveToFrontOfEggArrow); break;
    case TutorialHighlight::MoveToTheRight: arrow(view.moveRightTowardsTheGateArrow); break;
    case TutorialHighlight::MoveToTheLeft: arrow(view.moveLeftArrow); break;
    case TutorialHighlight::AppleTree: blende(view.appleTreeBlende); break;
    case TutorialHighlight::StarTimer: blende(view.starTimerBlende); break;
    case TutorialHighlight::DinoBuyButton:
        if (view.dinosPanel) view.dinosPanel->ShowTutorialArrow(isShown);
        break;
    case TutorialHighlight::ShotButton:
        if (view.shotsPanel) view.shotsPanel->ShowTutorialArrow(isShown, ShotOnPanel(*view.shotsPanel, highlight.highlightShot));
        break;
    case TutorialHighlight::SpellButton:
        if (view.spellsPanel) view.spellsPanel->ShowTutorialArrow(isShown, highlight.highlightSpell);
        break;
    }
}

} // namespace fern
