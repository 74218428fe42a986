#include "app/campaign/CampaignTutorialFollower.h"

#include <vector>

#include "app/campaign/BotFinger.h"
#include "battle_ui/ButtonController.h"
#include "battle_ui/HeroDialogController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/windows/WindowController.h"
#include "worldmap/tutorial/MetagameTutorialController.h"
#include "worldmap/tutorial/MetagameTutorialTopics.h"
#include "worldmap/tutorial/TutorialSpeechPanel.h"

namespace fern {

bool CampaignTutorialFollower::TakeBoosterRequest() {
    const bool asked = isAskingForBoosters;
    isAskingForBoosters = false;
    return asked;
}

void CampaignTutorialFollower::Press(BotFinger& finger, engine::Button& button) {
    if (finger.Tap(button)) engine::Log::Info("Campaign: pressed " + button.gameObject().name + " for the tutorial");
}

bool CampaignTutorialFollower::Play(engine::Scene& scene, BotFinger& finger) {
    auto* tutorial = scene.FindObjectOfType<MetagameTutorialController>();
    if (!tutorial) return false;
    if (!tutorial->IsTutorialRunning()) {
        readingTime = 0.f;
        auto* topics = scene.FindObjectOfType<MetagameTutorialTopics>();
        if (!topics || !topics->HasWaitingTopics()) {
            waitingTime = 0.f;
            return false;
        }
        waitingTime += engine::Time::unscaledDeltaTime();
        if (waitingTime > kPatienceSeconds) {
            if (waitingTime - engine::Time::unscaledDeltaTime() <= kPatienceSeconds)
                engine::Log::Warning("Campaign: the map's tutorial topics did not get their turn; playing on");
            return false;
        }
        // A window of a task before the tutorial (an unlock window) is the map player's to
        // close; with none open, the player waits for the topic instead of choosing a level.
        std::vector<engine::WindowController*> windows;
        scene.FindObjectsOfType(windows);
        for (engine::WindowController* window : windows)
            if (window->IsOpen()) return false;
        return true;
    }
    waitingTime = 0.f;
    const auto* step = dynamic_cast<const MetagameTutorialHighlightStepConfig*>(tutorial->CurrentStep());
    // The arrow on the deck selection's boosters asks for them: the level about to start takes some.
    if (step && step->highlight == MetagameTutorialHighlight::DeckSelectionBoosters) isAskingForBoosters = true;
    TutorialSpeechPanel* panel = tutorial->view.speechPanel;
    if (panel && panel->IsOpen() && panel->view.dialog && panel->view.dialog->model.blockInput) {
        readingTime += engine::Time::unscaledDeltaTime();
        if (readingTime >= kReadingSeconds && panel->AcceptsTap() && panel->view.dialog->view.backgroundButton &&
            finger.Tap(*panel->view.dialog->view.backgroundButton))
            readingTime = 0.f;
        return true;
    }
    readingTime = 0.f;
    // A step pointing into a window: its button is pressed once it is there to press; until
    // then (the window opening, a buy lock running out) the player waits for it.
    if (engine::Button* target = tutorial->PressTarget()) {
        Press(finger, *target);
        return true;
    }
    if (step && IsUpgradeWindowElement(step->highlight)) return true;
    // The highlighted button holds the tutorial lock: nothing else can be pressed.
    if (ButtonController* highlighted = ButtonController::HighlightedTutorialButton();
        highlighted && highlighted->view.button && &highlighted->gameObject().scene() == &scene) {
        Press(finger, *highlighted->view.button);
        return true;
    }
    const MetagameTutorialTriggerConfig* trigger = tutorial->CurrentTrigger();
    // A step that counts its time (or waits for its camera pan) is watched, not played over.
    return !trigger || trigger->trigger == MetagameTutorialTrigger::Timeout;
}

} // namespace fern
