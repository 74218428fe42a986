#pragma once
// Runs one world-map tutorial topic at a time: a speaker talks in the speech panel, highlights
// point at a level dot, an island chest, a main button, the star panel, the deck selection's
// boosters or an element of the upgrade window (its tabs, a card, the buy, skip, equip and close
// buttons), the camera pans to an island, and each step waits for what it asks (a chest opened,
// the upgrade menu opened, a training started, ...). It runs the battle tutorial's step machine
// without changing the game speed. Every step started is reported on the metagame bus, which
// keeps it in the save record, so a topic cut short goes on at that step the next time the map
// is shown.
//
// The player may be ahead of the topic: a step waiting for the upgrade window to open ends at
// once when it is open, and a step pointing at an upgrade-window element the window does not
// offer (the dino trains already, there is nothing to equip) goes on after
// kMissingElementSeconds, closing the window leaves out the rest of its steps, and a map button
// pointed at under an open window takes the tutorial lock only once the window is closed, so the
// topic never blocks.
#include <string>

namespace fern::engine {
class Button;
}

#include "common/events/EventListenerComponents.h"
#include "common/tutorial/TutorialStepMachine.h"
#include "engine/tasks/Task.h"
#include "worldmap/tutorial/MetagameTutorialConfig.h"

namespace fern {

class DeckSelectionWindow;
class IslandsController;
class LevelDotsPanel;
class PlayerResourcesPanel;
class TutorialArrowController;
class TutorialSpeechPanel;
class UpgradeWindow;
class WorldMapCameraController;
class WorldMapMainButtonsPanel;
class WorldMapWindowsManager;

class MetagameTutorialController : public MetagameEventListenerComponent {
public:
    struct View {
        TutorialSpeechPanel* speechPanel = nullptr;
        WorldMapCameraController* camera = nullptr;
        LevelDotsPanel* levelDots = nullptr;
        IslandsController* islandsController = nullptr;
        WorldMapMainButtonsPanel* mainButtonsPanel = nullptr;
        /// The deck selection's arrow at the boosters; may be absent.
        TutorialArrowController* deckSelectionBoosterHintArrow = nullptr;
        PlayerResourcesPanel* playerResourcesPanel = nullptr;
        /// Where the upgrade window is found (the popups are built after the tutorial).
        WorldMapWindowsManager* windowsManager = nullptr;
    };

    /// Real seconds a step pointing into the upgrade window waits for its element to be there
    /// to press (the window opening, a buy lock running out) before it gives up and goes on.
    static constexpr float kMissingElementSeconds = 2.f;

    View view;

    bool IsMainHandler() override { return false; }

    /// Runs `topic` from its first step, or from `resumeStep` when that names one of its steps
    /// (a step inside the upgrade window goes back to the step that opens the window).
    /// False (nothing runs) when `resumeStep` is given and the topic has no step of that name.
    bool StartTutorial(const engine::Ref<MetagameTutorialTopicConfig>& topic, const std::string& resumeStep = "");
    /// Runs the topic and completes when it has finished or was cancelled (the world map's
    /// task awaits it). A topic the save cannot resume is dropped at once.
    engine::Task StartTutorialAsync(engine::Ref<MetagameTutorialTopicConfig> topic, std::string resumeStep = "");
    bool IsTutorialRunning() const { return machine.IsRunning(); }
    void CancelTutorial();

    void HandleEvent(MetagameEvent& metagameEvent) override;
    void Update() override;
    void OnDisable() override;

    /// Read by the bots and tests.
    const MetagameTutorialTopicConfig* CurrentTopic() const { return currentTopic.get(); }
    const MetagameTutorialStepConfig* CurrentStep() const { return machine.CurrentStep(); }
    const MetagameTutorialTriggerConfig* CurrentTrigger() const { return machine.CurrentTrigger(); }
    /// The button the current step points at inside a window (the upgrade window's), when it
    /// can be pressed now; nullptr otherwise. Buttons on the map hold the tutorial lock instead.
    engine::Button* PressTarget() const;

private:
    void SetHooks();
    void OnStepStarted(MetagameTutorialStepConfig& step);
    void OnStepFinished(MetagameTutorialStepConfig& step);
    void ShowHighlight(const MetagameTutorialHighlightStepConfig& step, bool isShown);
    void ShowDialog(MetagameTutorialDialogStepConfig& step);
    engine::Task PanCamera(MetagameTutorial_CameraPan_StepConfig* step);
    UpgradeWindow* Upgrades() const;
    /// A step asking for what the player has already done, or pointing at an element the
    /// upgrade window does not offer, goes on instead of blocking the topic.
    void SkipStepThatCannotBeDone();
    /// The player closed the upgrade window in the middle of its steps: those left of them
    /// are dropped and the topic goes on after them.
    void LeaveUpgradeWindowSteps();
    /// A window is open over the map.
    bool MapIsCovered() const;

    TutorialStepMachine<MetagameTutorialStepConfig> machine;
    engine::Ref<MetagameTutorialTopicConfig> currentTopic;
    bool areHooksSet = false;
    /// How long the step below has had nothing to press.
    float missingElementTime = 0.f;
    const MetagameTutorialHighlightStepConfig* missingElementStep = nullptr;
    /// Whether the current map button's highlight was last shown under a window (without the lock).
    bool lockedWhileCovered = false;
};

} // namespace fern
