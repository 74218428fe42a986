#include "services/analytics/ProgressionAnalyticsService.h"

#include "metagame/MetagameEvents.h"

namespace fern {

namespace {

/// Analytics names carry no spaces.
std::string EscapeName(std::string name) {
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

} // namespace

void ProgressionAnalyticsService::Initialize(PlayerSaveData& record) {
    Subscribe(record);
    log.Write("initialize");
}

void ProgressionAnalyticsService::HandleEvent(MetagameEvent& e) {
    using Q = LocalServiceLog;
    if (auto* start = dynamic_cast<LevelStartEvent*>(&e)) {
        log.Write("progression", "\"status\":\"Start\",\"level\":" + Q::Quote(start->levelId.AsIdString()));
    } else if (auto* done = dynamic_cast<LevelCompletedEvent*>(&e)) {
        log.Write("progression", std::string("\"status\":") + (done->isWon ? "\"Complete\"" : "\"Fail\"") +
                                     ",\"level\":" + Q::Quote(done->levelId.AsIdString()) +
                                     ",\"stars\":" + std::to_string(done->newStars));
    } else if (auto* ingameStep = dynamic_cast<IngameTutorialStepEvent*>(&e)) {
        // A step is started and completed at once: the funnel counts steps reached.
        for (const char* status : {"Start", "Complete"})
            log.Write("progression", std::string("\"status\":\"") + status + "\",\"progression\":\"IngameTutorialStep\",\"level\":" +
                                         Q::Quote(ingameStep->levelId.AsAnalyticsIdentifier()) +
                                         ",\"step\":" + Q::Quote(EscapeName(ingameStep->stepName)));
    } else if (auto* topicStep = dynamic_cast<MetagameTutorialStepEvent*>(&e)) {
        for (const char* status : {"Start", "Complete"})
            log.Write("progression", std::string("\"status\":\"") + status + "\",\"progression\":\"MetagameTutorialStep\",\"topic\":" +
                                         Q::Quote(EscapeName(topicStep->topicName)) +
                                         ",\"step\":" + Q::Quote(EscapeName(topicStep->stepName)));
    } else if (auto* coins = dynamic_cast<GainCoinsEvent*>(&e)) {
        log.Write("resource", "\"flow\":\"Source\",\"currency\":\"Coins\",\"amount\":" + std::to_string(coins->coins));
    } else if (auto* diamonds = dynamic_cast<GainDiamondsEvent*>(&e)) {
        log.Write("resource",
                  "\"flow\":\"Source\",\"currency\":\"Diamonds\",\"amount\":" + std::to_string(diamonds->diamonds));
    } else if (auto* spendCoins = dynamic_cast<SpendCoinsEvent*>(&e)) {
        log.Write("resource", "\"flow\":\"Sink\",\"currency\":\"Coins\",\"amount\":" + std::to_string(spendCoins->coins));
    } else if (auto* spendDiamonds = dynamic_cast<SpendDiamondsEvent*>(&e)) {
        log.Write("resource",
                  "\"flow\":\"Sink\",\"currency\":\"Diamonds\",\"amount\":" + std::to_string(spendDiamonds->diamonds));
    }
}

} // namespace fern
