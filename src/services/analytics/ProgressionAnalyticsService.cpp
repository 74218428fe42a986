#include "services/analytics/ProgressionAnalyticsService.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/analytics/AnalyticsEventBuilder.h"

namespace fern {

namespace {

std::string Quote(const std::string& text) { return LocalServiceLog::Quote(text); }

} // namespace

void ProgressionAnalyticsService::Initialize(PlayerSaveData& record) {
    Subscribe(record);
    engine::Log::Info("AnalyticsService initialized");
    log.Write("initialize");
}

std::string ProgressionAnalyticsService::PlayAttribute(int countedPlays) { return countedPlays < 2 ? "FirstPlay" : "Replay"; }

void ProgressionAnalyticsService::Progression(const std::string& status, const std::string& p1, const std::string& p2,
                                              const std::string& p3, std::optional<int> score) {
    std::string members = "\"status\":" + Quote(status) + ",\"progression01\":" + Quote(p1) + ",\"progression02\":" + Quote(p2);
    if (!p3.empty()) members += ",\"progression03\":" + Quote(p3);
    if (score) members += ",\"score\":" + std::to_string(*score);
    log.Write("progression", members);
}

void ProgressionAnalyticsService::Resource(const std::string& flow, std::string_view currency, int amount,
                                           std::string_view itemType, const std::string& item) {
    log.Write("resource", "\"flow\":" + Quote(flow) + ",\"currency\":" + Quote(std::string(currency)) +
                              ",\"amount\":" + std::to_string(amount) + ",\"itemType\":" + Quote(std::string(itemType)) +
                              ",\"itemId\":" + Quote(item));
}

void ProgressionAnalyticsService::Design(const std::string& eventId, std::optional<double> value) {
    log.Write("design", "\"eventId\":" + Quote(eventId) + (value ? ",\"value\":" + nlohmann::json(*value).dump() : ""));
}

void ProgressionAnalyticsService::CustomDimension(int index, const std::string& value) {
    log.Write("custom_dimension", "\"index\":" + std::to_string(index) + ",\"value\":" + Quote(value));
}

void ProgressionAnalyticsService::HandleEvent(MetagameEvent& e) {
    if (auto* start = dynamic_cast<LevelStartEvent*>(&e)) {
        Progression("Start", "Level", start->levelId.AsAnalyticsIdentifier());
        Resource("Sink", ToString(AnalyticsCurrency::Energy), 1, ToString(AnalyticsCurrencySink::GamePlay),
                 start->levelId.AsIdString());
    } else if (auto* intro = dynamic_cast<IntroLevelStartEvent*>(&e)) {
        Progression("Start", "Level", intro->levelId.AsAnalyticsIdentifier());
    } else if (auto* done = dynamic_cast<LevelCompletedEvent*>(&e)) {
        // The controller has already counted this result, so a first play counts 1.
        const LevelSaveData counts = SaveData() ? SaveData()->worldMap.GetLevelSaveDataById(done->levelId) : LevelSaveData{};
        const std::string id = done->levelId.AsAnalyticsIdentifier();
        Design("Level:Success:" + id + ":" + PlayAttribute(counts.winCount + counts.looseCount), done->isWon ? 1.0 : 0.0);
        if (done->isWon) {
            Progression("Complete", "Level", id, "", done->newStars);
            const std::string winAttribute = PlayAttribute(counts.winCount);
            Design("Level:Time:" + id + ":" + winAttribute, static_cast<double>(done->completionTime));
            Design("Level:Stars:" + id + ":" + winAttribute, static_cast<double>(done->newStars));
        } else {
            Progression("Fail", "Level", id);
        }
    } else if (auto* coins = dynamic_cast<SpendCoinsEvent*>(&e)) {
        Resource("Sink", ToString(AnalyticsCurrency::Coins), coins->coins, ToString(coins->analyticsSink), coins->analyticsItem);
    } else if (auto* diamonds = dynamic_cast<SpendDiamondsEvent*>(&e)) {
        Resource("Sink", ToString(AnalyticsCurrency::Diamonds), diamonds->diamonds, ToString(diamonds->analyticsSink),
                 diamonds->analyticsItem);
    } else if (auto* energy = dynamic_cast<GainEnergyEvent*>(&e)) {
        Resource("Source", ToString(AnalyticsCurrency::Energy), energy->energy, ToString(energy->analyticsSource),
                 energy->analyticsItem);
    } else if (auto* gainCoins = dynamic_cast<GainCoinsEvent*>(&e)) {
        Resource("Source", ToString(AnalyticsCurrency::Coins), gainCoins->coins, ToString(gainCoins->analyticsSource),
                 gainCoins->analyticsItem);
    } else if (auto* gainDiamonds = dynamic_cast<GainDiamondsEvent*>(&e)) {
        Resource("Source", ToString(AnalyticsCurrency::Diamonds), gainDiamonds->diamonds,
                 ToString(gainDiamonds->analyticsSource), gainDiamonds->analyticsItem);
    } else if (auto* resource = dynamic_cast<GainAnalyticsResourceEvent*>(&e)) {
        Resource("Source", ToString(resource->analyticsCurrency), resource->amount, ToString(resource->analyticsSource),
                 resource->analyticsItem);
    } else if (auto* cheat = dynamic_cast<CheatAddCurrencyEvent*>(&e)) {
        const std::string_view source = ToString(AnalyticsCurrencySource::Cheat);
        if (cheat->currency.diamonds > 0)
            Resource("Source", ToString(AnalyticsCurrency::Diamonds), cheat->currency.diamonds, source, std::string(source));
        if (cheat->currency.coins > 0)
            Resource("Source", ToString(AnalyticsCurrency::Coins), cheat->currency.coins, source, std::string(source));
        if (cheat->currency.energy > 0)
            Resource("Source", ToString(AnalyticsCurrency::Energy), cheat->currency.energy, source, std::string(source));
    } else if (auto* maxLevel = dynamic_cast<NewMaxLevelEvent*>(&e)) {
        const auto [island, level] = maxLevel->maxLevelId.AsHumanizedTuple();
        const LevelId capped = LevelId::Humanized(std::min(island, 20), std::min(level, 10));
        CustomDimension(1, capped.AsIslandAnalyticsIdentifier());
        char levelText[24];
        std::snprintf(levelText, sizeof levelText, "Level-%02d", capped.levelIdx + 1);
        CustomDimension(2, levelText);
    } else if (auto* ingameStep = dynamic_cast<IngameTutorialStepEvent*>(&e)) {
        const std::string step = AnalyticsEventBuilder::EscapeName(ingameStep->stepName);
        Progression("Start", "IngameTutorialStep", ingameStep->levelId.AsAnalyticsIdentifier(), step);
        Progression("Complete", "IngameTutorialStep", ingameStep->levelId.AsAnalyticsIdentifier(), step);
    } else if (auto* mapStep = dynamic_cast<MetagameTutorialStepEvent*>(&e)) {
        const std::string topic = AnalyticsEventBuilder::EscapeName(mapStep->topicName);
        const std::string step = AnalyticsEventBuilder::EscapeName(mapStep->stepName);
        Progression("Start", "MetagameTutorialStep", topic, step);
        Progression("Complete", "MetagameTutorialStep", topic, step);
    } else if (auto* cheats = dynamic_cast<EnableDebugCheatsEvent*>(&e)) {
        if (cheats->areEnabled) Design(CustomEvent::CheatsEnabled);
    }
}

} // namespace fern
