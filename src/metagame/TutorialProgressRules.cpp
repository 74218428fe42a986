#include "metagame/TutorialProgressRules.h"

#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {

bool TutorialProgressRules::HandleEvent(MetagameEvent& event, MetagameContext& context) {
    TutorialSaveData& progress = context.playerSaveData.tutorial;
    if (auto* ingameStep = dynamic_cast<IngameTutorialStepEvent*>(&event)) {
        progress.RecordIngameStep(ingameStep->levelId, ingameStep->stepName);
    } else if (auto* ingameDone = dynamic_cast<IngameTutorialFinishedEvent*>(&event)) {
        progress.ClearIngameProgress(ingameDone->levelId);
    } else if (auto* queued = dynamic_cast<MetagameTutorialQueuedEvent*>(&event)) {
        progress.RecordTopicQueued(queued->topicName);
    } else if (auto* topicStep = dynamic_cast<MetagameTutorialStepEvent*>(&event)) {
        progress.RecordTopicStep(topicStep->topicName, topicStep->stepName);
    } else if (auto* topicDone = dynamic_cast<MetagameTutorialFinishedEvent*>(&event)) {
        progress.RemoveTopic(topicDone->topicName);
    } else {
        return false;
    }
    return true;
}

} // namespace fern
