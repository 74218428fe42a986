#pragma once
// The scripted battle tutorial of the first levels.
//
// The level driver hands it the level once the hero stands (UpdateModel). It picks the level's
// tutorial from the catalogue and runs its steps one after the other: the hero speaks in a
// speech bubble, arrows and glowing frames point at the HUD, the game pauses or slows down
// while the player reads, a dino is summoned, and each step waits for what it asks (a dino
// bought, a shot fired, a spell cast, an apple picked up, the camera moved, a Neander in view).
// Every step started is reported on the metagame bus, which keeps it in the save record, so a
// battle lost or left half way through the tutorial goes on at that step the next time.
//
// Something the player did before the step asked for it (a dino bought before the arrow came)
// counts when the step comes: the tutorial never waits for an action already done.
#include <set>

#include "common/events/EventListenerComponents.h"
#include "common/tutorial/TutorialStepMachine.h"
#include "config/LevelId.h"
#include "config/TutorialConfig.h"

namespace fern {

class BlendeController;
class BuildingConfig;
class BuyDinosPanel;
class CameraController;
class HeroController;
class HeroDialogController;
class HintsController;
class NeanderUnitConfig;
class PlayerSaveData;
class ShotsPanel;
class SpellsPanel;
class TutorialArrowController;
class UnitConfig;

class TutorialController : public IngameEventListenerComponent {
public:
    struct View {
        HintsController* hintsController = nullptr;
        HeroDialogController* heroDialog = nullptr;
        TutorialArrowController* moveToFrontOfEggArrow = nullptr;
        TutorialArrowController* moveRightTowardsTheGateArrow = nullptr;
        TutorialArrowController* moveLeftArrow = nullptr;
        BlendeController* appleTreeBlende = nullptr;
        BlendeController* starTimerBlende = nullptr;
        ShotsPanel* shotsPanel = nullptr;
        BuyDinosPanel* dinosPanel = nullptr;
        SpellsPanel* spellsPanel = nullptr;
        CameraController* camera = nullptr;
    };
    struct Config {
        engine::Ref<TutorialConfig> tutorialConfig;
        /// Read for the step a half-done tutorial goes on at; none = always from the start.
        engine::Ref<PlayerSaveData> playerSaveData;
    };
    struct Model {
        bool isReplay = false;
        int currentLevelNumber = 0;
        LevelId currentLevelId;
        HeroController* hero = nullptr;
    };

    /// Page time of a multi-page dialog that turns its pages itself, unless its end trigger
    /// is a timeout (then the timeout is shared out over the pages).
    static constexpr float kAutoContinueSeconds = 3.f;

    View view;
    Config config;
    Model model;
    /// Run by DebugStartTutorial.
    engine::Ref<TutorialLevelConfig> debugTutorialLevelConfig;

    /// Called once by the level driver after the hero is spawned (official levels only):
    /// selects the level's tutorial and starts it (at the saved step of a half-done one).
    void UpdateModel(const Model& newModel);
    bool IsTutorialRunning() const { return machine.IsRunning(); }
    /// The Neander or building a current in-view trigger waits for, or none.
    engine::Ref<UnitConfig> WaitingForUnitInView() const;
    void HandleNeanderInTrigger(const engine::Ref<NeanderUnitConfig>& neanderConfig);
    void HandleBuildingInViewTrigger(const engine::Ref<BuildingConfig>& buildingConfig);
    void HandleEvent(IngameEvent& ingameEvent) override;
    void Update() override;
    /// Leaving the battle mid-step gives the game its speed back; the HUD is not touched (it
    /// may be gone already) and the progress stays in the save.
    void OnDisable() override;

    /// Debug controls: go on with the steps left; run the debug tutorial.
    void StartTutorial();
    void DebugStartTutorial();

    /// Read by the bots and tests: the step being run, its phase, the trigger it waits for.
    const TutorialStepConfig* CurrentStep() const { return machine.CurrentStep(); }
    StepPhase CurrentPhase() const { return machine.Phase(); }
    const TutorialTriggerConfig* CurrentTrigger() const { return machine.CurrentTrigger(); }
    /// The tutorial the level runs (also once it has finished), or none.
    const TutorialLevelConfig* RunningTutorial() const { return runningTutorial.get(); }

private:
    void Begin(std::vector<engine::Ref<TutorialStepConfig>> steps);
    void OnStepStarted(TutorialStepConfig& step);
    void OnStepFinished(TutorialStepConfig& step);
    void OnTutorialFinished();
    bool PollTrigger(const TutorialTriggerConfig& trigger);
    void ShowDialog(TutorialDialogStepConfig& step);
    void ShowHighlight(const TutorialHighlightModel& highlight, bool isShown);
    bool NextStepHasDialog() const;
    bool NextStepHasSameHighlight(const TutorialHighlightModel& highlight) const;
    void CancelTutorial();

    TutorialStepMachine<TutorialStepConfig> machine;
    engine::Ref<TutorialLevelConfig> runningTutorial;
    /// Event triggers that came while no step waited for them; the next phase waiting for one
    /// of them ends at once.
    std::set<TutorialTrigger> earlyTriggers;
    bool areHooksSet = false;
};

} // namespace fern
