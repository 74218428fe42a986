#pragma once
// Runs one world-map tutorial topic at a time: a speaker talks in the speech panel, highlights
// point at a level dot, an island chest, a main button or the star panel, the camera pans to an
// island, and each step waits for what it asks (a chest opened, the upgrade menu opened, ...).
// It runs the battle tutorial's step machine without changing the game speed. Every step
// started is reported on the metagame bus, which keeps it in the save record, so a topic cut
// short goes on at that step the next time the map is shown.
#include <string>

#include "common/events/EventListenerComponents.h"
#include "common/tutorial/TutorialStepMachine.h"
#include "engine/tasks/Task.h"
#include "worldmap/tutorial/MetagameTutorialConfig.h"

namespace fern {

class IslandsController;
class LevelDotsPanel;
class PlayerResourcesPanel;
class TutorialArrowController;
class TutorialSpeechPanel;
class WorldMapCameraController;
class WorldMapMainButtonsPanel;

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
    };

    View view;

    bool IsMainHandler() override { return false; }

    /// Runs `topic` from its first step, or from `resumeStep` when that names one of its steps.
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

private:
    void SetHooks();
    void OnStepStarted(MetagameTutorialStepConfig& step);
    void OnStepFinished(MetagameTutorialStepConfig& step);
    void ShowHighlight(const MetagameTutorialHighlightStepConfig& step, bool isShown);
    void ShowDialog(MetagameTutorialDialogStepConfig& step);
    engine::Task PanCamera(MetagameTutorial_CameraPan_StepConfig* step);

    TutorialStepMachine<MetagameTutorialStepConfig> machine;
    engine::Ref<MetagameTutorialTopicConfig> currentTopic;
    bool areHooksSet = false;
};

} // namespace fern
