#pragma once
// The metagame controller enabled in a real engine, the way the world map runs it: "App Scene"
// and "WorldMapScene" loaded, the controller in the world map, the wall clock frozen under UTC.
//
// The world is the rewards test world with two islands of three levels (two gates each, star
// chests of coins and diamonds); energy refills one point per 30 minutes up to 5.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/build/BuildConfig.h"
#include "common/build/BuildService.h"
#include "common/events/MetagameEventService.h"
#include "config/EnergyConfig.h"
#include "config/RewardPackConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "metagame/MetagameController.h"
#include "metagame/MetagameEvents.h"
#include "metagame/RewardsTestWorld.h"

namespace fern::test {

/// Records the events the listeners after the controller see, with what they read then.
class MetagameListener : public MetagameEventListener {
public:
    explicit MetagameListener(PlayerSaveData& save) : save(save) { MetagameEventService::Instance().AddListener(*this); }
    ~MetagameListener() override { MetagameEventService::Instance().RemoveListener(*this); }
    MetagameListener(const MetagameListener&) = delete;
    MetagameListener& operator=(const MetagameListener&) = delete;

    void HandleEvent(MetagameEvent& event) override {
        if (dynamic_cast<SaveDataWasUpdatedEvent*>(&event)) ++announcements;
        if (auto* coins = dynamic_cast<GainCoinsEvent*>(&event)) {
            coinGains.push_back(*coins);
            coinsSeen.push_back(save.currency.coins);
            starsSeen.push_back(save.worldMap.CountAcquiredStars());
        }
        if (auto* max = dynamic_cast<NewMaxLevelEvent*>(&event)) newMaxLevels.push_back(max->maxLevelId);
        if (dynamic_cast<EnableDebugCheatsEvent*>(&event)) ++debugCheatsEnabled;
        ++eventCount;
    }

    PlayerSaveData& save;
    int announcements = 0;
    int eventCount = 0;
    int debugCheatsEnabled = 0;
    std::vector<GainCoinsEvent> coinGains;
    std::vector<int> coinsSeen;
    std::vector<int> starsSeen;
    std::vector<LevelId> newMaxLevels;
};

class MetagameControllerFixture : public ::testing::Test {
public:
    static constexpr int kIslands = 2;
    static constexpr int kLevelsPerIsland = 3;

    MetagameControllerFixture() : clock(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc)) {
        MetagameEventService::ignoreSaveDataUpdates = false;
        MetagameEventService::isOncePerFrameDispatchingEnabled = false;
        MetagameEventService::wasSaveDataUpdated = false;

        energy->name = "Energy";
        energy->refreshTimeInMinutes = 30;
        energy->initialEnergy = 5;
        energy->maxEnergy = 5;
        world.root->energy = energy;
        world.root->timeService = timeService;
        buildConfig->name = "Test Build Config";
        buildService->buildConfig = buildConfig;
        world.root->buildService = buildService;

        // The rewards world's island becomes island 0, with two more levels; island 1 follows.
        inventory = world.world->islands.front()->levels.front().levelConfig->inventoryOverride;
        world.world->islands.clear();
        for (int i = 0; i < kIslands; ++i) {
            auto island = Named<IslandConfig>("Island " + std::to_string(i + 1));
            island->starsToUnlock = i == 0 ? 0 : 6;
            island->chest = Named<ChestUnlockConfig>("Island Chest " + std::to_string(i + 1));
            island->chest->contents.rewardPacks = {Coins(100)};
            for (int j = 0; j < kLevelsPerIsland; ++j) island->levels.push_back(Level(i, j));
            world.world->islands.push_back(island);
        }
        world.save->Reset(*world.root);
    }

    ~MetagameControllerFixture() override {
        engine.reset();
        MetagameEventService::isOncePerFrameDispatchingEnabled = false;
        MetagameEventService::wasSaveDataUpdated = false;
    }

    static engine::Ref<RewardPackConfig> Coins(int amount) {
        auto pack = Named<CoinPackConfig>(std::to_string(amount) + " Coins");
        pack->amount = amount;
        return pack;
    }
    static engine::Ref<RewardPackConfig> Diamonds(int amount) {
        auto pack = Named<DiamondPackConfig>(std::to_string(amount) + " Diamonds");
        pack->amount = amount;
        return pack;
    }

    IslandLevelConfig Level(int islandIdx, int levelIdx) {
        auto config = Named<SimpleLevelConfig>("Level " + LevelId(islandIdx, levelIdx).AsIdString());
        config->gates.resize(2);
        config->inventoryOverride = inventory;
        IslandLevelConfig level(config);
        level.gateCoinBonus = 50;
        level.chest1.rewardPacks = {Coins(10)};
        level.chest2.rewardPacks = {Coins(20), Diamonds(2)};
        level.chest3.rewardPacks = {Coins(30)};
        return level;
    }

    IslandLevelConfig& IslandLevel(LevelId id) {
        return world.world->islands[static_cast<std::size_t>(id.islandIdx)]->levels[static_cast<std::size_t>(id.levelIdx)];
    }

    /// Builds the engine and the scenes and enables the controller (Awake, OnEnable).
    MetagameController& Enable() {
        engine = std::make_unique<engine::Engine>();
        engine->Scenes().RegisterScene("IngameScene", [](engine::Scene&) {});
        engine->Scenes().RegisterScene("WorldMapScene", [](engine::Scene&) {});
        engine->Scenes().CreateScene("App Scene");
        engine::Scene& map = engine->Scenes().CreateScene("WorldMapScene");
        controller = &MetagameController::AddTo(map, world.root);
        return *controller;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60.0f);
    }

    PlayerSaveData& Save() { return *world.save; }
    engine::DateTime Now() const { return engine::Clock::Now(); }
    /// The stored energy timer start relative to now, in whole minutes (none when stopped).
    std::optional<double> TimerStartMinutesAgo() {
        auto start = Save().timer.GetEnergyTimerStartedTime();
        if (!start) return std::nullopt;
        return (Now() - *start).TotalMinutes();
    }
    void StartEnergyTimerMinutesAgo(double minutes) {
        Save().timer.energyTimerStarted = TimeService::WriteGmtTime(Now() - engine::TimeSpan::FromMinutes(minutes));
    }

    engine::ScopedTimeZone zone{"UTC"};
    engine::ScopedClockOverride clock;
    RewardsTestWorld world;
    engine::Ref<EnergyConfig> energy = std::make_shared<EnergyConfig>();
    /// The rewards world's inventory (its dinos, shots and spells), offered by every level.
    engine::Ref<IngameInventoryConfig> inventory;
    engine::Ref<TimeService> timeService = std::make_shared<TimeService>();
    engine::Ref<LinuxBuildConfig> buildConfig = std::make_shared<LinuxBuildConfig>();
    engine::Ref<BuildService> buildService = std::make_shared<BuildService>();
    std::unique_ptr<engine::Engine> engine;
    MetagameController* controller = nullptr;
};

} // namespace fern::test
