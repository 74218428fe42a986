#pragma once
// A small world for the reward, upgrade and unlock rules: dinos of each card rarity, shots,
// spells and a hero with a cost table, one island with one level offering all of them, a root
// config with a player record, and the context the rule modules work on.
#include <memory>
#include <string>
#include <vector>

#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/FasterShotTimerConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/IslandConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "config/RootConfig.h"
#include "config/ShotConfig.h"
#include "config/SimpleLevelConfig.h"
#include "config/SpellConfig.h"
#include "config/StatConfig.h"
#include "config/WorldConfig.h"
#include "common/events/MetagameEventService.h"
#include "metagame/CurrencyRules.h"
#include "metagame/MetagameContext.h"
#include "metagame/MetagameEvents.h"
#include "metagame/MetagameRules.h"
#include "save/PlayerSaveData.h"

namespace fern::test {

// Everything but the name keeps the default of the config class, so a test states just the fields
// it cares about.
template <class T>
engine::Ref<T> Named(const std::string& name) {
    auto asset = std::make_shared<T>();
    asset->name = name;
    return asset;
}

/// Cost of the level-up from level k+1 is entry k: cards k+1, coins 100 (k+1), skip 50,
/// ten hours of training.
inline engine::Ref<LevelUpgradeCostsConfig> TestCosts() {
    auto costs = Named<LevelUpgradeCostsConfig>("Test Costs");
    // Five entries cover the level-ups from level 1 to level 6. Entry k = 2, for example, is the
    // step from level 3 and costs 3 cards and 300 coins.
    for (int k = 0; k < 5; ++k) {
        LevelUpgradeCost cost;
        cost.cardCost = k + 1;
        cost.coinCost = 100 * (k + 1);
        cost.skipCost = 50;
        cost.waitDuration.hours = 10;
        costs->levels.push_back(cost);
    }
    return costs;
}

struct RewardsTestWorld {
    // Comes first because members are initialised in the order they are declared, and Dino and
    // Shot below read `costs`. Moved further down, it would be used before it exists.
    engine::Ref<LevelUpgradeCostsConfig> costs = TestCosts();
    engine::Ref<DinoUnitConfig> snappy = Dino("Snappy", CardRarity::Common);
    engine::Ref<DinoUnitConfig> rareA = Dino("Rare A", CardRarity::Rare);
    engine::Ref<DinoUnitConfig> rareB = Dino("Rare B", CardRarity::Rare);
    engine::Ref<DinoUnitConfig> uncommon = Dino("Uncommon C", CardRarity::Uncommon);
    engine::Ref<ShotConfig> rock = Shot("Rock", CardRarity::Common);
    engine::Ref<ShotConfig> fire = Shot("Fire", CardRarity::Rare);
    engine::Ref<SpellConfig> shield = Named<ShieldSpellConfig>("Shield");
    engine::Ref<SpellConfig> wall = Named<ShieldSpellConfig>("Wall");
    engine::Ref<StatConfig> attack = Stat("Hero Attack", StatConfig::Stat::Attack);
    engine::Ref<StatConfig> health = Stat("Hero Health", StatConfig::Stat::Health);
    engine::Ref<StatConfig> magic = Stat("Hero Magic", StatConfig::Stat::Magic);
    engine::Ref<HeroUnitConfig> hero = Named<HeroUnitConfig>("Hero");
    engine::Ref<FasterShotTimerConfig> fasterShots = Named<FasterShotTimerConfig>("Faster Shots");
    engine::Ref<WorldConfig> world = Named<WorldConfig>("World");
    engine::Ref<RootConfig> root = Named<RootConfig>("Root");
    engine::Ref<PlayerSaveData> save = std::make_shared<PlayerSaveData>();
    engine::Ref<TimeService> timeService = Named<TimeService>("Time Service");
    // Has to follow root, save and timeService, which it dereferences. It works on these very
    // objects, so change the save through the pointer: assigning a new one would leave the rules
    // on the old record.
    MetagameContext context{*root, *save, *timeService};

    RewardsTestWorld() {
        hero->upgrade.stats = {attack, health, magic};
        hero->upgrade.costs = costs;
        fasterShots->shotCooldownMultiplier = 0.5f;
        WaitDuration oneHour;
        oneHour.hours = 1;
        fasterShots->SetTimerDuration(oneHour);

        auto inventory = Named<IngameInventoryConfig>("Test Inventory");
        inventory->dinos = {snappy, rareA, rareB, uncommon};
        inventory->shots = {rock, fire};
        for (const auto& spell : {shield, wall}) {
            SpellInventorySlot slot;
            slot.count = 1;
            slot.spellConfig = spell;
            inventory->spells.push_back(slot);
        }
        auto level = Named<SimpleLevelConfig>("Level 1-1");
        // The level offers its content through its own inventory, which is what ties the dinos,
        // shots and spells above to the world.
        level->inventoryOverride = inventory;
        auto island = Named<IslandConfig>("Island 1");
        island->levels.emplace_back(level);
        world->islands = {island};

        auto game = Named<GameConfig>("Game");
        game->hero = hero;
        root->game = game;
        root->world = world;
        // The same record that the context uses, so a rule sees one state whether it goes through
        // the root or through the context.
        root->playerSaveData = save;
        root->fasterShotTimer = fasterShots;
        root->timeService = timeService;
    }

    // Tests may call this for more dinos. These share the cost table but are not in the level's
    // inventory, as that is filled once in the constructor.
    engine::Ref<DinoUnitConfig> Dino(const std::string& name, CardRarity rarity) {
        auto dino = Named<DinoUnitConfig>(name);
        dino->cardRarity = rarity;
        dino->upgrade.costs = costs;
        return dino;
    }
    engine::Ref<ShotConfig> Shot(const std::string& name, CardRarity rarity) {
        auto shot = Named<ShotConfig>(name);
        shot->cardRarity = rarity;
        shot->upgrade.costs = costs;
        return shot;
    }
    static engine::Ref<StatConfig> Stat(const std::string& name, StatConfig::Stat which) {
        auto stat = Named<StatConfig>(name);
        stat->stat = which;
        // One bonus point for each of five levels, in step with the five entries of the cost
        // table.
        stat->levelBoni = {1, 1, 1, 1, 1};
        return stat;
    }

    /// The player owns the dino and has seen it (only such dinos can be drawn at random).
    DinoSaveData& Own(const engine::Ref<DinoUnitConfig>& dino, int itemLevel = 0) {
        // An existing record is reused, so calling this twice adds no second one. The item level
        // is overwritten each time, with 0 if none is given.
        DinoSaveData& record = save->dinos.GetOrCreateDino(*dino);
        record.isUnlocked = true;
        record.isClaimed = true;
        record.aquiredItemLevel = itemLevel;
        return record;
    }
    ShotSaveData& Own(const engine::Ref<ShotConfig>& shot) {
        // As with dinos, both flags are needed: unlocked alone would mean that the player has yet
        // to be shown the shot.
        ShotSaveData& record = save->shots.GetOrCreateShot(*shot);
        record.isUnlocked = true;
        record.isClaimed = true;
        return record;
    }
    SpellSaveData& Own(const engine::Ref<SpellConfig>& spell) {
        SpellSaveData& record = save->spells.GetOrCreateSpell(*spell);
        record.isUnlocked = true;
        record.isClaimed = true;
        return record;
    }
};

/// Stands in for the controller as the bus's main handler: offers each event to the currency
/// rules (so spends and gains really happen) and then to the modules under test. Copies of the
/// events the tests look at are kept.
class RulesHarness : public MetagameEventListener {
public:
    explicit RulesHarness(MetagameContext& context) : context(context) {
        // Drops whatever bus an earlier test left behind, along with its listeners. The two flags
        // are static and outlive a test as well, so they are set again each time.
        MetagameEventService::DestroyInstance();
        MetagameEventService::ignoreSaveDataUpdates = false;
        MetagameEventService::isOncePerFrameDispatchingEnabled = false;
        // The currency rules come first, so they see an event before any module added by a test.
        rules.push_back(std::make_unique<CurrencyRules>());
        MetagameEventService::Instance().AddListener(*this);
    }
    // The bus was given this object by reference, so it must go before the harness does, or it
    // would keep a dead listener.
    ~RulesHarness() override { MetagameEventService::DestroyInstance(); }
    // A copy would not be registered with the bus, yet its destructor would still tear the bus
    // down for the original.
    RulesHarness(const RulesHarness&) = delete;
    RulesHarness& operator=(const RulesHarness&) = delete;

    // Modules are asked in the order they were added. Add them before sending events, as growing
    // the list while an event is being handled would break the loop over it.
    template <class Rules>
    void Add() {
        rules.push_back(std::make_unique<Rules>());
    }

    bool IsMainHandler() override { return true; }
    // Copies are taken before any rule runs, so an event is recorded even if a rule then throws.
    // Rules may send further events while handling one, and those come through here too: a gained
    // chest leads to an opened chest and coin gains.
    void HandleEvent(MetagameEvent& event) override {
        if (auto* e = dynamic_cast<GainCoinsEvent*>(&event)) coinGains.push_back(*e);
        if (auto* e = dynamic_cast<GainDiamondsEvent*>(&event)) diamondGains.push_back(*e);
        if (auto* e = dynamic_cast<SpendCoinsEvent*>(&event)) coinSpends.push_back(*e);
        if (auto* e = dynamic_cast<OpenChestEvent*>(&event)) openedChests.push_back(*e);
        if (dynamic_cast<FinishTrainingDinoEvent*>(&event)) ++dinoTrainingsFinished;
        if (dynamic_cast<StopFasterShotsTimerEvent*>(&event)) ++fasterShotsStops;
        // Stops at the first module that reports the event as handled, so later modules do not see
        // it.
        for (const auto& module : rules)
            if (module->HandleEvent(event, context)) return;
    }

    std::vector<GainCoinsEvent> coinGains;
    std::vector<GainDiamondsEvent> diamondGains;
    std::vector<SpendCoinsEvent> coinSpends;
    std::vector<OpenChestEvent> openedChests;
    int dinoTrainingsFinished = 0;
    int fasterShotsStops = 0;

private:
    MetagameContext& context;
    std::vector<std::unique_ptr<MetagameRules>> rules;
};

} // namespace fern::test
