// Shots and projectiles in the real "IngameScene": the player's shots fall from the sky launcher
// on code-built units (100 wide, 100 high, standing on their position). The shots name a template
// that is not authored, so they fly as the default projectile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleTemplates.h"
#include "battle/IngameEvents.h"
#include "battle/PhysicsLayers.h"
#include "battle/ShootingController.h"
#include "battle/UnitController.h"
#include "battle/projectiles/ProjectileController.h"
#include "battle/projectiles/ProjectileKinds.h"
#include "battle/projectiles/ProjectileTemplates.h"
#include "config/DinoUnitConfig.h"
#include "config/FasterShotTimerConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/RootConfig.h"
#include "config/ShotConfig.h"
#include "battle_ui/ShotsPanel.h"
#include "engine/core/DateTime.h"
#include "engine/core/Scene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "save/PlayerSaveData.h"
#include "engine/core/Transform.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

class ProjectileScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Far Gate", 1000), 20000)});
        battle.Play(level);
        ASSERT_EQ(battle.Errors(), "");
    }

    UnitController& Spawn(const engine::Ref<UnitConfig>& config, float x) {
        // ASSERT macros cannot be used in a function that returns a value, so a failed spawn is
        // reported with EXPECT.
        UnitController* unit = battle.Driver().SpawnAt(config, config, {x, 0.f});
        EXPECT_NE(unit, nullptr);
        return *unit;
    }
    /// Stands where it is put: default bodies walk since they have the walker state machine.
    UnitController& Neander(float x, int hp = 100) {
        auto config = BattleWorld::Neander("Neander", hp);
        config->movement.runSpeed = 0.f;
        return Spawn(config, x);
    }

    static engine::Ref<ShotConfig> Shot(int damage) {
        auto shot = std::make_shared<ShotConfig>();
        shot->name = "Rock";
        shot->template_.path = "templates/shots/NotAuthored";
        shot->attack.damage = damage;
        shot->attack.projectileSpeed = 3000;
        return shot;
    }

    std::vector<ProjectileController*> Projectiles() {
        std::vector<ProjectileController*> found;
        battle.Scene().FindObjectsOfType(found);
        return found;
    }
    /// Throws a stone (15 damage) from `from` at the dino and steps until it has burst.
    void ThrowStoneAt(UnitController& dino, engine::Vector2 from, engine::TemplateRef stone) {
        ShootingController& gun = *battle.Driver().shotGun;
        gun.transform().SetPosition({from.x, from.y, 0.f});
        gun.projectileTemplate = std::move(stone);
        AttackConfig attack;
        attack.damage = 15;
        attack.projectileSpeed = 1500;
        gun.FireAt(battle.Driver(), dino.Center(), attack);
        battle.StepUntil([&] {
            auto all = Projectiles();
            return !all.empty() && all[0]->hasAlreadySplashed;
        }, 600);
        battle.Step(2);
    }
    /// Steps until every projectile has burst (and a little longer for its impact).
    void StepUntilAllBurst() {
        battle.StepUntil([&] {
            auto all = Projectiles();
            return !all.empty() && std::all_of(all.begin(), all.end(), [](auto* p) { return p->hasAlreadySplashed; });
        }, 600);
        battle.Step(2);
    }

    BattleFixture battle;
};

TEST_F(ProjectileScenarioTest, ASingleShotDamagesTheUnitAtThePointOnly) {
    // Units are 100 wide, so the target covers 1450 to 1550 and its neighbour 1750 to 1850, clear
    // of the shot.
    UnitController& target = Neander(1500.f);
    UnitController& aside = Neander(1800.f);
    IngameEvents::FireShot(Shot(30), target.Center());
    StepUntilAllBurst();
    EXPECT_EQ(target.hitPoints, 70);
    EXPECT_EQ(aside.hitPoints, 100);
    ASSERT_EQ(Projectiles().size(), 1u);
    EXPECT_TRUE(Projectiles()[0]->HasAttack());
    EXPECT_FLOAT_EQ(Projectiles()[0]->floorHeight, 120.f) << "the sky launcher's floor override";
    // The burst projectile lingers for its fade-out and is then gone.
    battle.Step(60);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_EQ(target.hitPoints, 70) << "a projectile damages once";
}

TEST_F(ProjectileScenarioTest, AClusterLeavesFromOffsetStartsTowardsShiftedTargets) {
    ShootingController& gun = *battle.Driver().shotGun;
    gun.transform().SetPosition({0.f, 0.f, 0.f});
    // FireAt is given the attack alone, so the projectile's template is set on the gun itself.
    gun.projectileTemplate.path = "templates/shots/NotAuthored";
    AttackConfig attack;
    attack.isClusterShot = true;
    attack.clusterProjectileCount = 3;
    attack.clusterProjectileOffset = {100.f, 20.f};
    attack.projectileSpeed = 1;  // they stay near their start for the test
    gun.FireAt(battle.Driver(), {500.f, 0.f}, attack);

    // The first count is taken before any step, so the loop also catches a whole cluster released
    // on the first frame.
    std::vector<std::size_t> counts{Projectiles().size()};
    for (int frame = 0; frame < 6; ++frame) {
        battle.Step();
        counts.push_back(Projectiles().size());
    }
    for (std::size_t i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts[i], counts[i - 1] + 1) << "one projectile per frame";
    auto all = Projectiles();
    ASSERT_EQ(all.size(), 3u);
    // With the gun at the origin, each start equals its offset: the third projectile starts at
    // (200, 40) and aims at (700, 0), since targets shift by the x offset alone. The index relies
    // on the scene search returning projectiles in firing order.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(all[i]->startPosition.x, 100.f * i);
        EXPECT_FLOAT_EQ(all[i]->startPosition.y, 20.f * i);
        EXPECT_FLOAT_EQ(all[i]->targetPosition.x, 500.f + 100.f * i);
        EXPECT_FLOAT_EQ(all[i]->targetPosition.y, 0.f);
    }
}

TEST_F(ProjectileScenarioTest, AClusterKeepsItsOwnLookWhenTheLauncherFiresAnotherShotMeanwhile) {
    // Two looks built like the default projectile; only their names tell them apart.
    for (const char* look : {"Pebble", "Boulder"})
        BattleTemplates::Register(engine::TemplateRef{std::string("templates/shots/") + look},
                                  engine::Template{look, ProjectileTemplates::DefaultProjectile().build});
    auto pebbles = Shot(1);
    pebbles->template_.path = "templates/shots/Pebble";
    pebbles->attack.isClusterShot = true;
    pebbles->attack.clusterProjectileCount = 4;
    pebbles->attack.clusterProjectileOffset = {10.f, 0.f};
    auto rock = Shot(1);
    rock->template_.path = "templates/shots/Boulder";
    // Fired in the same frame from the one sky launcher: the pebbles still fly one per frame.
    IngameEvents::FireShot(pebbles, engine::Vector2{1500.f, 100.f});
    IngameEvents::FireShot(rock, engine::Vector2{1500.f, 100.f});
    battle.Step(6);
    std::map<std::string, int> looks;
    for (ProjectileController* p : Projectiles()) ++looks[p->gameObject().name];
    EXPECT_EQ(looks["Pebble"], 4);
    EXPECT_EQ(looks["Boulder"], 1);
    BattleTemplates::ClearRegistered();
}

TEST_F(ProjectileScenarioTest, ClusterSprayScattersEachTargetWithinItsRadius) {
    ShootingController& gun = *battle.Driver().shotGun;
    gun.transform().SetPosition({0.f, 0.f, 0.f});
    gun.projectileTemplate.path = "templates/shots/NotAuthored";
    AttackConfig attack;
    attack.isClusterShot = true;
    attack.clusterProjectileCount = 4;
    // Without a cluster offset, each target's distance from (500, 0) is the spray alone.
    attack.clusterProjectileOffset = {0.f, 0.f};
    attack.clusterRandomSpray = 300;
    attack.projectileSpeed = 1;
    gun.FireAt(battle.Driver(), {500.f, 0.f}, attack);
    battle.Step(8);  // 0.03 s apart
    auto all = Projectiles();
    ASSERT_EQ(all.size(), 4u);
    bool anyScattered = false;
    for (ProjectileController* p : all) {
        engine::Vector2 off = p->targetPosition - engine::Vector2{500.f, 0.f};
        EXPECT_LE(off.Magnitude(), 300.f + 1e-3f);
        // Unscattered shots would pass the radius check with distance 0, so at least one of the
        // four must be off by more than 1.
        anyScattered = anyScattered || off.Magnitude() > 1.f;
    }
    EXPECT_TRUE(anyScattered);
}

TEST_F(ProjectileScenarioTest, AGrenadeBurstsOnTheFloorAndHitsEveryEnemyInItsStrip) {
    UnitController& centre = Neander(1500.f);   // 1450 .. 1550
    UnitController& edge = Neander(1640.f);     // 1590 .. 1690: overlaps the strip's right end
    UnitController& outside = Neander(1800.f);  // 1750 .. 1850
    UnitController& friendly = Spawn(BattleWorld::Dino("Dino", 1, 100), 1520.f);
    auto grenade = Shot(25);
    grenade->attack.isAreaDamage = true;
    grenade->attack.isGrenadeLike = true;
    // The strip runs from 1400 to 1600: it overlaps the edge unit by 10 and misses the outside one
    // by 150. The dino at 1520 stands inside it and must still be spared.
    grenade->attack.areaRadius = 100;
    IngameEvents::FireShot(grenade, centre.Center());
    StepUntilAllBurst();
    ASSERT_EQ(Projectiles().size(), 1u);
    EXPECT_EQ(Projectiles()[0]->PendingTarget(), nullptr) << "a grenade flies through units";
    EXPECT_LE(Projectiles()[0]->transform().position().y, 20.f) << "it bursts on the floor, not on the unit";
    EXPECT_EQ(centre.hitPoints, 75);
    EXPECT_EQ(edge.hitPoints, 75);
    EXPECT_EQ(outside.hitPoints, 100);
    EXPECT_EQ(friendly.hitPoints, 100);
}

TEST_F(ProjectileScenarioTest, ShotEffectsOnImpact) {
    struct Case {
        const char* what;
        bool freezes;
        bool spawnsDinos;
    };
    for (const Case& c : {Case{"freezing shot", true, false}, Case{"nest shot", false, true}}) {
        SCOPED_TRACE(c.what);
        // The first case's target still stands at 1500 during the second case, so the second
        // target is placed at 2500, beyond the 80-unit radius. With 1000 hit points each survives
        // the 10 damage.
        UnitController& target = Neander(1500.f + (c.spawnsDinos ? 1000.f : 0.f), 1000);
        auto shot = Shot(10);
        shot->attack.isAreaDamage = true;
        shot->attack.areaRadius = 80;
        shot->attack.hasFreezeEffect = c.freezes;
        shot->attack.freezeDuration = 5.f;
        if (c.spawnsDinos) {
            shot->attack.isSpawningUnitsOnAttack = true;
            shot->attack.unitSpawnsOnAttack = {BattleWorld::Dino("Hatchling", 1, 50)};
        }
        std::size_t dinosBefore = battle.Driver().dinoUnits.size();
        IngameEvents::FireShot(shot, target.Center());
        ASSERT_TRUE(battle.StepUntil([&] { return target.hitPoints < 1000; }, 120));
        EXPECT_EQ(target.hitPoints, 990);
        // Looked at on the frame of the hit: the unit's own behaviours own the effect afterwards.
        EXPECT_EQ(!target.statusEffects.empty(), c.freezes);
        StepUntilAllBurst();
        EXPECT_EQ(battle.Driver().dinoUnits.size(), dinosBefore + (c.spawnsDinos ? 1u : 0u));
        // Lets the burst projectile fade out; one still lingering would count as burst and could
        // end the next case's wait at once.
        battle.Step(60);
    }
}

TEST_F(ProjectileScenarioTest, StealthedUnitsAreOnlyHitByAntiStealthShots) {
    auto hidden = BattleWorld::Neander("Sneak", 100);
    hidden->movement.hasStealth = true;
    UnitController& sneak = Spawn(hidden, 1500.f);
    IngameEvents::FireShot(Shot(30), sneak.Center());
    StepUntilAllBurst();
    EXPECT_EQ(sneak.hitPoints, 100) << "the shot passes through and bursts on the floor";

    battle.Step(60);
    auto seeing = Shot(30);
    seeing->attack.isAntiStealth = true;
    // The centre is read again because this unit, unlike those from the Neander helper, keeps its
    // configured run speed and may have moved since the first shot.
    IngameEvents::FireShot(seeing, sneak.Center());
    StepUntilAllBurst();
    EXPECT_EQ(sneak.hitPoints, 70);
}

/// A projectile body built in code: a trigger box of 20 x 20 and the kind under test.
template <class Kind>
engine::TemplateRef RegisterProjectile(const char* path, float impactDelay) {
    engine::TemplateRef ref;
    ref.path = path;
    engine::Template recipe;
    recipe.name = path;
    // The recipe runs later, when a projectile is instantiated, so the delay is captured by value.
    recipe.build = [impactDelay](engine::GameObject& root) {
        auto& box = root.AddComponent<engine::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {20.f, 20.f};
        EnsureProjectileBody(root, false);
        root.AddComponent<Kind>().impactTimer.duration = impactDelay;
    };
    BattleTemplates::Register(ref, std::move(recipe));
    return ref;
}

TEST_F(ProjectileScenarioTest, APendingTargetThatDiesIsForgottenAndTheShotBurstsOnTheFloor) {
    UnitController& first = Neander(1500.f);
    ShootingController& gun = *battle.Driver().shotGun;
    // Straight above the unit, so the shot goes on falling to the floor at the same spot once its
    // target is gone.
    gun.transform().SetPosition({1500.f, 700.f, 0.f});
    // The 5 s impact delay holds the hit back after contact, which leaves time to kill the unit
    // while the hit is pending.
    gun.projectileTemplate = RegisterProjectile<ShotProjectileController>("test/SlowImpactShot", 5.f);
    AttackConfig attack;
    attack.damage = 30;
    attack.projectileSpeed = 600;
    gun.FireAt(battle.Driver(), first.Center(), attack);
    ASSERT_TRUE(battle.StepUntil([&] {
        auto all = Projectiles();
        return !all.empty() && all[0]->PendingTarget() == &first;
    }, 120));    first.Kill();
    ASSERT_TRUE(battle.StepUntil([&] { return Projectiles()[0]->hasAlreadySplashed; }, 120));
    EXPECT_EQ(Projectiles()[0]->PendingTarget(), nullptr);
    // The body is 20 high, so with its centre at y 10 its lower edge touches the floor.
    EXPECT_LE(Projectiles()[0]->transform().position().y, 10.f) << "it fell on to the floor";
}

TEST_F(ProjectileScenarioTest, ANeanderArcFliesToItsTargetAndHitsADino) {
    UnitController& dino = Spawn(BattleWorld::Dino("Dino", 1, 100), 1500.f);
    ShootingController& gun = *battle.Driver().shotGun;
    gun.transform().SetPosition({2300.f, 60.f, 0.f});
    // The same gun's shots spare dinos in the grenade test; here the projectile kind makes the
    // shot a Neander one, as the faction check at the end confirms.
    gun.projectileTemplate = RegisterProjectile<NeanderProjectileController>("test/NeanderArc", 0.f);
    AttackConfig attack;
    attack.damage = 15;
    attack.projectileSpeed = 1500;
    gun.FireAt(battle.Driver(), dino.Center(), attack);
    float highest = 0.f;
    battle.StepUntil([&] {
        auto all = Projectiles();
        // There may be no projectile yet on the first steps, and all[0] needs one.
        if (all.empty()) return false;
        // Sampled on each step, since the projectile has come down again by the time it bursts.
        highest = std::max(highest, all[0]->transform().position().y);
        return all[0]->hasAlreadySplashed;
    }, 600);
    battle.Step(2);
    EXPECT_EQ(dino.hitPoints, 85);
    EXPECT_GT(highest, 60.f + 300.f) << "the arc rises towards its curve height";
    ASSERT_FALSE(Projectiles().empty());
    EXPECT_EQ(Projectiles()[0]->shootersFaction, Faction::Neander);
}

// A shot is set apart from its own side's units and from other shots, so the physics never
// pairs it with the crowd it flies out of; once it has burst it touches nobody.
TEST_F(ProjectileScenarioTest, AShotIsSetApartFromItsOwnSideAndTouchesNobodyOnceBurst) {
    UnitController& dino = Spawn(BattleWorld::Dino("Dino", 1, 100), 1500.f);
    UnitController& thrower = Neander(2300.f);
    // The arc leaves over the thrower.
    ThrowStoneAt(dino, {2380.f, 60.f}, RegisterProjectile<NeanderProjectileController>("test/NeanderArcOverACrowd", 0.f));
    EXPECT_EQ(dino.hitPoints, 85);
    EXPECT_EQ(thrower.hitPoints, 100);
    ASSERT_FALSE(Projectiles().empty());
    auto* shotBox = Projectiles()[0]->GetComponent<engine::Collider2D>();
    EXPECT_FALSE(shotBox->enabled());
    EXPECT_EQ(shotBox->layer, PhysicsLayers::NeanderShots);
    EXPECT_EQ(thrower.GetComponent<engine::Collider2D>()->layer, PhysicsLayers::Neanders);
    EXPECT_EQ(dino.GetComponent<engine::Collider2D>()->layer, PhysicsLayers::Dinos);
    using engine::Physics2D;
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(PhysicsLayers::NeanderShots, PhysicsLayers::Neanders));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(PhysicsLayers::NeanderShots, PhysicsLayers::DinoShots));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(PhysicsLayers::NeanderShots, PhysicsLayers::Dinos));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(PhysicsLayers::DinoShots, PhysicsLayers::Neanders));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(PhysicsLayers::Dinos, PhysicsLayers::Neanders));
}

// A stone thrown from inside the thrower touches it in the first physics step, before the
// projectile has started: the side it was thrown for must already be known then.
TEST_F(ProjectileScenarioTest, AStoneThrownFromInsideItsThrowerSparesItsOwnSide) {
    UnitController& dino = Spawn(BattleWorld::Dino("Dino", 1, 100), 1500.f);
    UnitController& thrower = Neander(2300.f);
    // From the thrower's middle.
    ThrowStoneAt(dino, {2300.f, 50.f}, RegisterProjectile<NeanderProjectileController>("test/NeanderArcFromInside", 0.f));
    EXPECT_EQ(thrower.hitPoints, 100);
    EXPECT_EQ(dino.hitPoints, 85);
}

// Builds its own battle because the shots, the multiplier and the running timer have to be in the
// world before Play. The panel then holds a copy of the shot with 4 × 0.25 = 1 s, while the config
// keeps its 4 s, so the reduction cannot build up from battle to battle.
TEST(ShotCooldownScenarioTest, FasterShotsShortenTheCooldownOfWorkingCopiesThatStillFire) {
    BattleFixture battle;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Far Gate", 1000), 20000)});
    auto rock = std::make_shared<ShotConfig>();
    rock->name = "Rock";
    rock->cooldown = 4.f;
    rock->template_.path = "templates/shots/NotAuthored";
    rock->attack.damage = 20;
    rock->attack.projectileSpeed = 3000;
    battle.world.inventory->shots = {rock};
    auto faster = std::make_shared<FasterShotTimerConfig>();
    faster->shotCooldownMultiplier = 0.25f;
    battle.world.root->fasterShotTimer = faster;
    battle.world.save->fasterShotsSaveData.StartTimer(engine::DateTime::FromUnixSeconds(1'800'000'000));
    battle.Play(level);
    ASSERT_EQ(battle.Errors(), "");

    ASSERT_NE(battle.Driver().shotsPanel, nullptr);
    const auto& shots = battle.Driver().shotsPanel->model.shots;
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0]->cooldown, 1.f);
    EXPECT_FLOAT_EQ(rock->cooldown, 4.f) << "the authored shot keeps its cooldown";

    UnitController* target = battle.Driver().SpawnAt(BattleWorld::Neander("Neander", 100),
                                                     BattleWorld::Neander("Neander", 100), {1500.f, 0.f});
    ASSERT_NE(target, nullptr);
    // Fires the panel's copy, not rock, to show that the copy kept its attack: 100 − 20 leaves 80.
    IngameEvents::FireShot(shots[0], target->Center());
    battle.Step(30);
    EXPECT_EQ(target->hitPoints, 80);
}

TEST(DinoProjectileTest, TheThrowTurnsCounterClockwise) {
    // The result has unit length whatever the distance: 750 to the right, turned by 10°, gives
    // about (0.985, 0.174).
    engine::Vector2 right = DinoProjectileController::ThrowDirection({0.f, 0.f}, {750.f, 0.f}, 10.f);
    EXPECT_NEAR(right.x, std::cos(10.f * 3.14159265f / 180.f), 1e-5f);
    EXPECT_GT(right.y, 0.f) << "upwards for a throw to the right";
    // The turn is not mirrored, so the same 10° counter-clockwise points a throw to the left
    // downwards, at about (-0.985, -0.174).
    engine::Vector2 left = DinoProjectileController::ThrowDirection({0.f, 0.f}, {-750.f, 0.f}, 10.f);
    EXPECT_LT(left.y, 0.f);
}

} // namespace
} // namespace fern
