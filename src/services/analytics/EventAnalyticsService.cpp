#include "services/analytics/EventAnalyticsService.h"

#include "common/build/BuildService.h"
#include "metagame/MetagameEvents.h"

namespace fern {

void EventAnalyticsService::Initialize(PlayerSaveData& record, const BuildService* buildService) {
    Subscribe(record);
    bool isDevelopment = false;
    if (buildService && buildService->buildConfig) {
        try {
            isDevelopment = buildService->CurrentBuild().developmentBuild;
        } catch (const std::exception&) {
            // An unusable build config is reported where the build is read for real.
        }
    }
    log.Write("user_property", "\"name\":\"build_type\",\"value\":" +
                                   LocalServiceLog::Quote(isDevelopment ? "development" : "release"));
}

void EventAnalyticsService::SendTestEvent() { log.Write("event", "\"name\":\"test_event\""); }

void EventAnalyticsService::HandleEvent(MetagameEvent& e) {
    using Q = LocalServiceLog;
    if (auto* start = dynamic_cast<LevelStartEvent*>(&e)) {
        log.Write("event", "\"name\":\"level_start\",\"level_name\":" + Q::Quote(start->levelId.AsAnalyticsIdentifier()) +
                               ",\"level_code\":" + std::to_string(start->levelId.AsCode()));
    } else if (auto* done = dynamic_cast<LevelCompletedEvent*>(&e)) {
        log.Write("event", "\"name\":\"level_end\",\"level_name\":" + Q::Quote(done->levelId.AsAnalyticsIdentifier()) +
                               ",\"success\":" + (done->isWon ? "\"true\"" : "\"false\"") +
                               ",\"score\":" + std::to_string(done->newStars));
    } else if (auto* ingameStep = dynamic_cast<IngameTutorialStepEvent*>(&e)) {
        log.Write("event", "\"name\":\"ingame_tutorial_step\",\"level_name\":" +
                               Q::Quote(ingameStep->levelId.AsAnalyticsIdentifier()) +
                               ",\"tutorial_step\":" + Q::Quote(ingameStep->stepName));
    } else if (auto* topicStep = dynamic_cast<MetagameTutorialStepEvent*>(&e)) {
        log.Write("event", "\"name\":\"metagame_tutorial_step\",\"tutorial_topic\":" + Q::Quote(topicStep->topicName) +
                               ",\"tutorial_step\":" + Q::Quote(topicStep->stepName));
    } else if (auto* cheats = dynamic_cast<EnableDebugCheatsEvent*>(&e)) {
        log.Write("event", std::string("\"name\":\"cheats_enabled\",\"enabled\":") + (cheats->areEnabled ? "true" : "false"));
    }
}

} // namespace fern
