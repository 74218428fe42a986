// The hero in the real "IngameScene", on its real state machine (the code-built hero body
// plays "hero/hero.json"). The only gate stands far away unless a test needs one close, so the
// field in front of the hero is free. Units are the code-built default bodies, 100 wide,
// standing on their position; the hero starts at x = -100 (its right edge at -50).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/events/IngameEventService.h"
#include "battle/AppleTreeController.h"
#include "battle/HeroController.h"
#include "battle/IngameEvents.h"
#include "battle/effects/SpeedEffects.h"
#include "battle/effects/TintEffects.h"
#include "battle_ui/TouchPanel.h"
#include "config/DinoUnitConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/SpellConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

/// Counts the hero's announcements on the ingame bus.
class HeroEventRecorder : public IngameEventListener {
public:
    HeroEventRecorder() { IngameEventService::Instance().AddListener(*this); }
    ~HeroEventRecorder() override { IngameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(IngameEvent& ingameEvent) override {
        if (dynamic_cast<HeroDiedEvent*>(&ingameEvent)) ++died;
        if (dynamic_cast<HeroRespawnedEvent*>(&ingameEvent)) ++respawned;
        if (dynamic_cast<DamageVignetteEvent*>(&ingameEvent)) ++vignettes;
    }
    int died = 0;
    int respawned = 0;
    int vignettes = 0;
};

engine::Ref<HeroAttackSpellConfig> HeroAttack(const char* name, int range, float multiplier, bool isArea) {
    auto spell = std::make_shared<HeroAttackSpellConfig>();
    spell->name = name;
    spell->baseDamageMultiplier = multiplier;
    spell->attack.range = range;
    spell->attack.isAreaDamage = isArea;
    spell->attack.areaRadius = isArea ? 60 : 0;
    return spell;
}

class HeroScenarioTest : public ::testing::Test {
protected:
    /// Plays a level whose only gate stands `gateDistance` from the start.
    void Play(int gateDistance = 20000) {
        battle.world.hero->respawnCoolDown = 2;
        battle.world.hero->secondWindCooldown = 10.f;
        battle.world.hero->secondWindInvincibilityDuration = 1.f;
        auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100000), gateDistance)});
        battle.Play(level);
        ASSERT_EQ(battle.Errors(), "");
        hero = battle.Driver().Hero();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(hero->animation, nullptr) << "the hero plays its state machine";
    }

    /// A Neander that stands still and never strikes back.
    UnitController& Dummy(float x, int hp = 1000) {
        auto config = BattleWorld::Neander("Dummy", hp);
        config->movement.runSpeed = 0.f;
        config->attack.isPacifist = true;
        UnitController* unit = battle.Driver().SpawnAt(config, config, {x, 0.f});
        EXPECT_NE(unit, nullptr);
        return *unit;
    }

    float HeroX() const { return hero->transform().position().x; }
    bool InState(const char* state) const { return hero->animation->GetCurrentStateInfo(0).IsName(state); }

    BattleFixture battle;
    HeroEventRecorder events;
    HeroController* hero = nullptr;
};

TEST_F(HeroScenarioTest, SteeringRunsTheHeroWhereTheTouchOrTheAxisPoints) {
    Play();
    // A panel of our own, switched off so that only the test writes its touch.
    engine::GameObject& panelObject = battle.Scene().CreateGameObject("Test Touch Panel");
    auto& panel = panelObject.AddComponent<TouchPanel>();
    panelObject.SetActive(false);
    hero->touchPanel = &panel;

    struct Case {
        const char* what;
        bool hasTouch;
        float touchOffset;  // from the hero's x
        float axis;
        int direction;  // of the hero's move: -1, 0, +1
    };
    const Case cases[] = {
        {"touch 40 ahead is inside the dead zone", true, 40.f, 0.f, 0},
        {"touch 40 behind is inside the dead zone", true, -40.f, 0.f, 0},
        {"touch 60 ahead", true, 60.f, 0.f, +1},
        {"touch 60 behind", true, -60.f, 0.f, -1},
        {"a touch wins over the axis", true, 40.f, 1.f, 0},
        {"axis forward", false, 0.f, 1.f, +1},
        {"axis backwards", false, 0.f, -1.f, -1},
        {"no touch, no axis", false, 0.f, 0.f, 0},
    };
    for (const Case& c : cases) {
        // Settle: stand still at the start.
        panel.hasTouch = false;
        hero->SetSteering(0.f);
        battle.Step(30);
        hero->transform().SetPosition({-100.f, 0.f, 0.f});
        const float start = HeroX();
        panel.hasTouch = c.hasTouch;
        panel.touchWorldPosition = {start + c.touchOffset, 0.f};
        hero->SetSteering(c.axis);
        battle.Step(10);
        const float moved = HeroX() - start;
        if (c.direction == 0)
            EXPECT_FLOAT_EQ(moved, 0.f) << c.what;
        else
            EXPECT_GT(moved * static_cast<float>(c.direction), 5.f) << c.what;
        if (c.direction != 0) {
            EXPECT_EQ(hero->Faces() == UnitController::Direction::Left, c.direction < 0) << c.what;
        }
    }

    // Running speeds up from a tenth of the run speed and reaches it: 300 per second.
    panel.hasTouch = false;
    hero->SetSteering(1.f);
    battle.Step(30);
    float before = HeroX();
    battle.Step(60);
    EXPECT_NEAR(HeroX() - before, 300.f, 1.f);
    // Letting go brakes within the transition and then stands.
    hero->SetSteering(0.f);
    battle.Step(20);
    before = HeroX();
    battle.Step(10);
    EXPECT_FLOAT_EQ(HeroX(), before);
}

TEST_F(HeroScenarioTest, RunningIntoAGateStopsAtItsEdgeAndBackwardsIsFree) {
    Play(400);  // the gate's body spans 350 .. 450
    UnitController* gate = battle.ActiveGate();
    ASSERT_NE(gate, nullptr);
    hero->SetSteering(1.f);
    battle.Step(180);
    EXPECT_FLOAT_EQ(hero->Right().x, gate->Left().x) << "stopped exactly at the gate's edge";
    battle.Step(30);
    EXPECT_FLOAT_EQ(hero->Right().x, gate->Left().x) << "and stays there";

    hero->SetSteering(-1.f);
    battle.Step(30);
    EXPECT_LT(hero->Right().x, gate->Left().x - 50.f) << "running backwards is never blocked";

    // Running away is held at the edge of the playable strip, where other units would die.
    battle.Step(600);
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_EQ(hero->hitPoints, 500);
    EXPECT_FALSE(battle.Driver().HasLeftGameArea(*hero));
    EXPECT_LT(HeroX(), -600.f) << "it did run a long way";

    // A dash is cut at the gate too.
    hero->SetSteering(0.f);
    hero->transform().SetPosition({gate->Left().x - 150.f, 0.f, 0.f});
    hero->dashSpecialAttack = HeroAttack(HeroController::kDashSpellName, 200, 1.f, true);
    hero->Dash();
    EXPECT_FLOAT_EQ(hero->Right().x, gate->Left().x);
}

TEST_F(HeroScenarioTest, TheHeroFightsTheNearestEnemyInMeleeAndAtRange) {
    battle.world.hero->heroRangedAttack.isRanged = true;
    battle.world.hero->heroRangedAttack.range = 800;
    battle.world.hero->heroRangedAttack.damage = 15;
    battle.world.hero->heroRangedAttack.projectileSpeed = 1500;
    battle.world.hero->heroRangedAttack.attackCooldown = 0.5f;
    battle.world.hero->attack.attackCooldown = 0.5f;
    Play();

    UnitController& far = Dummy(500.f);
    UnitController& nearer = Dummy(10.f);  // a gap of 10
    UnitController& behind = Dummy(35.f);  // a gap of 35, also in reach
    ASSERT_TRUE(battle.StepUntil([&] { return nearer.hitPoints < 1000; }, 120));
    battle.Step(60);
    EXPECT_EQ((1000 - nearer.hitPoints) % 20, 0) << "whole melee hits of 20";
    EXPECT_LE(nearer.hitPoints, 960) << "swings again after its cooldown";
    EXPECT_EQ(behind.hitPoints, 1000) << "only the nearest enemy is fought";
    EXPECT_EQ(far.hitPoints, 1000) << "with a melee target the sling rests";
    EXPECT_FLOAT_EQ(HeroX(), -100.f) << "attacking does not move the hero";

    nearer.Vanish();
    behind.Vanish();
    ASSERT_TRUE(battle.StepUntil([&] { return far.hitPoints < 1000; }, 120)) << "out of melee reach, the sling hits it";
    EXPECT_EQ((1000 - far.hitPoints) % 15, 0) << "whole sling hits of 15";
}

TEST_F(HeroScenarioTest, PowerHitAndDashDealScaledDamageAndMakeTheHeroImmune) {
    Play();
    // Beyond the hero's melee reach of 50, inside the power hit's 80: only the power hit lands.
    UnitController& target = Dummy(65.f);  // a gap of 65
    auto powerHit = HeroAttack(HeroController::kPowerHitSpellName, 80, 4.f, false);
    IngameEvents::CastSpell(powerHit);
    battle.Step(2);
    EXPECT_TRUE(InState("Power Hit"));
    EXPECT_TRUE(hero->IsImmuneToDamage());
    AttackConfig blow;
    blow.damage = 50;
    UnitController::DamageReport report = hero->ReceiveAttack(blow, &target);
    EXPECT_FALSE(report.DoesDamage());
    EXPECT_EQ(hero->hitPoints, 500);
    ASSERT_TRUE(battle.StepUntil([&] { return InState("Idle"); }, 120));
    EXPECT_EQ(target.hitPoints, 1000 - 80) << "4 x the hero's 20";
    EXPECT_FALSE(hero->IsImmuneToDamage());
    EXPECT_EQ(hero->ReceiveAttack(blow, &target).scaledDamage, 50) << "vulnerable again";

    // The dash: area damage 2 x 20 around the hero's front + 100, then a leap of 2 x 100.
    target.hitPoints = 1000;
    hero->hitPoints = 500;
    const float start = HeroX();
    IngameEvents::CastSpell(HeroAttack(HeroController::kDashSpellName, 100, 2.f, true));
    battle.Step(2);
    EXPECT_TRUE(InState("Dash"));
    EXPECT_TRUE(hero->IsImmuneToDamage());
    EXPECT_FLOAT_EQ(HeroX(), start + 200.f);
    EXPECT_EQ(target.hitPoints, 1000 - 40);
    ASSERT_TRUE(battle.StepUntil([&] { return !hero->IsInSpecialAttackAnimation(); }, 120));
    EXPECT_EQ(battle.Errors(), "");

    // Any other hero attack spell is used up without effect.
    target.transform().SetPosition({5000.f, 0.f, 0.f});
    const int hp = target.hitPoints;
    const float at = HeroX();
    IngameEvents::CastSpell(HeroAttack("Somersault Hero Attack Spell", 100, 10.f, true));
    battle.Step(60);
    EXPECT_EQ(target.hitPoints, hp);
    EXPECT_FALSE(InState("Dash"));
    EXPECT_FALSE(InState("Power Hit"));
    EXPECT_FLOAT_EQ(HeroX(), at);

    // Without a dash spell there is nothing to dash with.
    hero->dashSpecialAttack = nullptr;
    hero->Dash();
    EXPECT_EQ(battle.Errors(), "No dash attack config set\n");
    EXPECT_FLOAT_EQ(HeroX(), at);
}

TEST_F(HeroScenarioTest, SecondWindKeepsTheHeroAliveForItsDurationOncePerCooldown) {
    Play();
    hero->ReceiveDamage(10000, 0);
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_EQ(hero->hitPoints, 1) << "the killing blow leaves 1";
    EXPECT_GE(events.vignettes, 1) << "low health flashes the vignette";
    battle.Step(30);  // 0.5 s into the 1 s of invincibility
    hero->ReceiveDamage(10000, 0);
    EXPECT_EQ(hero->hitPoints, 1);
    hero->HealDamage(499);
    battle.Step(270);  // 5 s after the first blow: cooldown still runs, invincibility is over
    hero->ReceiveDamage(400, 0);
    EXPECT_EQ(hero->hitPoints, 100) << "a blow that does not kill is not touched";
    hero->ReceiveDamage(10000, 0);
    EXPECT_FALSE(hero->IsAlive()) << "no second wind within its cooldown";
    EXPECT_EQ(events.died, 1);
}

TEST_F(HeroScenarioTest, AShieldedHeroTakesNothingAndStaggersItsMeleeAttacker) {
    Play();
    auto shield = std::make_shared<ShieldSpellConfig>();
    shield->name = "Shield Spell";
    shield->duration = 2.f;
    IngameEvents::CastSpell(shield);
    ASSERT_TRUE(hero->HasShield());

    UnitController& neander = Dummy(200.f);
    AttackConfig club;
    club.damage = 30;
    EXPECT_FALSE(hero->ReceiveAttack(club, &neander).DoesDamage());
    EXPECT_EQ(hero->hitPoints, 500);
    bool isStaggered = false;
    for (const auto& effect : neander.statusEffects) isStaggered |= dynamic_cast<StaggerEffect*>(effect.get()) != nullptr;
    EXPECT_TRUE(isStaggered) << "the melee attacker is staggered";

    // A projectile has no attacker: nothing happens at all.
    hero->statusEffects.clear();
    EXPECT_FALSE(hero->ReceiveAttack(club, nullptr).DoesDamage());
    EXPECT_EQ(hero->hitPoints, 500);
    EXPECT_TRUE(hero->statusEffects.empty());

    battle.Step(150);
    EXPECT_FALSE(hero->HasShield());
    EXPECT_EQ(hero->ReceiveAttack(club, &neander).scaledDamage, 30);
}

TEST_F(HeroScenarioTest, AFallenHeroSleepsAtTheRespawnPointAndWakesWithFullHealth) {
    Play();
    GameController& driver = battle.Driver();
    ASSERT_TRUE(hero->respawnPosition.has_value());
    const float respawnX = hero->respawnPosition->x;
    hero->SetSteering(1.f);
    battle.Step(30);
    hero->secondWindCooldown = 100.f;  // this blow kills
    hero->ReceiveDamage(10000, 0);
    ASSERT_FALSE(hero->IsAlive());
    EXPECT_EQ(events.died, 1);
    EXPECT_EQ(std::count(driver.dinoUnits.begin(), driver.dinoUnits.end(), hero), 0) << "out of the game";

    ASSERT_TRUE(battle.StepUntil([&] { return InState("Sleep"); }, 120));
    EXPECT_FLOAT_EQ(HeroX(), respawnX) << "moved to the respawn point when the death animation ended";
    battle.Step(60);
    const int halfway = hero->hitPoints;
    EXPECT_GT(halfway, 150);
    EXPECT_LT(halfway, 350) << "the bar fills linearly over the 2 s of sleep";
    EXPECT_FLOAT_EQ(HeroX(), respawnX) << "a sleeping hero is not steered";
    bool glows = false;
    for (const auto& effect : hero->statusEffects) glows |= dynamic_cast<HealTintEffect*>(effect.get()) != nullptr;
    EXPECT_TRUE(glows) << "the heal glow pulses while it sleeps";

    ASSERT_TRUE(battle.StepUntil([&] { return hero->IsAlive(); }, 240));
    EXPECT_EQ(events.respawned, 1);
    EXPECT_EQ(hero->hitPoints, 500);
    EXPECT_EQ(std::count(driver.dinoUnits.begin(), driver.dinoUnits.end(), hero), 1) << "back in the game";
    battle.Step(30);
    EXPECT_GT(HeroX(), respawnX) << "steerable again";
    EXPECT_EQ(battle.Errors(), "");
}

TEST_F(HeroScenarioTest, ASummonWithTooFewApplesSpendsThemAllAndStillSpawns) {
    Play();
    GameController& driver = battle.Driver();
    driver.appleTreeController->currentAppleCount = 1;
    auto summon = std::make_shared<DinoSummonSpellConfig>();
    summon->name = "Summon Spell";
    summon->dinoToSummon = BattleWorld::Dino("Tanky", 8, 300);
    const std::size_t dinos = driver.dinoUnits.size();
    IngameEvents::CastSpell(summon);
    EXPECT_EQ(driver.dinoUnits.size(), dinos + 1);
    EXPECT_EQ(driver.appleTreeController->currentAppleCount, 0);
}

} // namespace
} // namespace fern
