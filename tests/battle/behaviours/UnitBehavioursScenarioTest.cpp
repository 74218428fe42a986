// The unit behaviours on the default walker state machine, in the real "IngameScene": units
// advance, stop at the enemy, attack on their cooldown, swap every N-th attack for the special
// one, and the charger and healer components do their part.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/BattleTemplates.h"
#include "battle/CharacterAnimationEvents.h"
#include "battle/UnitController.h"
#include "battle/behaviours/ChargerUnitController.h"
#include "battle/behaviours/HealerUnitController.h"
#include "battle/behaviours/UnitDieBehaviour.h"
#include "config/DinoUnitConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

/// A battle whose only gate stands far to the right; the field before it is free.
class UnitBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Far Gate", 100000), 20000)});
        battle.Play(level);
        // A fatal failure here skips the test body, so no test runs on a battle that already
        // logged errors while loading.
        ASSERT_EQ(battle.Errors(), "");
    }
    // Registered bodies are shared by all tests of the process; clearing them keeps a "test/..."
    // template from leaking into the next test.
    void TearDown() override { BattleTemplates::ClearRegistered(); }

    UnitController& Spawn(const engine::Ref<UnitConfig>& config, float x) {
        // The same config is passed as the current and as the original one, so the unit counts as
        // unmodified.
        UnitController* unit = battle.Driver().SpawnAt(config, config, {x, 0.f});
        EXPECT_NE(unit, nullptr);
        return *unit;
    }
    /// A Neander that stands still and does not hit back.
    UnitController& Dummy(float x, int hp = 100000) {
        // The large default lets a dummy outlast a whole series of hits; tests that need it weak
        // or hurt pass their own number.
        auto dummy = BattleWorld::Neander("Dummy", hp);
        dummy->movement.runSpeed = 0.f;
        dummy->attack.damage = 0;
        return Spawn(dummy, x);
    }
    static bool InState(const UnitController& unit, const char* state) {
        // A unit without an animation is in no state. During a transition this still names the
        // state being left, so a test that wants the moment of decision must ask for the next
        // state as well.
        return unit.animation && unit.animation->GetCurrentStateInfo(0).IsName(state);
    }

    BattleFixture battle;
};

TEST_F(UnitBehavioursTest, AWalkerAdvancesAndStopsWithinItsRangeToAttack) {
    // The approach offset is random in [0, 0.2 x range): the gap ends up in (80, 100].
    for (int seed : {1, 2, 3}) {
        // Each seed gives another approach offset, so the bounds are tried on three different
        // stopping points.
        engine::Random::InitState(seed);
        auto dino = BattleWorld::Dino("Walker", 1, 1000);
        dino->attack.range = 100;
        UnitController& walker = Spawn(dino, 0.f);
        UnitController& target = Dummy(900.f);
        ASSERT_NE(walker.animation, nullptr);
        // The gap when it decides to attack (it has walked at most one more frame since).
        ASSERT_TRUE(battle.StepUntil(
            [&] { return walker.animation->GetNextStateInfo(0).IsName("Attack") || InState(walker, "Attack"); },
            60 * 20));
        const float gap = std::abs(walker.Delta(target));
        // The lower bound leaves room for two frames of walking at 100 units a second: 80 - 3.33 -
        // 0.01, about 76.7.
        EXPECT_GT(gap, 80.f - 2.f * 100.f / 60.f - 0.01f) << "seed " << seed;
        EXPECT_LE(gap, 100.f) << "seed " << seed;
        battle.Step(30);  // it brakes over the transition and stands
        // Braking may use up some more of the gap, so the limit is looser here than at the
        // decision.
        EXPECT_GT(std::abs(walker.Delta(target)), 70.f) << "seed " << seed;
        const float x = walker.transform().position().x;
        battle.Step(60);
        // A full second later the position is unchanged: the walker really stands and does not
        // creep forward while it attacks.
        EXPECT_FLOAT_EQ(walker.transform().position().x, x);
        // Both units leave before the next seed; otherwise the next walker would meet the old
        // target.
        walker.Vanish();
        target.Vanish();
    }
    EXPECT_EQ(battle.Errors(), "");
}

TEST_F(UnitBehavioursTest, AttacksRepeatOnTheCooldownAndEveryNthIsTheSpecialAttack) {
    struct Case {
        int everyN;
        std::vector<int> damages;
    };
    // The special attack comes first and then every N-th time: with N = 3, attacks 1 and 4 deal
    // 100 and the others 1. With N = 1 there is no normal attack at all.
    for (const Case& c : {Case{3, {100, 1, 1, 100, 1}}, Case{1, {100, 100, 100}}}) {
        auto dino = BattleWorld::Dino("Fighter", 1, 1000);
        dino->attack.damage = 1;
        dino->attack.attackCooldown = 0.5f;
        dino->hasSpecialAttack = true;
        dino->specialAttackEveryNAttacks = c.everyN;
        // The copy is taken after the cooldown is set, so both attacks share the 0.5 s, and before
        // the special damage is raised, so the normal attack keeps its 1.
        dino->specialAttack = dino->attack;
        dino->specialAttack.damage = 100;
        UnitController& fighter = Spawn(dino, 0.f);
        UnitController& target = Dummy(200.f);
        std::vector<int> damages;
        std::vector<int> hitFrames;
        int hp = target.hitPoints;
        // The loop ends at the expected number of hits or after 20 seconds. If the fighter stops
        // attacking, the list stays short and the comparison below fails instead of hanging.
        for (int frame = 0; frame < 60 * 20 && damages.size() < c.damages.size(); ++frame) {
            battle.Step();
            // Hits are read from the change in hit points between two frames, so a hit is seen in
            // the frame it lands, and its size tells which attack it was.
            if (target.hitPoints != hp) {
                damages.push_back(hp - target.hitPoints);
                hitFrames.push_back(frame);
                hp = target.hitPoints;
            }
        }
        EXPECT_EQ(damages, c.damages) << "every " << c.everyN;
        // The cooldown of 0.5 s is 30 frames; a longer gap is fine, since the attack animation
        // takes time too.
        for (std::size_t i = 1; i < hitFrames.size(); ++i)
            EXPECT_GE(hitFrames[i] - hitFrames[i - 1], 30) << "hit " << i << " came before the cooldown ran out";
        fighter.Vanish();
        target.Vanish();
    }
    EXPECT_EQ(battle.Errors(), "");
}

TEST_F(UnitBehavioursTest, AStealthedUnitDiesInsteadOfAttackingAndAKilledUnitPlaysItsDeath) {
    auto sneak = BattleWorld::Dino("Sneak", 1, 100);
    sneak->movement.hasStealth = true;
    auto wall = BattleWorld::Building("Wall", 500);
    UnitController& unit = Spawn(sneak, 0.f);
    UnitController& building = Spawn(wall, 300.f);
    ASSERT_TRUE(battle.StepUntil([&] { return !unit.IsAlive(); }, 60 * 10));
    // The wall keeps all 500 points: the unit died at it without landing an attack.
    EXPECT_EQ(building.hitPoints, 500);
    // The state machine needs a moment after the death to change to its "Die" state.
    battle.Step(2);
    EXPECT_TRUE(InState(unit, "Die"));
    // The death clip ends the unit: it fades out and goes back to its pool.
    EXPECT_TRUE(battle.StepUntil([&] { return !unit.gameObject().activeSelf(); }, 60 * 10));
}

TEST_F(UnitBehavioursTest, AFrightenedUnitTurnsAndRunsBack) {
    UnitController& dino = Spawn(BattleWorld::Dino("Coward", 1, 100), 1000.f);
    battle.Step(10);
    // The place is taken after ten frames of walking, so the retreat is measured from where the
    // unit turns and not from its spawn point.
    const float x = dino.transform().position().x;
    EXPECT_GT(x, 1000.f) << "it walked forward first";
    dino.Flee();
    battle.Step(30);
    EXPECT_TRUE(InState(dino, "Flee"));
    EXPECT_EQ(dino.Faces(), UnitController::Direction::Left);
    // Half a second must bring it more than 30 units back, turning included.
    EXPECT_LT(dino.transform().position().x, x - 30.f);
}

TEST(UnitDieBehaviourTest, TwoDeathsInARowNeverShowTheSameVariant) {
    engine::Random::InitState(5);
    std::set<int> seen;
    // The last variant is static and may already be set by an earlier death, so the first pick is
    // compared with that value.
    int last = UnitDieBehaviour::lastVariation;
    for (int i = 0; i < 200; ++i) {
        int variant = UnitDieBehaviour::PickVariation();
        EXPECT_NE(variant, last);
        EXPECT_GE(variant, 0);
        EXPECT_LE(variant, 2);
        seen.insert(variant);
        last = variant;
    }
    // Never repeating could also be met by switching between two variants; 200 picks must
    // therefore show all three of 0, 1 and 2.
    EXPECT_EQ(seen.size(), 3u);
}

/// Registers a code-built body with a unit component of type T under `path`.
template <class T>
void RegisterBody(const std::string& path) {
    // The build function runs on the new root object when the template is used. The path must
    // match the one in the config's template_, or the unit gets another body.
    engine::Template recipe;
    recipe.name = path;
    recipe.build = [](engine::GameObject& root) {
        auto& box = root.AddComponent<engine::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {100.f, 100.f};
        // The offset lifts the 100 high box by half its height, so it reaches from y = 0 to 100
        // and stands on the unit's position.
        box.offset = {0.f, 50.f};
        root.AddComponent<CharacterAnimationEvents>();
        root.AddComponent<T>();
    };
    BattleTemplates::Register(engine::TemplateRef{path}, std::move(recipe));
}

TEST_F(UnitBehavioursTest, AChargerPlowsThroughWeakUnitsAndStopsInAStrongOne) {
    RegisterBody<ChargerUnitController>("test/charger");
    auto config = BattleWorld::Dino("Charger", 1, 100);
    config->template_ = engine::TemplateRef{"test/charger"};
    config->attack.damage = 50;
    // The cast gives null if the unit was not built from the registered body, which the next line
    // turns into a clear failure.
    auto* charger = dynamic_cast<ChargerUnitController*>(&Spawn(config, 0.f));
    ASSERT_NE(charger, nullptr);
    EXPECT_EQ(charger->chargePower, 50);

    UnitController& weak = Dummy(500.f, 20);
    // Charge is called directly, without waiting for contact, so the numbers depend on no
    // movement. The weak unit's 20 hit points are taken from the power: 50 - 20 = 30.
    charger->Charge(weak);
    EXPECT_FALSE(weak.IsAlive());
    EXPECT_EQ(charger->chargePower, 30);
    EXPECT_TRUE(charger->IsAlive());

    UnitController& strong = Dummy(600.f, 80);
    // Only the remaining 30 reach the strong unit: 80 - 30 = 50. With its power used up, the
    // charger dies.
    charger->Charge(strong);
    EXPECT_EQ(strong.hitPoints, 50);
    EXPECT_FALSE(charger->IsAlive());
}

TEST_F(UnitBehavioursTest, AChargerOnlyHitsEnemiesOnItsOwnLevel) {
    RegisterBody<ChargerUnitController>("test/charger");
    auto config = BattleWorld::Dino("Charger", 1, 100);
    config->template_ = engine::TemplateRef{"test/charger"};
    config->attack.damage = 50;
    auto* charger = dynamic_cast<ChargerUnitController*>(&Spawn(config, 0.f));
    ASSERT_NE(charger, nullptr);
    auto bird = BattleWorld::Neander("Bird", 100);
    // Being airborne is what spares this enemy; the friend below stands on the ground and is
    // spared for its side.
    bird->movement.isFlying = true;
    bird->movement.runSpeed = 0.f;
    UnitController& flyer = Spawn(bird, 500.f);
    UnitController& friendDino = Spawn(BattleWorld::Dino("Friend", 1, 100), 100.f);
    charger->Charge(flyer);
    charger->Charge(friendDino);
    EXPECT_EQ(flyer.hitPoints, 100);
    EXPECT_EQ(friendDino.hitPoints, 100);
    // A target that is not hit must not cost power either.
    EXPECT_EQ(charger->chargePower, 50);
}

TEST_F(UnitBehavioursTest, AHealerHealsTheMostHurtFriendInReachButNoStructures) {
    RegisterBody<HealerUnitController>("test/healer");
    auto config = std::make_shared<NeanderHealerUnitConfig>();
    config->name = "Shaman";
    config->faction = Faction::Neander;
    config->health.maxHealth = 100;
    config->template_ = engine::TemplateRef{"test/healer"};
    config->healer.healPercent = 50;
    config->healer.healReach = 300.f;
    config->healer.castCooldown = 2.f;
    auto* healer = dynamic_cast<HealerUnitController*>(&Spawn(config, 1000.f));
    ASSERT_NE(healer, nullptr);

    UnitController& hurtStructure = Spawn(BattleWorld::Building("Hut", 1000), 1100.f);
    // The hut is in reach, 100 away, and has lost half its health, so only being a structure rules
    // it out.
    hurtStructure.ReceiveDamage(500, 0);
    UnitController& healthy = Dummy(1050.f, 100);
    EXPECT_EQ(healer->FindHealTarget(), nullptr);

    UnitController& scratched = Dummy(900.f, 100);
    scratched.ReceiveDamage(10, 0);
    UnitController& wounded = Dummy(950.f, 200);
    wounded.ReceiveDamage(150, 0);
    UnitController& farAway = Dummy(1500.f, 100);
    farAway.ReceiveDamage(90, 0);
    // The wounded one lacks 150 of 200, the scratched one 10 of 100. The unit at 1500 lacks 90 of
    // 100 but is 500 away, beyond the reach of 300.
    EXPECT_EQ(healer->FindHealTarget(), &wounded);

    // The cast picks its target itself, by the same rule as the search above, and starts the
    // cooldown.
    healer->CastHeal();
    EXPECT_EQ(wounded.hitPoints, 150);  // 50 + half of 200
    EXPECT_FLOAT_EQ(healer->cooldownTimer, 2.f);
    EXPECT_EQ(healthy.hitPoints, 100);
    EXPECT_EQ(hurtStructure.hitPoints, 500);
}

TEST_F(UnitBehavioursTest, AHealerInPlayWaitsBehindTheFrontAndHealsAHurtFriend) {
    auto config = std::make_shared<NeanderHealerUnitConfig>();
    config->name = "Shaman";
    config->faction = Faction::Neander;
    config->health.maxHealth = 100;
    config->movement.runSpeed = 100.f;
    config->attack.damage = 0;
    config->healer.healPercent = 50;
    config->healer.healReach = 300.f;
    config->healer.minimumFrontDistance = 400.f;
    config->healer.castCooldown = 3.f;
    // The front is 300 from the healer: within the 400 it keeps to its front, and just inside its
    // healing reach, so it can heal without walking.
    UnitController& front = Dummy(1000.f, 100);
    auto* healer = dynamic_cast<HealerUnitController*>(&Spawn(config, 1300.f));
    ASSERT_NE(healer, nullptr);
    ASSERT_NE(healer->animation, nullptr);
    // Nobody to heal and close enough to its front: it stands still.
    battle.Step(60);
    EXPECT_TRUE(InState(*healer, "Wait"));
    const float x = healer->transform().position().x;
    battle.Step(30);
    EXPECT_FLOAT_EQ(healer->transform().position().x, x);

    front.ReceiveDamage(60, 0);
    // The wait ends in the frame the heal lands. Two seconds are shorter than the 3 s cooldown, so
    // a second cast cannot blur the sum 40 + 50 = 90.
    ASSERT_TRUE(battle.StepUntil([&] { return front.hitPoints > 40; }, 120));
    EXPECT_EQ(front.hitPoints, 90);
    EXPECT_TRUE(healer->IsInCooldown());
    EXPECT_EQ(battle.Errors(), "");
}

TEST_F(UnitBehavioursTest, AHealerOnAnotherConfigIsAnError) {
    RegisterBody<HealerUnitController>("test/healer");
    auto config = BattleWorld::Neander("Not A Healer", 100);
    config->template_ = engine::TemplateRef{"test/healer"};
    auto* healer = dynamic_cast<HealerUnitController*>(&Spawn(config, 1000.f));
    ASSERT_NE(healer, nullptr);
    // Spawning with the wrong config type works; the error comes when the healer config is asked
    // for.
    EXPECT_THROW(healer->Healer(), engine::GameError);
}

} // namespace
} // namespace fern
