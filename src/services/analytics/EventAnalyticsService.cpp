#include "services/analytics/EventAnalyticsService.h"

#include "common/build/BuildService.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/analytics/AnalyticsEventBuilder.h"
#include "engine/core/Log.h"

namespace fern {

namespace {

using Builder = AnalyticsEventBuilder;
using S = StandardEvent;

void Spend(LocalServiceLog& log, AnalyticsCurrency currency, int amount, AnalyticsCurrencySink sink, const std::string& item) {
    Builder::Create(S::SpendVirtualCurrency)
        .Dimension(S::VirtualCurrencyName, std::string(ToString(currency)))
        .Metric(S::Value, static_cast<long>(amount))
        .Dimension(S::Destination, std::string(ToString(sink)))
        .Dimension(S::ItemName, item)
        .Send(log);
}

void Earn(LocalServiceLog& log, AnalyticsCurrency currency, int amount, AnalyticsCurrencySource source, const std::string& item) {
    Builder::Create(S::EarnVirtualCurrency)
        .Dimension(S::VirtualCurrencyName, std::string(ToString(currency)))
        .Metric(S::Value, static_cast<long>(amount))
        .Dimension(S::Source, std::string(ToString(source)))
        .Dimension(S::ItemName, item)
        .Send(log);
}

void LevelStart(LocalServiceLog& log, const LevelId& levelId) {
    Builder::Create(S::LevelStart).Dimension(S::LevelName, levelId).Metric(CustomEventMetric::LevelCode, levelId).Send(log);
}

} // namespace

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
    SetUserProperty("build_type", isDevelopment ? "development" : "release");
}

void EventAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    log.Write("user_property", "\"name\":" + LocalServiceLog::Quote(name) + ",\"value\":" + LocalServiceLog::Quote(value));
}

void EventAnalyticsService::SendTestEvent() {
    engine::Log::Info("Sending the analytics test event");
    Builder::Create("test_event").Dimension("debug_event", "1").Send(log);
}

void EventAnalyticsService::HandleEvent(MetagameEvent& e) {
    if (auto* start = dynamic_cast<LevelStartEvent*>(&e)) {
        LevelStart(log, start->levelId);
        Spend(log, AnalyticsCurrency::Energy, 1, AnalyticsCurrencySink::GamePlay, start->levelId.AsIdString());
    } else if (auto* intro = dynamic_cast<IntroLevelStartEvent*>(&e)) {
        LevelStart(log, intro->levelId);
    } else if (auto* done = dynamic_cast<LevelCompletedEvent*>(&e)) {
        // The controller has already counted this result.
        const LevelSaveData counts = SaveData() ? SaveData()->worldMap.GetLevelSaveDataById(done->levelId) : LevelSaveData{};
        Builder::Create(S::LevelEnd)
            .Dimension(S::LevelName, done->levelId)
            .Dimension(S::Success, done->isWon)
            .Metric(S::Score, static_cast<long>(done->newStars))
            .Metric(CustomEventMetric::CompletionTime, static_cast<long>(done->completionTime))
            .Metric(CustomEventMetric::ReplayCount, static_cast<long>(counts.winCount + counts.looseCount - 1))
            .Metric(CustomEventMetric::WinCount, static_cast<long>(counts.winCount))
            .Metric(CustomEventMetric::LostCount, static_cast<long>(counts.looseCount))
            .Send(log);
    } else if (auto* coins = dynamic_cast<SpendCoinsEvent*>(&e)) {
        Spend(log, AnalyticsCurrency::Coins, coins->coins, coins->analyticsSink, coins->analyticsItem);
    } else if (auto* diamonds = dynamic_cast<SpendDiamondsEvent*>(&e)) {
        Spend(log, AnalyticsCurrency::Diamonds, diamonds->diamonds, diamonds->analyticsSink, diamonds->analyticsItem);
    } else if (auto* energy = dynamic_cast<GainEnergyEvent*>(&e)) {
        Earn(log, AnalyticsCurrency::Energy, energy->energy, energy->analyticsSource, energy->analyticsItem);
    } else if (auto* gainCoins = dynamic_cast<GainCoinsEvent*>(&e)) {
        Earn(log, AnalyticsCurrency::Coins, gainCoins->coins, gainCoins->analyticsSource, gainCoins->analyticsItem);
    } else if (auto* gainDiamonds = dynamic_cast<GainDiamondsEvent*>(&e)) {
        Earn(log, AnalyticsCurrency::Diamonds, gainDiamonds->diamonds, gainDiamonds->analyticsSource, gainDiamonds->analyticsItem);
    } else if (auto* resource = dynamic_cast<GainAnalyticsResourceEvent*>(&e)) {
        Earn(log, resource->analyticsCurrency, resource->amount, resource->analyticsSource, resource->analyticsItem);
    } else if (auto* cheat = dynamic_cast<CheatAddCurrencyEvent*>(&e)) {
        const std::string item(ToString(AnalyticsCurrencySource::Cheat));
        if (cheat->currency.diamonds > 0)
            Earn(log, AnalyticsCurrency::Diamonds, cheat->currency.diamonds, AnalyticsCurrencySource::Cheat, item);
        if (cheat->currency.coins > 0) Earn(log, AnalyticsCurrency::Coins, cheat->currency.coins, AnalyticsCurrencySource::Cheat, item);
        if (cheat->currency.energy > 0)
            Earn(log, AnalyticsCurrency::Energy, cheat->currency.energy, AnalyticsCurrencySource::Cheat, item);
    } else if (auto* maxLevel = dynamic_cast<NewMaxLevelEvent*>(&e)) {
        SetUserProperty("max_level_name", maxLevel->maxLevelId.AsAnalyticsIdentifier());
        SetUserProperty("max_island_name", maxLevel->maxLevelId.AsIslandAnalyticsIdentifier());
    } else if (auto* ingameStep = dynamic_cast<IngameTutorialStepEvent*>(&e)) {
        Builder::Create(CustomEvent::IngameTutorialStep)
            .Dimension(S::LevelName, ingameStep->levelId)
            .Dimension(CustomEventDimension::TutorialStep, ingameStep->stepName)
            .Send(log);
    } else if (auto* mapStep = dynamic_cast<MetagameTutorialStepEvent*>(&e)) {
        Builder::Create(CustomEvent::MetagameTutorialStep)
            .Dimension(CustomEventDimension::TutorialTopic, mapStep->topicName)
            .Dimension(CustomEventDimension::TutorialStep, mapStep->stepName)
            .Send(log);
    } else if (auto* cheats = dynamic_cast<EnableDebugCheatsEvent*>(&e)) {
        if (cheats->areEnabled) Builder::Create(CustomEvent::CheatsEnabled).Send(log);
    }
}

} // namespace fern
