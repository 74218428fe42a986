// Spawning by script and by action, and the drops of defeated enemies, in the real "IngameScene".
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleTemplates.h"
#include "battle/CameraController.h"
#include "battle/IngameEvents.h"
#include "battle/PickupController.h"
#include "battle/SpawnArea.h"
#include "battle/SpawnScript.h"
#include "battle/UnitController.h"
#include "battle_ui/BuyDinosPanel.h"
#include "config/DinoUnitConfig.h"
#include "config/DropTableConfig.h"
#include "config/GameConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/PickupConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

// These tests run whole battles frame by frame and check which units and pickups appear, where and
// when. Spawn tests give gates short scripts built from Step and then count or locate the
// Neanders; drop tests put a table into the game config, kill units or gates and count the pickups
// in the scene. Configs and tables have to be in place before Play, because the level takes its
// own copy of the drop table. Killing a gate or buying a dino acts at once, while scripted spawns
// and drops need further frames.
SimpleNeanderSpawnStep Step(float delay, engine::Ref<NeanderUnitConfig> neander) {
    SimpleNeanderSpawnStep step;
    step.delay = delay;
    step.neander = std::move(neander);
    return step;
}

/// Positions of the Neanders a gate's script brings in the first seconds of a level.
std::vector<engine::Vector2> ScriptedSpawns(int seed, int frames) {
    // The battle lives only for this call, so nothing carries over between runs. What is returned
    // are plain positions, which stay valid after the scene is gone.
    BattleFixture battle(seed);
    auto grunt = BattleWorld::Neander("Grunt", 40);
    grunt->movement.runSpeed = 0.f;  // stays where it was spawned
    // A step spawns first and then waits out its delay, and the script starts over after its last
    // step. The second step has no Neander and only adds waiting time, so a grunt enters every 1.5
    // s.
    auto level = battle.world.AddLevel(
        {BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000, {Step(1.f, grunt), Step(0.5f, nullptr)})});
    battle.Play(level);
    EXPECT_EQ(battle.Errors(), "");
    battle.Step(frames);
    std::vector<engine::Vector2> positions;
    for (UnitController* unit : battle.Neanders()) positions.push_back(unit->transform().position().xy());
    return positions;
}

TEST(SpawningScenarioTest, TheActiveGatesScriptBringsNeandersIntoTheNeanderArea) {
    // Steps of 1 s and 0.5 s: spawns at 0, 1.5, 3 and 4.5 s.
    std::vector<engine::Vector2> spawned = ScriptedSpawns(11, 60 * 5);
    // The fifth spawn would be due at 6 s, after the five seconds played.
    ASSERT_EQ(spawned.size(), 4u);
    for (engine::Vector2 p : spawned) {
        EXPECT_GE(p.x, 2100.f);  // the Neander area spans 2100 .. 2500, its band 20 .. 60
        EXPECT_LE(p.x, 2500.f);
        EXPECT_GE(p.y, 20.f);
        EXPECT_LE(p.y, 60.f);
    }
}

// Positions are compared exactly, without tolerance, so a single extra or missing random draw
// before a spawn is enough to make the equal seeds differ.
TEST(SpawningScenarioTest, TheSameSeedGivesTheSameBattle) {
    std::vector<engine::Vector2> first = ScriptedSpawns(5, 60 * 5);
    std::vector<engine::Vector2> again = ScriptedSpawns(5, 60 * 5);
    std::vector<engine::Vector2> other = ScriptedSpawns(6, 60 * 5);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST(SpawningScenarioTest, AFallenGateStartsTheNextScriptAndTheFinalGateEndsSpawning) {
    BattleFixture battle;
    auto first = BattleWorld::Neander("First", 40);
    auto second = BattleWorld::Neander("Second", 40);
    // They stand where they enter: the hero fights whatever reaches it, and only the script
    // may change the count here.
    first->movement.runSpeed = 0.f;
    second->movement.runSpeed = 0.f;
    // The 10 s delays hold each script to its first spawn while the units are counted, so a second
    // Neander can only come from the second gate.
    auto level = battle.world.AddLevel(
        {BattleWorld::Gate(BattleWorld::Building("Gate A", 100), 2000, {Step(10.f, first)}),
         BattleWorld::Gate(BattleWorld::Building("Gate B", 100), 2000, {Step(10.f, second)})});
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    battle.Step();
    ASSERT_EQ(battle.Neanders().size(), 1u);
    battle.ActiveGate()->Kill();
    // The next gate's script starts with this frame and spawns right away, without waiting out the
    // first script's delay.
    battle.Step();
    ASSERT_EQ(battle.Neanders().size(), 2u);
    // Neanders are listed in the order they entered, so the newcomer is second.
    UnitController* latecomer = battle.Neanders()[1];
    EXPECT_EQ(latecomer->originalUnitConfig, second);
    // A later gate's Neanders enter out of sight: the area's left edge is beyond the view.
    EXPECT_GE(latecomer->transform().position().x, battle.Driver().ingameCamera->Right() + 200.f);

    battle.ActiveGate()->Kill();
    EXPECT_EQ(battle.Driver().CurrentSpawnScript(), nullptr);
    // Thirty seconds would be time for several more rounds of a 10 s script, so an unchanged count
    // shows that it has really stopped.
    battle.Step(60 * 30);
    EXPECT_EQ(battle.Neanders().size(), 2u);
}

TEST(SpawningScenarioTest, ABoughtDinoIsPaidForAndEntersAtTheDinoArea) {
    BattleFixture battle;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    battle.Step(60 * 8);  // the tree grows one apple per second
    auto snappy = battle.world.inventory->dinos[0];
    // Compared as a difference, so the test does not depend on how many dinos the level starts
    // with.
    std::size_t dinosBefore = battle.Driver().dinoUnits.size();
    IngameEvents::BuyDino(snappy);
    // No step in between: the dino joins the driver's list while the event is being handled.
    ASSERT_EQ(battle.Driver().dinoUnits.size(), dinosBefore + 1);
    UnitController* bought = battle.Driver().dinoUnits.back();
    EXPECT_EQ(bought->originalUnitConfig, snappy);
    EXPECT_TRUE(bought->IsAlive());
    EXPECT_GE(bought->transform().position().x, -300.f);  // the dino area spans -300 .. -100
    EXPECT_LE(bought->transform().position().x, -100.f);
    auto* panel = battle.Scene().FindObjectOfType<BuyDinosPanel>();
    ASSERT_NE(panel, nullptr);
    // The panel needs a frame to take over the tree's new count.
    battle.Step();
    // Eight apples grown less a price of three. The tolerance covers the extra frame's growth,
    // about 0.017 apples at one per second.
    EXPECT_NEAR(panel->model.availableApples, 8.f - 3.f, 0.2f);
}

// Counts the pickups that exist at this moment; drops still waiting to appear are not included.
int CountPickups(engine::Scene& scene) {
    std::vector<PickupController*> pickups;
    scene.FindObjectsOfType(pickups);
    return static_cast<int>(pickups.size());
}

// The template has neither a body nor a trigger box, as the tests using it count pickups rather
// than collect them.
engine::Ref<ApplePickupConfig> ApplePickup() {
    auto apple = std::make_shared<ApplePickupConfig>();
    apple->name = "Apple";
    apple->template_.path = "pickups/test-apple.json";
    // The registered template keeps the build function, and a strong reference in there would keep
    // the config alive as long as the template. With a weak one the caller must hold on to the
    // returned config until the pickups are built, or they get a null config.
    std::weak_ptr<ApplePickupConfig> config = apple;
    BattleTemplates::Register(apple->template_, engine::Template{"Apple Pickup", [config](engine::GameObject& root) {
                                                                     root.AddComponent<PickupController>().pickupConfig =
                                                                         config.lock();
                                                                 }});
    return apple;
}

TEST(SpawningScenarioTest, DefeatedNeandersDropTheTablesPickupsOneAfterAnother) {
    BattleFixture battle;
    auto apple = ApplePickup();
    auto table = std::make_shared<MultiDropTableConfig>();
    table->name = "Three Apples";
    table->drops.push_back({3, apple});
    // Set before Play, which makes the level's copy of the table.
    battle.world.game->dropTable = table;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");
    // Checked before the comparison below, which a missing table would pass as well.
    ASSERT_TRUE(battle.Driver().CurrentDropTable());
    EXPECT_NE(battle.Driver().CurrentDropTable(), table) << "the level plays on a copy";

    auto grunt = BattleWorld::Neander("Grunt", 10);
    // A height of 500 is far above the bands, so the drop position shows the clamping: 500 becomes
    // 8.
    UnitController* neander = battle.Driver().SpawnAt(grunt, grunt, {1500.f, 500.f});
    neander->Kill();
    // The table is consulted and logged during the kill itself; only the pickups come later.
    EXPECT_TRUE(battle.Log().Contains("Three Apples from Grunt"));
    EXPECT_EQ(CountPickups(battle.Scene()), 0) << "drops come after a short random wait";
    int framesToFirst = 0;
    // Counts the frames until the first pickup and gives up after 60, so a missing drop fails the
    // test instead of hanging it.
    while (CountPickups(battle.Scene()) == 0 && framesToFirst < 60) {
        battle.Step();
        ++framesToFirst;
    }
    // Seven frames are a little under 0.12 s.
    EXPECT_LE(framesToFirst, 7);
    ASSERT_TRUE(battle.StepUntil([&] { return CountPickups(battle.Scene()) == 3; }, 60));
    std::vector<PickupController*> pickups;
    battle.Scene().FindObjectsOfType(pickups);
    for (PickupController* pickup : pickups) {
        // Where it was dropped: from there it jumps to its landing spot.
        engine::Vector3 p = pickup->DropPosition();
        EXPECT_FLOAT_EQ(p.x, 1500.f);
        EXPECT_FLOAT_EQ(p.y, 8.f) << "clamped into the Low band of the Neander area (-12 .. 8)";
        EXPECT_FLOAT_EQ(p.z, 0.f);
    }
}

// The level's table would give one apple and the rich gate's own table two, so the final count
// tells which one was used. The third gate keeps the level going after the second has fallen.
TEST(SpawningScenarioTest, BuildingsDropOnlyThroughTheirOwnTableAndDinosNever) {
    BattleFixture battle;
    auto apple = ApplePickup();
    auto table = std::make_shared<MultiDropTableConfig>();
    table->name = "Level Table";
    table->drops.push_back({1, apple});
    battle.world.game->dropTable = table;
    auto own = std::make_shared<MultiDropTableConfig>();
    own->name = "Gate Table";
    own->drops.push_back({2, apple});
    auto richGate = BattleWorld::Building("Rich Gate", 100);
    richGate->dropOverride = own;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Poor Gate", 100), 2000),
                                        BattleWorld::Gate(richGate, 2000),
                                        BattleWorld::Gate(BattleWorld::Building("Last Gate", 100), 2000)});
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");

    battle.ActiveGate()->Kill();  // no table of its own: nothing
    auto dino = BattleWorld::Dino("Dino", 1, 10);
    battle.Driver().SpawnAt(dino, dino, {0.f, 40.f})->Kill();
    // Far longer than the short wait before a drop, so a count of zero means that none is on its
    // way.
    battle.Step(60);
    EXPECT_EQ(CountPickups(battle.Scene()), 0);

    battle.ActiveGate()->Kill();  // its own table
    battle.Step(60);
    // Two, not three: the gate's own table replaces the level's instead of adding to it.
    EXPECT_EQ(CountPickups(battle.Scene()), 2);
}

TEST(SpawningScenarioTest, AChoosingTablePicksOneOfItsTablesForTheLevel) {
    BattleFixture battle;
    auto apple = ApplePickup();
    auto choosing = std::make_shared<ChoosingDropTableConfig>();
    choosing->name = "Choosing";
    // The two tables differ only in name, which is all the test needs to tell them apart.
    for (const char* name : {"One", "Two"}) {
        auto table = std::make_shared<MultiDropTableConfig>();
        table->name = name;
        table->drops.push_back({1, apple});
        choosing->dropTables.push_back(table);
    }
    battle.world.game->dropTable = choosing;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
    battle.Play(level);
    ASSERT_TRUE(battle.Driver().CurrentDropTable());
    // The level's copy keeps the name of the table it was made from. If no choice had been made,
    // the name here would be "Choosing". Either pick is accepted, so the result does not hang on
    // the seed.
    std::string chosen = battle.Driver().CurrentDropTable()->name;
    EXPECT_TRUE(chosen == "One" || chosen == "Two") << chosen;
}

} // namespace
} // namespace fern
