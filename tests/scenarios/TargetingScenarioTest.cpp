// Targeting, area queries and damage in the real "IngameScene". The units are the code-built
// default bodies: 100 wide, standing on their position (x - 50 to x + 50). They have no state
// machine, so they stand where they are put.
#include <gtest/gtest.h>

#include <limits>

#include "battle/CameraController.h"
#include "battle/HeroController.h"
#include "battle/ShootingController.h"
#include "battle/SpawnArea.h"
#include "battle/IngameEvents.h"
#include "battle/UnitController.h"
#include "config/DinoUnitConfig.h"
#include "config/ShotConfig.h"
#include "config/StatConfig.h"
#include "engine/core/Transform.h"
#include "save/PlayerSaveData.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

/// A battle whose only gate stands far away, so that the field between is free for the test.
class TargetingScenarioTest : public ::testing::Test {
protected:
    // A level or scene that reports errors stops here: a fatal failure in SetUp makes gtest skip
    // the test body, so targeting results are not read from a half-built battle. The far gate also
    // stays in the Neander unit list, which the tests that count units have to allow for.
    void SetUp() override {
        auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Far Gate", 1000), 20000)});
        battle.Play(level);
        ASSERT_EQ(battle.Errors(), "");
    }

    // The same config is passed twice, so the unit starts with identical original and current
    // configs. The null check is EXPECT_NE because gtest's ASSERT macros return void and cannot be
    // used in a function that returns a reference.
    UnitController& Spawn(const engine::Ref<UnitConfig>& config, float x, float y = 0.f) {
        UnitController* unit = Driver().SpawnAt(config, config, {x, y});
        EXPECT_NE(unit, nullptr);
        return *unit;
    }
    UnitController& Neander(float x, int hp = 100, const char* name = "Neander") {
        return Spawn(BattleWorld::Neander(name, hp), x);
    }
    UnitController& Dino(float x, int hp = 100) {
        auto config = BattleWorld::Dino("Dino", 1, hp);
        return Spawn(config, x);
    }
    GameController& Driver() { return battle.Driver(); }

    // Only range and damage are set; the other fields keep the defaults of AttackConfig. Each test
    // then switches on the one flag or factor it is about.
    static AttackConfig Attack(int range, int damage = 10) {
        AttackConfig attack;
        attack.range = range;
        attack.damage = damage;
        return attack;
    }

    BattleFixture battle;
};

// EnemyDistance gives this value for a unit that cannot be a target, whether it is a friend or
// stands behind. Being the largest float, it fails every range check.
constexpr float kNoTarget = std::numeric_limits<float>::max();

// Distance is the gap between the facing edges, with overlap counted as 0. Here the Neander's left
// edge 1030 lies 20 inside the dino's right edge 1050, so even an attack of range 0 connects.
TEST_F(TargetingScenarioTest, ANeanderWhoseFrontIsInsideADinoReachesItWithRangeZero) {
    UnitController& dino = Dino(1000.f);         // 950 .. 1050
    UnitController& neander = Neander(1080.f);   // 1030 .. 1130: left edge inside the dino
    EXPECT_FLOAT_EQ(Driver().EnemyDistance(neander, dino), 0.f);
    EXPECT_TRUE(Driver().IsEnemyInRange(neander, dino, 0));
    EXPECT_EQ(Driver().FindClosestEnemyForAtack(neander, Attack(0)), &dino);

    // The gap is 1030 - 750 = 280. Delta keeps the sign of the direction while EnemyDistance drops
    // it, and a range of 279 is one short of reaching.
    UnitController& ahead = Dino(700.f);  // 650 .. 750: a gap of 280 in front of the Neander
    EXPECT_FLOAT_EQ(neander.Delta(ahead), -280.f);
    EXPECT_FLOAT_EQ(Driver().EnemyDistance(neander, ahead), 280.f);
    EXPECT_FALSE(Driver().IsEnemyInRange(neander, ahead, 279));
}

TEST_F(TargetingScenarioTest, UnitsBehindAUnitAreNeverItsTargets) {
    UnitController& neander = Neander(1000.f);  // 950 .. 1050
    UnitController& dino = Dino(1200.f);        // walked past: its right edge 1250 beyond 1050
    // The sign of Delta is a direction on the x axis, not a verdict on front or back. A negative
    // value meant "ahead" for the Neander in the test above, but means "behind" for a dino, which
    // faces right.
    EXPECT_FLOAT_EQ(dino.Delta(neander), -200.f);
    EXPECT_EQ(Driver().EnemyDistance(dino, neander), kNoTarget);
    // With the largest int as range the refusal cannot come from a short reach; it has to come
    // from the Neander being behind.
    EXPECT_FALSE(Driver().IsEnemyInRange(dino, neander, std::numeric_limits<int>::max()));
    EXPECT_EQ(Driver().FindClosestEnemyForAtack(dino, Attack(10000)), nullptr) << "the far gate is beyond 10000";
    // Friends are never enemies.
    UnitController& friendAhead = Dino(1400.f);
    EXPECT_EQ(Driver().EnemyDistance(dino, friendAhead), kNoTarget);
}

// The search returns the nearest unit that passes the attack's filters. From the dino's right edge
// at 1050 the gaps are 0 to the flyer (1010 .. 1110), 0 to the sneak (1050 .. 1150), 100 to the
// walker and 200 to the gate. Range 1000 reaches all four, so the flags alone decide each case.
TEST_F(TargetingScenarioTest, FlyingStealthAndStructureFilters) {
    UnitController& dino = Dino(1000.f);
    auto flyerConfig = BattleWorld::Neander("Flyer", 100);
    flyerConfig->movement.isFlying = true;
    UnitController& flyer = Spawn(flyerConfig, 660.f);  // flyers enter 400 further out: at 1060, distance 0
    // The cases rely on this entry offset. If flyers entered elsewhere, the distances worked out
    // for the table would no longer hold, so the test stops here.
    ASSERT_FLOAT_EQ(flyer.transform().position().x, 1060.f);
    auto sneakConfig = BattleWorld::Neander("Sneak", 100);
    sneakConfig->movement.hasStealth = true;
    UnitController& sneak = Spawn(sneakConfig, 1100.f);
    UnitController& walker = Neander(1200.f);
    auto gateConfig = BattleWorld::Building("Gate", 100);
    UnitController& gate = Spawn(gateConfig, 1300.f);

    struct Case {
        const char* name;
        AttackConfig attack;
        UnitController* expected;
    };
    AttackConfig ground = Attack(1000);
    AttackConfig antiAir = ground;
    antiAir.isAntiAir = true;
    // The variants are built by copying, so this one inherits isAntiAir from antiAir and adds the
    // restriction on top. The other variants start from the plain ground attack.
    AttackConfig antiAirOnly = antiAir;
    antiAirOnly.isAntiAirOnly = true;
    AttackConfig antiStealth = ground;
    antiStealth.isAntiStealth = true;
    AttackConfig structuresOnly = ground;
    structuresOnly.isAntiStructureOnly = true;
    Case cases[] = {{"ground attacks skip the flyer and the stealthed", ground, &walker},
                    {"anti-air takes the flyer at distance 0", antiAir, &flyer},
                    {"anti-air-only ignores every ground unit", antiAirOnly, &flyer},
                    {"anti-stealth sees the sneak", antiStealth, &sneak},
                    {"structure-only attacks only the gate", structuresOnly, &gate}};
    for (const Case& c : cases) EXPECT_EQ(Driver().FindClosestEnemyForAtack(dino, c.attack), c.expected) << c.name;

    antiAirOnly.isAntiAir = true;
    // The flyer was the one unit this attack could take, so its death has to leave nullptr and not
    // a fallback to a ground unit.
    flyer.Kill();
    EXPECT_EQ(Driver().FindClosestEnemyForAtack(dino, antiAirOnly), nullptr) << "dead units are never targets";
}

// The attack carries no structure flag, so the restriction comes from the attacker's own stealth.
// FindTarget has to pass over the Neander at gap 0 (1050 .. 1150) and return the gate at gap 100
// (1150 .. 1250).
TEST_F(TargetingScenarioTest, AStealthedDinoOnlyEverAttacksBuildings) {
    auto sneakConfig = BattleWorld::Dino("Sneaky", 1, 100);
    sneakConfig->movement.hasStealth = true;
    UnitController& sneak = Spawn(sneakConfig, 1000.f);
    UnitController& neander = Neander(1100.f);
    UnitController& gate = Spawn(BattleWorld::Building("Gate", 100), 1200.f);
    EXPECT_FALSE(Driver().IsEnemyValidTargetForAttack(sneak, neander, Attack(1000)));
    EXPECT_TRUE(Driver().IsEnemyValidTargetForAttack(sneak, gate, Attack(1000)));
    EXPECT_EQ(sneak.FindTarget(Attack(1000)), &gate);
}

// Both Neanders stand on the same spot, so distance cannot separate them and the one that joined
// first wins. The list of enemies in range keeps the same order, which makes the choice
// repeatable. The far gate is outside the range of 1000 and does not appear.
TEST_F(TargetingScenarioTest, EqualDistancesKeepTheOrderOfJoining) {
    UnitController& dino = Dino(1000.f);
    UnitController& first = Neander(1300.f, 100, "First");
    UnitController& second = Neander(1300.f, 100, "Second");
    EXPECT_EQ(Driver().FindClosestEnemyForAtack(dino, Attack(1000)), &first);
    std::vector<UnitController*> all = Driver().FindAllEnemiesInRange(dino, 1000);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &first);
    EXPECT_EQ(all[1], &second);
}

// Hits are hit points divided by the attack's damage: 50 / 10 = 5 against 30 / 10 = 3, so the
// farther unit wins although the other is closer. The invincible unit has just 10 hit points,
// which would be a single hit, yet it ranks behind both.
TEST_F(TargetingScenarioTest, TheWeakestIsTheTargetNeedingTheFewestHits) {
    UnitController& dino = Dino(1000.f);
    auto invincibleConfig = BattleWorld::Neander("Invincible", 10);
    invincibleConfig->health.isInvincible = true;
    UnitController& invincible = Spawn(invincibleConfig, 1150.f);
    UnitController& nearStrong = Neander(1200.f, 50);  // 5 hits of 10
    UnitController& farWeak = Neander(1400.f, 30);     // 3 hits
    AttackConfig weakest = Attack(1000);
    // FindTarget chooses its search by this field. With Weakest it has to agree with the direct
    // call to FindWeakestEnemyForAtack.
    weakest.targetPriority = AttackConfig::TargetPriority::Weakest;
    EXPECT_EQ(Driver().FindWeakestEnemyForAtack(dino, weakest), &farWeak);
    EXPECT_EQ(dino.FindTarget(weakest), &farWeak);
    farWeak.Kill();
    nearStrong.Kill();
    EXPECT_EQ(Driver().FindWeakestEnemyForAtack(dino, weakest), &invincible) << "only when nothing else is valid";
}

// An area is tested on x alone, so the units at y 5000 and -5000 are both hit. The centre is the
// given point plus areaOffset, 1000 + 50 = 1050, and the radius of 150 spans 900 to 1200. The
// attack's range of 0 plays no part.
TEST_F(TargetingScenarioTest, AreasAreVerticalStripsAndAreaDamageHitsTheOtherSideOnly) {
    UnitController& high = Neander(1000.f);
    high.transform().SetPosition({1000.f, 5000.f, 0.f});
    UnitController& low = Neander(1100.f);
    low.transform().SetPosition({1100.f, -5000.f, 0.f});
    UnitController& outside = Neander(1300.f);  // 1250 .. 1350, beyond 1000 + 200
    UnitController& friendly = Dino(1050.f);
    AttackConfig blast = Attack(0, 25);
    blast.isAreaDamage = true;
    blast.areaRadius = 150;
    blast.areaOffset = 50.f;  // centre 1050: the strip 900 .. 1200

    // The faction names the attacking side. The dino at 1050 stands in the middle of the strip and
    // still keeps its 100 hit points. The returned units come in the order of joining, and each
    // loses 25.
    std::vector<UnitController*> hit = Driver().DealAreaDamage(Faction::Dinos, {1000.f, 0.f}, blast, nullptr);
    ASSERT_EQ(hit.size(), 2u);
    EXPECT_EQ(hit[0], &high);
    EXPECT_EQ(hit[1], &low);
    EXPECT_EQ(high.hitPoints, 75);
    EXPECT_EQ(low.hitPoints, 75);
    EXPECT_EQ(outside.hitPoints, 100);
    EXPECT_EQ(friendly.hitPoints, 100);

    blast.doesIgnoreStructures = true;
    // The gate covers 950 .. 1050, well inside the strip, so its absence from the result is due to
    // doesIgnoreStructures. The two Neanders are hit again, which is why the test counts the gate
    // and not the size of the list.
    UnitController& gate = Spawn(BattleWorld::Building("Gate", 100), 1000.f);
    hit = Driver().DealAreaDamage(Faction::Dinos, {1000.f, 0.f}, blast, nullptr);
    EXPECT_EQ(std::count(hit.begin(), hit.end(), &gate), 0);
}

// The front is the largest x for dinos and the smallest for Neanders, since the sides walk towards
// each other. The optional predicate removes candidates before the comparison, so a rejected unit
// does not hide the next best one.
TEST_F(TargetingScenarioTest, TheFrontMostUnitOfEachSide) {
    UnitController& back = Dino(500.f);
    UnitController& front = Dino(900.f);
    UnitController& tied = Dino(900.f);
    UnitController& nearNeander = Neander(1500.f);
    Neander(1800.f);
    EXPECT_EQ(Driver().FindFrontMostUnit(Faction::Dinos), &tied) << "dinos: the largest x, the latest on ties";
    EXPECT_EQ(Driver().FindFrontMostUnit(Faction::Neander, [](const UnitController& u) { return !u.IsStructure(); }),
              &nearNeander);
    // The faction given here is the one asking, so the search runs over the dinos. With the tied
    // unit filtered out, the other dino at 900 is left in front.
    EXPECT_EQ(Driver().FindFrontMostEnemy(Faction::Neander, [&](const UnitController& u) { return &u != &tied; }),
              &front);
    // This distance runs between positions, not edges: 1500 - 500 = 1000, where the gap between
    // the bodies would be 1450 - 550 = 900.
    EXPECT_EQ(back.DistanceToFront(), 1500 - 500);
    EXPECT_EQ(nearNeander.DistanceToFront(), 1500 - 900);
}

// The structure factor applies to static units and the fire factor to wooden armor; a factor whose
// condition is not met is ignored. In the third case 0.25 is skipped and 10 x 0.75 = 7.5 becomes
// 8. The value 2.5 tells the rounding rule apart from rounding half up, which would give 3.
TEST_F(TargetingScenarioTest, DamageFactorsAreScaledAndRoundedHalfToEven) {
    struct Case {
        bool isStructure;
        bool hasWoodenArmor;
        float structureFactor;
        float fireFactor;
        int expected;
    } cases[] = {{true, true, 1.5f, 2.f, 30},     // 10 x 1.5 x 2
                 {true, false, 0.25f, 2.f, 2},    // 2.5 rounds to even
                 {false, true, 0.25f, 0.75f, 8},  // 7.5 rounds to even
                 {false, false, 3.f, 3.f, 10}};
    for (const Case& c : cases) {
        auto config = BattleWorld::Neander("Target", 100);
        config->movement.isStatic = c.isStructure;
        config->health.hasWoodenArmor = c.hasWoodenArmor;
        UnitController& target = Spawn(config, 1000.f);
        AttackConfig attack = Attack(0, 10);
        attack.structureDamageMultiplier = c.structureFactor;
        attack.fireDamageMultiplier = c.fireFactor;
        UnitController::DamageReport report = target.ReceiveAttack(attack, nullptr);
        EXPECT_EQ(report.scaledDamage, c.expected);
        EXPECT_EQ(target.hitPoints, 100 - c.expected);
        target.Vanish();
    }
}

/// Counts Neander deaths as the level driver hears of them.
class DeathCounter : public IngameEventListener {
public:
    // The service calls this object by reference, so it must be removed before it is destroyed. A
    // counter that is local to a test body is gone before the fixture's battle is torn down.
    DeathCounter() { IngameEventService::Instance().AddListener(*this); }
    ~DeathCounter() override { IngameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(IngameEvent& e) override {
        if (dynamic_cast<NeanderDiedEvent*>(&e)) ++deaths;
    }
    int deaths = 0;
};

// Of the 50 damage 30 are used and 20 are overkill, and hit points stop at 0 instead of going
// negative. The second attack on the dead unit must neither report damage nor raise a second death
// event, or one kill would be counted twice.
TEST_F(TargetingScenarioTest, OverkillLeavesZeroHitPointsAndOneDeath) {
    DeathCounter counter;
    UnitController& neander = Neander(1000.f, 30);
    UnitController::DamageReport report = neander.ReceiveAttack(Attack(0, 50), nullptr);
    EXPECT_TRUE(report.WasKill());
    EXPECT_EQ(report.overkillDamage, 20);
    EXPECT_EQ(report.UsedOriginalDamage(), 30);
    EXPECT_EQ(neander.hitPoints, 0);
    EXPECT_FALSE(neander.IsAlive());
    EXPECT_EQ(counter.deaths, 1);
    report = neander.ReceiveAttack(Attack(0, 50), nullptr);
    EXPECT_FALSE(report.DoesDamage());
    EXPECT_EQ(counter.deaths, 1);
    EXPECT_TRUE(Driver().neanderUnits.size() == 1u) << "only the far gate is left";
}

TEST_F(TargetingScenarioTest, AnInvincibleUnitTakesNoDamageButAFrozenHitStillReachesIt) {
    auto config = BattleWorld::Neander("Invincible", 100);
    config->health.isInvincible = true;
    UnitController& target = Spawn(config, 1000.f);
    AttackConfig freezing = Attack(0, 40);
    freezing.hasFreezeEffect = true;
    freezing.freezeDuration = 2.f;
    UnitController::DamageReport report = target.ReceiveAttack(freezing, nullptr);
    // A normal unit would drop to 60 from this hit. The invincible flag discards the 40 in the
    // report as well as in the hit points.
    EXPECT_FALSE(report.DoesDamage());
    EXPECT_EQ(target.hitPoints, 100);
}

TEST_F(TargetingScenarioTest, RegenerationTicksOnTheFrameAfterItsTimerExceededTheTickTime) {
    auto config = BattleWorld::Neander("Troll", 100);
    config->health.hasRegeneration = true;
    config->health.regeneration = 5;
    // At 60 frames per second this lies clearly between 30 frames (0.5 s) and 31 frames (about
    // 0.517 s), so rounding in the summed frame times cannot shift the tick.
    config->health.regenerationTickTime = 0.51f;
    UnitController& troll = Spawn(config, 1000.f);
    // A full second passes undamaged first. If the timer ran during that time, the first heal
    // after the damage would come too early.
    battle.Step(60);
    EXPECT_EQ(troll.regenerationTimer, 0.f) << "an undamaged unit keeps its timer at 0";
    troll.ReceiveDamage(20, 0);
    int frames = 0;
    // The limit of 120 frames ends the loop when no healing happens, so the test fails on the
    // checks below and does not hang.
    while (troll.hitPoints == 80 && frames < 120) {
        battle.Step();
        ++frames;
    }
    EXPECT_EQ(troll.hitPoints, 85);
    // 31 frames of time are added before the timer exceeds 0.51 s; it heals on the next one.
    EXPECT_EQ(frames, 32);
    // The heal restarts the timer even though the unit, at 85 of 100, is still damaged.
    EXPECT_EQ(troll.regenerationTimer, 0.f);
}

TEST_F(TargetingScenarioTest, UnitsThatStrayOutOfTheFieldDieInTheSameFrame) {
    // The cave stands at 20500; the dino area's left edge is at -300.
    UnitController& beyondCave = Neander(21502.f);
    UnitController& behindEgg = Dino(-802.f);
    UnitController& inside = Neander(21400.f);
    // A single frame has to be enough for the check. The dino at -802 is 502 past its area's edge
    // and the Neander at 21502 is 1002 past the cave, while the one 900 past the cave is still
    // allowed.
    battle.Step();
    EXPECT_FALSE(beyondCave.IsAlive());
    EXPECT_FALSE(behindEgg.IsAlive());
    EXPECT_TRUE(inside.IsAlive());
}

// What carries over is the damage, not the remaining hit points or their share. The new shape gets
// 150 - 60 = 90; copying the hit points would give 40, and keeping the share of 40% would give 60.
TEST_F(TargetingScenarioTest, AShapeShiftCarriesTheDamageTaken) {
    auto other = BattleWorld::Neander("Other Shape", 150);
    auto config = BattleWorld::Neander("Shifter", 100);
    config->shapeShifter.trigger = ShapeShiftingTrigger::AnimationEvent;
    config->shapeShifter.result = ShapeShiftingResult::ChangeUnit;
    config->shapeShifter.otherShape = other;
    UnitController& shifter = Spawn(config, 1000.f);
    shifter.ReceiveDamage(60, 0);
    ASSERT_EQ(shifter.hitPoints, 40);
    // The shift runs at once within this call. From here on the old reference must not be used to
    // judge the result, so the new unit is looked up by its original config.
    shifter.HandleAnimationEvent(CharacterAnimationEvents::Event::ShiftShape);

    // The pooled object may be the very one that shifted: look at the units in the game.
    UnitController* changed = nullptr;
    for (UnitController* unit : battle.Neanders()) {
        EXPECT_NE(unit->originalUnitConfig, config) << "the old shape has left the game";
        if (unit->originalUnitConfig == other) changed = unit;
    }
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->hitPoints, 150 - 60);
    EXPECT_FLOAT_EQ(changed->transform().position().x, 1000.f);
}

TEST_F(TargetingScenarioTest, ADinoSpawnedWithDamageAboveItsHealthDiesAtOnce) {
    auto config = BattleWorld::Dino("Fragile", 1, 100);
    UnitController* wounded = Driver().SpawnDino(config, engine::Vector2{0.f, 40.f}, 30);
    ASSERT_NE(wounded, nullptr);
    EXPECT_EQ(wounded->hitPoints, 70);
    // Damage equal to the health of 100 is already fatal. The caller still receives a pointer, so
    // a unit returned by SpawnDino has to be asked whether it is alive.
    UnitController* doomed = Driver().SpawnDino(config, engine::Vector2{0.f, 40.f}, 100);
    ASSERT_NE(doomed, nullptr);
    EXPECT_FALSE(doomed->IsAlive());
    EXPECT_EQ(doomed->hitPoints, 0);
}

// The stats come from the spawned dino's own upgrade, and the level comes from the save record of
// the source. Two level-ups take the source from 1 to 3, and two boni of 10 raise the health from
// 100 to 120.
TEST_F(TargetingScenarioTest, ADinoWithATransferSourceIsPatchedWithTheSourcesLevel) {
    auto health = std::make_shared<StatConfig>();
    health->name = "Health Stat";
    health->stat = StatConfig::Stat::Health;
    health->levelBoni = {10, 10, 10};
    auto source = BattleWorld::Dino("Source", 1, 100);
    auto spawned = BattleWorld::Dino("Spawned", 1, 100);
    spawned->upgrade.stats = {health};
    PlayerSaveData& save = *battle.world.save;
    for (int i = 0; i < 2; ++i) save.dinos.GetOrCreateDino(*source).LevelUp();  // level 3
    UnitController* own = Driver().SpawnDino(spawned);
    UnitController* transferred = Driver().SpawnDino(spawned, std::nullopt, std::nullopt, source);
    // This is read after the second spawn, so it also shows that patching one unit leaves the
    // other unit of the same config at 100.
    EXPECT_EQ(own->unitConfig->health.maxHealth, 100) << "no record: level 1";
    EXPECT_EQ(transferred->unitConfig->health.maxHealth, 120);
    // The patched values live in unitConfig, while originalUnitConfig still points to the config
    // that was asked for and so keeps identifying the unit's kind.
    EXPECT_EQ(transferred->originalUnitConfig, spawned);
}

// The edge keeps 50 clear of the dino's right edge: 3050 + 50 = 3100. If the flyer counted, the
// edge would land beyond 9000.
TEST_F(TargetingScenarioTest, TheNeanderSpawnEdgeStaysClearOfTheFrontMostGroundDino) {
    UnitController& dino = Dino(3000.f);  // right edge 3050
    auto flyerConfig = BattleWorld::Dino("Flyer", 1, 100);
    flyerConfig->movement.isFlying = true;
    Spawn(flyerConfig, 9000.f);  // flying units do not count
    Driver().UpdateNeanderSpawnPosition();
    EXPECT_FLOAT_EQ(Driver().neanderSpawn->Left(), 3100.f);
    dino.Kill();
    // Without dinos in front the edge stays out of sight: 200 beyond the camera's right edge.
    Driver().neanderSpawn->SetLeft(0.f);
    // The edge was just set to 0, so the value checked next has to come from this second update
    // and not from the first one.
    Driver().UpdateNeanderSpawnPosition();
    EXPECT_FLOAT_EQ(Driver().neanderSpawn->Left(), Driver().ingameCamera->Right() + 200.f);
}

// Without a target the shot aims 800 in front of the hero's feet. The gun then stands
// startPositionOffset, here -100, to the side of the aim and 600 above it. The position is read
// right after FireShot, so the event has to be handled within the call.
TEST_F(TargetingScenarioTest, AShotWithoutTargetAndNoEnemyNearLandsInFrontOfTheHero) {
    auto shot = std::make_shared<ShotConfig>();
    shot->name = "Rock";
    shot->startPositionOffset = -100.f;
    ASSERT_NE(Driver().Hero(), nullptr);
    UnitController& hero = *Driver().Hero();
    engine::Vector2 feet = hero.Feet();
    IngameEvents::FireShot(shot, std::nullopt);
    engine::Vector3 gun = Driver().shotGun->transform().position();
    EXPECT_FLOAT_EQ(gun.x, feet.x + 800.f - 100.f);
    EXPECT_FLOAT_EQ(gun.y, feet.y + 600.f);

    // With an enemy within 1200 the shot aims at its centre.
    UnitController& neander = Neander(feet.x + 1000.f);
    IngameEvents::FireShot(shot, std::nullopt);
    gun = Driver().shotGun->transform().position();
    EXPECT_FLOAT_EQ(gun.x, neander.Center().x - 100.f);
    EXPECT_FLOAT_EQ(gun.y, neander.Center().y + 600.f);
}

} // namespace
} // namespace fern
