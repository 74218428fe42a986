// The level flow in the real "IngameScene": level start from the run state, gates one after
// another, the cage of a first play, win and loss, and the one result sent to the metagame.
#include <gtest/gtest.h>

#include "battle/CageController.h"
#include "battle/EggController.h"
#include "battle/GateController.h"
#include "battle/HeroController.h"
#include "battle/IngameEvents.h"
#include "common/events/MetagameEventService.h"
#include "metagame/MetagameEvents.h"
#include "battle_ui/StarTimerPanel.h"
#include "config/DinoUnitConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/SpellConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "battle/BattleTemplates.h"
#include "save/PlayerSaveData.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

/// Remembers the inventory that level start announces.
class InventoryRecorder : public IngameEventListener {
public:
    // Listens from construction to destruction. Level start announces its inventory during Play,
    // so a recorder has to exist before that call.
    InventoryRecorder() { IngameEventService::Instance().AddListener(*this); }
    ~InventoryRecorder() override { IngameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(IngameEvent& e) override {
        // Holding the reference keeps the announced inventory alive for the checks. A second
        // announcement would replace the first.
        if (auto* init = dynamic_cast<InitializeInventoryEvent*>(&e)) inventory = init->inventoryConfig;
        if (dynamic_cast<InitializeLevelEvent*>(&e)) ++levelsInitialized;
    }
    engine::Ref<IngameInventoryConfig> inventory;
    int levelsInitialized = 0;
};

float X(const UnitController* unit) { return unit->transform().position().x; }

TEST(LevelFlowScenarioTest, GatesStandAtCumulativeDistancesWithTheCaveBehindTheLast) {
    BattleFixture battle;
    // Each distance counts from the gate before: 2000, then 2000 + 2500 = 4500, then 4500 + 3000 =
    // 7500. The cave at 8000 lies 500 behind the last gate.
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate A", 100), 2000),
                                        BattleWorld::Gate(BattleWorld::Building("Gate B", 100), 2500),
                                        BattleWorld::Gate(BattleWorld::Building("Gate C", 100), 3000)});
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    GameController& driver = battle.Driver();

    EXPECT_FLOAT_EQ(driver.CaveX(), 8000.f);
    float expected[] = {2000.f, 4500.f, 7500.f};
    for (int i = 0; i < 3; ++i) {
        // Asked for anew in every round, because killing a gate puts the next one in its place at
        // once, without a frame in between.
        auto* gate = dynamic_cast<GateController*>(battle.ActiveGate());
        ASSERT_NE(gate, nullptr) << i;
        EXPECT_FLOAT_EQ(X(gate), expected[i]) << i;
        EXPECT_EQ(gate->gateIndex, i);
        EXPECT_EQ(gate->isFinalGate, i == 2);
        // Read before this round's gate is killed, so the count equals the index: 0, 1, 2.
        EXPECT_EQ(driver.DestroyedGates(), i);
        gate->Kill();
    }
    EXPECT_TRUE(driver.IsFinalGateDestroyed());
    EXPECT_EQ(driver.DestroyedGates(), 3);
    // Nothing left: the last gate's fall wins at once.
    ASSERT_EQ(battle.Metagame().completed.size(), 1u);
    EXPECT_TRUE(battle.Metagame().completed[0].isWon);
    EXPECT_EQ(battle.Metagame().completed[0].gatesDestroyed, 3);
}

TEST(LevelFlowScenarioTest, BoostersFillSpellSlotsUpToThree) {
    auto spell = [](const char* name) { return BattleWorld::Spell(name, 2); };
    struct Case {
        int inventorySlots;
        std::size_t expectedSlots;
        std::size_t expectedSpent;
    } cases[] = {{0, 3, 3}, {2, 3, 1}, {3, 3, 0}};
    for (const Case& c : cases) {
        BattleFixture battle;
        for (int i = 0; i < c.inventorySlots; ++i)
            battle.world.inventory->spells.push_back({1, spell(("Own " + std::to_string(i)).c_str())});
        auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
        std::vector<engine::Ref<SpellConfig>> boosters = {spell("Booster 1"), spell("Booster 2"), spell("Booster 3")};
        for (const auto& booster : boosters) {
            battle.world.save->spells.UnlockSpell(*booster);
            battle.world.save->spells.AddBooster(*booster, 1);
        }
        InventoryRecorder recorder;
        battle.Play(level, boosters);
        ASSERT_EQ(battle.Errors(), "");
        ASSERT_TRUE(recorder.inventory);
        EXPECT_EQ(recorder.inventory->spells.size(), c.expectedSlots) << c.inventorySlots;
        ASSERT_EQ(battle.Metagame().spentBoosters.size(), c.expectedSpent) << c.inventorySlots;
        for (std::size_t i = 0; i < c.expectedSpent; ++i) {
            EXPECT_EQ(battle.Metagame().spentBoosters[i], boosters[i]);
            EXPECT_EQ(recorder.inventory->spells[static_cast<std::size_t>(c.inventorySlots) + i].count, 2);
        }
        // The authored inventory stays as it was.
        EXPECT_EQ(battle.world.inventory->spells.size(), static_cast<std::size_t>(c.inventorySlots));
        EXPECT_EQ(recorder.levelsInitialized, 1);
    }
}

/// Carries out the booster spends on the record, as the metagame controller does.
class BoosterSpender : public MetagameEventListener {
public:
    explicit BoosterSpender(PlayerSaveData& save) : save(save) { MetagameEventService::Instance().AddListener(*this); }
    ~BoosterSpender() override { MetagameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(MetagameEvent& e) override {
        if (auto* spend = dynamic_cast<SpendSpellBoosterEvent*>(&e); spend && spend->spellConfig)
            save.spells.SpendBooster(*spend->spellConfig);
    }
    PlayerSaveData& save;
};

TEST(LevelFlowScenarioTest, ARetryTakesTheChosenBoostersOnlyWhileThePlayerStillHoldsThem) {
    BattleFixture battle;
    auto heal = BattleWorld::Spell("Heal", 3);
    auto rage = BattleWorld::Spell("Rage", 3);
    SpellsSaveData& stock = battle.world.save->spells;
    for (const auto& spell : {heal, rage}) stock.UnlockSpell(*spell);
    stock.AddBooster(*heal, 1);
    stock.AddBooster(*rage, 2);
    BoosterSpender spender(*battle.world.save);
    InventoryRecorder recorder;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100000), 20000)});

    // Two Heal boosters chosen with one held: one slot, one spend.
    battle.Play(level, {heal, heal, rage});
    ASSERT_EQ(battle.Errors(), "");
    ASSERT_TRUE(recorder.inventory);
    EXPECT_EQ(recorder.inventory->spells.size(), 2u);
    EXPECT_EQ(battle.Metagame().spentBoosters.size(), 2u);
    EXPECT_EQ(stock.GetBoosterCount(*heal), 0);
    EXPECT_EQ(stock.GetBoosterCount(*rage), 1);

    // The retry reloads the scene with the same run state: the Heal stock is empty now.
    IngameEvents::RestartLevel();
    ASSERT_TRUE(battle.StepUntil([&] { return recorder.levelsInitialized == 2; }, 10));
    ASSERT_TRUE(recorder.inventory);
    ASSERT_EQ(recorder.inventory->spells.size(), 1u);
    EXPECT_EQ(recorder.inventory->spells[0].spellConfig, rage);
    EXPECT_EQ(battle.Metagame().spentBoosters.size(), 3u);
    EXPECT_EQ(stock.GetBoosterCount(*heal), 0);
    EXPECT_EQ(stock.GetBoosterCount(*rage), 0);

    // And once nothing is left, a retry takes no booster at all.
    IngameEvents::RestartLevel();
    ASSERT_TRUE(battle.StepUntil([&] { return recorder.levelsInitialized == 3; }, 10));
    EXPECT_TRUE(recorder.inventory->spells.empty());
    EXPECT_EQ(battle.Metagame().spentBoosters.size(), 3u);
    EXPECT_EQ(stock.GetBoosterCount(*rage), 0);
}

TEST(LevelFlowScenarioTest, TheLastGateIsTheUnlockedDinosCageOnTheFirstPlayOnly) {
    for (bool wonBefore : {false, true}) {
        BattleFixture battle;
        // This dino brings its own cage building. On a first play the cage takes the place of the
        // last gate, so Gate B is never seen.
        auto freed = BattleWorld::Dino("Spitty", 4, 80);
        freed->cageBuilding = BattleWorld::Building("Spitty Cage", 300);
        auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate A", 100), 2000),
                                            BattleWorld::Gate(BattleWorld::Building("Gate B", 100), 2000)});
        auto unlock = std::make_shared<DinoUnlockConfig>();
        unlock->name = "Unlock Spitty";
        unlock->dino = freed;
        battle.world.IslandLevel(0).unlockables.push_back(unlock);
        // One star in the save marks the level as won before. That alone separates the two rounds,
        // and the cage must then give way to the ordinary Gate B.
        if (wonBefore) battle.world.save->worldMap.GetOrCreateLevel(LevelId(0, 0)).acquiredStars = 1;

        battle.Play(level);
        ASSERT_EQ(battle.Errors(), "");
        EXPECT_EQ(dynamic_cast<CageController*>(battle.ActiveGate()), nullptr) << "the first gate is never a cage";
        battle.ActiveGate()->Kill();

        auto* last = dynamic_cast<GateController*>(battle.ActiveGate());
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->isFinalGate);
        auto* cage = dynamic_cast<CageController*>(last);
        if (wonBefore) {
            EXPECT_EQ(cage, nullptr);
            EXPECT_EQ(last->originalUnitConfig->name, "Gate B");
            continue;
        }
        ASSERT_NE(cage, nullptr);
        EXPECT_EQ(cage->originalUnitConfig, freed->cageBuilding);
        ASSERT_TRUE(cage->cagedDinoConfig);
        // Invincibility is set on the cage's own copy of the config. Setting it on the shared one
        // would make this dino invincible wherever else it is used.
        EXPECT_TRUE(cage->cagedDinoConfig->health.isInvincible);
        EXPECT_FALSE(freed->health.isInvincible) << "the authored dino stays as it is";

        battle.Step();  // the cage places its prisoners on its first frame
        ASSERT_EQ(cage->cagedDinos.size(), 3u);
        // Counted while the prisoners already exist. They are not alive yet and join the driver's
        // list only when the cage falls, which adds exactly three.
        std::size_t dinosBefore = battle.Driver().dinoUnits.size();
        for (auto& caged : cage->cagedDinos) EXPECT_FALSE(caged->IsAlive());

        // A Neander keeps the level going after the cage falls; the freed dinos join the game.
        auto straggler = BattleWorld::Neander("Straggler", 50);
        UnitController* neander = battle.Driver().SpawnAt(straggler, straggler, {9000.f, 0.f});
        cage->Kill();
        EXPECT_EQ(battle.Driver().dinoUnits.size(), dinosBefore + 3);
        AttackConfig club;
        // 1000 damage against 80 hit points would kill any vulnerable dino. The freed ones must
        // stay alive and keep all 80.
        club.damage = 1000;
        for (auto& caged : cage->cagedDinos) {
            EXPECT_TRUE(caged->IsAlive());
            caged->ReceiveAttack(club, nullptr);
            EXPECT_TRUE(caged->IsAlive()) << "freed dinos are invincible";
            EXPECT_EQ(caged->hitPoints, 80);
        }
        // The final gate has fallen, but a living Neander holds the win back. Its death completes
        // the level at once, without a frame in between.
        EXPECT_TRUE(battle.Metagame().completed.empty());
        neander->Kill();
        ASSERT_EQ(battle.Metagame().completed.size(), 1u);
        EXPECT_TRUE(battle.Metagame().completed[0].isWon);
    }
}

/// A level whose three star chests hold 1, 2 and 3 packs, so that they can be told apart.
engine::Ref<SimpleLevelConfig> ChestLevel(BattleFixture& battle, int gates = 1) {
    std::vector<SimpleGateConfig> list;
    for (int i = 0; i < gates; ++i)
        list.push_back(BattleWorld::Gate(BattleWorld::Building("Gate " + std::to_string(i), 100), 2000));
    // The two times are the limit for two stars, 20 s, and then the one for three stars, 10 s. The
    // level has to be added before its island entry can be filled in below.
    auto level = battle.world.AddLevel(std::move(list), 20.f, 10.f);
    IslandLevelConfig& islandLevel = battle.world.IslandLevel(0);
    islandLevel.gateCoinBonus = 25;
    islandLevel.chest1.rewardPacks.resize(1);
    islandLevel.chest2.rewardPacks.resize(2);
    islandLevel.chest3.rewardPacks.resize(3);
    return level;
}

// The number of packs identifies a chest, so the sizes in order show which chests were collected:
// 2 alone means only the second.
std::vector<std::size_t> ChestSizes(const LevelCompletedEvent& result) {
    std::vector<std::size_t> sizes;
    for (const auto& chest : result.rewardChests) sizes.push_back(chest.rewardPacks.size());
    return sizes;
}

TEST(LevelFlowScenarioTest, StarChestsAreCollectedInOrderForTheStarsNewlyEarned) {
    struct Case {
        int oldStars;
        float secondsBeforeTheGateFalls;  // star times 10 (3 stars) and 20 (2 stars)
        int newStars;
        // The chests run from the old stars plus one up to the new stars. From 1 star to 2 gives
        // the second chest only; equal or fewer stars than before give none.
        std::vector<std::size_t> chests;
    } cases[] = {
        {0, 1.f, 3, {1, 2, 3}},
        {1, 15.f, 2, {2}},
        {2, 15.f, 2, {}},
        {3, 1.f, 3, {}},
        {0, 25.f, 1, {1}},
    };
    for (const Case& c : cases) {
        BattleFixture battle;
        auto level = ChestLevel(battle);
        // Without old stars the test leaves the save untouched, so that case plays a level for
        // which it has made no entry.
        if (c.oldStars > 0) battle.world.save->worldMap.GetOrCreateLevel(LevelId(0, 0)).acquiredStars = c.oldStars;
        battle.Play(level);
        ASSERT_EQ(battle.Errors(), "");
        battle.Step(static_cast<int>(c.secondsBeforeTheGateFalls * 60.f));
        // No Neanders were added, so the only gate's fall completes the level in this call and the
        // result can be read right away.
        battle.ActiveGate()->Kill();

        ASSERT_EQ(battle.Metagame().completed.size(), 1u) << c.oldStars;
        const LevelCompletedEvent& result = battle.Metagame().completed[0];
        EXPECT_TRUE(result.isWon);
        EXPECT_EQ(result.levelId, LevelId(0, 0));
        EXPECT_EQ(result.level, level);
        EXPECT_EQ(result.oldStars, c.oldStars);
        EXPECT_EQ(result.newStars, c.newStars) << c.secondsBeforeTheGateFalls;
        EXPECT_EQ(ChestSizes(result), c.chests) << c.oldStars << " -> " << c.newStars;
        EXPECT_EQ(result.coinBonus, 25);
        EXPECT_EQ(result.gatesDestroyed, 1);
    }
}

TEST(LevelFlowScenarioTest, AReplayIsEasierByTheBonusAndTheTimerStopsWithTheFinalGate) {
    BattleFixture battle;
    battle.world.starTimer->easierOnReplayTimeBonus = 10.f;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)}, 60.f, 30.f);
    battle.world.save->worldMap.GetOrCreateLevel(LevelId(0, 0)).acquiredStars = 1;
    auto straggler = BattleWorld::Neander("Straggler", 50);
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    auto* timer = battle.Scene().FindObjectOfType<StarTimerPanel>();
    ASSERT_NE(timer, nullptr);
    // The replay bonus of 10 s is added to both limits: 30 becomes 40 for three stars and 60
    // becomes 70 for two.
    EXPECT_FLOAT_EQ(timer->model.starTime3Stars, 40.f);
    EXPECT_FLOAT_EQ(timer->model.starTime2Stars, 70.f);

    UnitController* neander = battle.Driver().SpawnAt(straggler, straggler, {2500.f, 0.f});
    // 35 s tells the limits apart: it misses the original 30 s for three stars but meets the 40 s
    // of the replay.
    battle.Step(60 * 35);  // 35 s: below the 3-star limit of the replay
    battle.ActiveGate()->Kill();
    // Another minute brings the total to 95 s, past both limits. Three stars and a completion time
    // of 35 are possible only if the timer stopped when the gate fell.
    battle.Step(60 * 60);  // the stars are fixed when the final gate falls
    neander->Kill();
    ASSERT_EQ(battle.Metagame().completed.size(), 1u);
    EXPECT_EQ(battle.Metagame().completed[0].newStars, 3);
    EXPECT_EQ(battle.Metagame().completed[0].completionTime, 35);
}

TEST(LevelFlowScenarioTest, ALossPaysTheGateBonusAndCollectsNoChest) {
    BattleFixture battle;
    // With two gates the first one's fall does not win the level, so the egg can still be lost
    // afterwards with one gate to pay for.
    auto level = ChestLevel(battle, 2);
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    battle.ActiveGate()->Kill();
    EggController* egg = battle.Driver().FindEgg();
    ASSERT_NE(egg, nullptr);
    ASSERT_TRUE(egg->IsAlive());
    egg->Kill();

    ASSERT_EQ(battle.Metagame().completed.size(), 1u);
    const LevelCompletedEvent& result = battle.Metagame().completed[0];
    EXPECT_FALSE(result.isWon);
    EXPECT_EQ(result.newStars, 0);
    EXPECT_TRUE(result.rewardChests.empty());
    EXPECT_EQ(result.gatesDestroyed, 1);
    EXPECT_EQ(result.coinBonus, 25);
    // Every unit is stopped; a later result is not sent again.
    EXPECT_TRUE(battle.Driver().neanderUnits.empty());
    EXPECT_TRUE(battle.Driver().dinoUnits.empty());
    // A win announced after the loss must be ignored: the metagame still has the single result
    // from before.
    IngameEvents::LevelWon();
    EXPECT_EQ(battle.Metagame().completed.size(), 1u);
}

TEST(LevelFlowScenarioTest, NeandersThatSpawnUnitsOnDeathDoNotEndTheLevel) {
    BattleFixture battle;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
    auto child = BattleWorld::Neander("Child", 10);
    auto mother = BattleWorld::Neander("Mother", 50);
    mother->isSpawningUnitsOnDeath = true;
    mother->unitSpawns = {child, child};
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");

    UnitController* neander = battle.Driver().SpawnAt(mother, mother, {2500.f, 0.f});
    // The gate falls while the mother lives. From here on, only remaining or expected Neanders
    // keep the level open.
    battle.ActiveGate()->Kill();
    EXPECT_TRUE(battle.Driver().IsFinalGateDestroyed());
    // For a moment no Neander is alive and the final gate is gone, which looks like a win. The two
    // children still to come must prevent it.
    neander->Kill();
    battle.Step(2);  // the death state begins, and its clip releases the spawns as it starts
    std::vector<UnitController*> children = battle.Neanders();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_TRUE(battle.Metagame().completed.empty());
    // One child left is enough to keep the level open; only the second death completes it.
    children[0]->Kill();
    EXPECT_TRUE(battle.Metagame().completed.empty());
    children[1]->Kill();
    ASSERT_EQ(battle.Metagame().completed.size(), 1u);
    EXPECT_TRUE(battle.Metagame().completed[0].isWon);
}

TEST(LevelFlowScenarioTest, ALevelWithoutGatesRunsAndCanOnlyBeLost) {
    BattleFixture battle;
    auto level = battle.world.AddLevel({});
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    // Two seconds of play show that having no gates does not count as having destroyed them all,
    // which would win at once.
    battle.Step(120);
    EXPECT_EQ(battle.ActiveGate(), nullptr);
    EXPECT_TRUE(battle.Metagame().completed.empty());
    battle.Driver().FindEgg()->Kill();
    ASSERT_EQ(battle.Metagame().completed.size(), 1u);
    EXPECT_FALSE(battle.Metagame().completed[0].isWon);
}

TEST(LevelFlowScenarioTest, ALevelOutsideTheWorldPlaysAndCompletesWithAWarningOnly) {
    BattleFixture battle;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
    level->name = "Sandbox";
    // Cleared after AddLevel, which put the level there, and before Play. The level config itself
    // stays usable through the local reference.
    battle.world.island->levels.clear();  // the level is no longer in the world
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    battle.ActiveGate()->Kill();
    EXPECT_TRUE(battle.Metagame().completed.empty());
    EXPECT_TRUE(battle.Log().Contains(engine::Log::Level::Warning,
                                      "Sandbox was completed but is not an official level"));
    EXPECT_TRUE(battle.Driver().neanderUnits.empty()) << "the level is completed all the same";
}

TEST(LevelFlowScenarioTest, AHeroTemplateWithoutTheHeroComponentStopsLevelStart) {
    BattleFixture battle;
    // A path of its own keeps this template apart from the usual hero body. Its root gets a plain
    // UnitController, so the unit can be built but the hero cannot be found on it.
    battle.world.hero->template_.path = "units/not-a-hero.json";
    BattleTemplates::Register(battle.world.hero->template_, engine::Template{"Not A Hero", [](engine::GameObject& root) {
                                                                                 root.AddComponent<UnitController>();
                                                                             }});
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
    battle.Play(level);
    // Searches for part of the text, since the log may hold more than this one error; on failure
    // the whole log is printed.
    EXPECT_NE(battle.Errors().find("units/not-a-hero.json has no HeroController component"), std::string::npos)
        << battle.Errors();
    EXPECT_EQ(battle.ActiveGate(), nullptr) << "level start stopped before the first gate";
}

TEST(LevelFlowScenarioTest, TheHeroStartsPatchedWithThePlayersLevelsAtTheSpawnPoint) {
    BattleFixture battle;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    HeroController* hero = battle.Driver().Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_EQ(hero->originalUnitConfig, battle.world.hero);
    // The two references are compared, not their values: changes to the hero in battle must not
    // reach the authored config.
    EXPECT_NE(hero->unitConfig, battle.world.hero) << "a working copy";
    ASSERT_TRUE(hero->respawnPosition);
    EXPECT_FLOAT_EQ(hero->respawnPosition->x, -250.f);
    // The hero is kept in the same list as the dinos, so code that walks that list meets the hero
    // too.
    EXPECT_NE(std::find(battle.Driver().dinoUnits.begin(), battle.Driver().dinoUnits.end(), hero),
              battle.Driver().dinoUnits.end());
}

TEST(LevelFlowScenarioTest, ARestartReplacesTheSceneWithAFreshLevel) {
    BattleFixture battle;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate A", 100), 2000),
                                        BattleWorld::Gate(BattleWorld::Building("Gate B", 100), 2000)});
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    // Makes some progress first, because a restart of an untouched level would look the same as no
    // restart at all.
    battle.ActiveGate()->Kill();
    ASSERT_EQ(battle.Driver().DestroyedGates(), 1);
    // The handle turns empty when its object is destroyed, which a plain pointer could not show.
    engine::Handle<GameController> old(&battle.Driver());

    IngameEvents::PauseGame(true);  // pausing is the screen manager's business: nothing changes
    EXPECT_EQ(battle.Driver().DestroyedGates(), 1);
    IngameEvents::RestartLevel();
    // The scene is replaced during the following frames, not inside the restart call. References
    // to the old driver or its units must not be used after this.
    battle.Step(3);
    EXPECT_FALSE(old) << "the old scene is gone";
    // The driver is looked up again here and now belongs to the new scene, with no gates destroyed
    // and the first gate standing again.
    EXPECT_EQ(battle.Driver().DestroyedGates(), 0);
    ASSERT_NE(battle.ActiveGate(), nullptr);
    EXPECT_EQ(battle.ActiveGate()->originalUnitConfig->name, "Gate A");
    EXPECT_TRUE(battle.Metagame().completed.empty());
}

} // namespace
} // namespace fern
