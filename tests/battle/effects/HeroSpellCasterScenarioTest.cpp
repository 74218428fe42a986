#include <gtest/gtest.h>

#include <memory>

#include "common/utils/TollekIntExtensions.h"
#include "battle/HeroController.h"
#include "battle/IngameEvents.h"
#include "battle/effects/HeroSpellCaster.h"
#include "battle/effects/RageEffect.h"
#include "battle/effects/ShieldFX.h"
#include "battle/effects/TintEffects.h"
#include "config/SpellConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

template <class T>
bool HasEffect(const UnitController& unit) {
    for (const auto& effect : unit.statusEffects)
        if (dynamic_cast<T*>(effect.get())) return true;
    return false;
}

class HeroSpellCasterScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 1000), 2000)});
        battle.Play(level);
        ASSERT_EQ(battle.Errors(), "");
        // The hero exists only once the level is playing, so he is fetched after Play.
        hero = battle.Driver().Hero();
        ASSERT_NE(hero, nullptr);
    }

    BattleFixture battle;
    HeroController* hero = nullptr;
};

TEST_F(HeroSpellCasterScenarioTest, HealHealsOnlyDamagedDinoSideUnitsInRadius) {
    GameController& driver = battle.Driver();
    auto heal = std::make_shared<HealSpellConfig>();
    heal->healRatio = 0.25f;
    heal->effectRadius = 10;
    engine::Vector2 heroAt = hero->transform().position().xy();
    std::vector<std::pair<UnitController*, int>> before;
    for (UnitController* unit : driver.dinoUnits) {
        // Everyone on the dino side but the hero starts at half health, so a wrongly healed unit
        // outside the radius would be noticed.
        unit->hitPoints = unit == hero ? unit->unitConfig->health.maxHealth : unit->unitConfig->health.maxHealth / 2;
        before.emplace_back(unit, unit->hitPoints);
    }
    // One missing point makes the hero count as damaged and tests the cap: the heal must stop at
    // his maximum.
    hero->hitPoints = hero->unitConfig->health.maxHealth - 1;
    before.front().second = before.front().first->hitPoints;
    UnitController* gate = battle.ActiveGate();
    ASSERT_NE(gate, nullptr);
    // Hurt on purpose: at full health the gate would prove nothing about sides.
    gate->hitPoints = 500;

    HeroSpellCaster(*hero, nullptr, {}).Cast(*heal);

    int inRadius = 0;
    for (auto [unit, hp] : before) {
        // The list was filled while the hero was at full health, so his starting value is
        // corrected here.
        if (unit == hero) hp = hero->unitConfig->health.maxHealth - 1;
        int max = unit->unitConfig->health.maxHealth;
        // The radius counts when it touches a unit's body, not only its position.
        if (unit->OverlapsWithArea(heroAt, 10.f)) {
            ++inRadius;
            // A quarter of the maximum is added. With a maximum of 200, a unit at 100 ends at 150,
            // and the hero at 199 ends at 200.
            EXPECT_EQ(unit->hitPoints, std::min(max, hp + TollekIntExtensions::Scale(max, 0.25f))) << unit->name();
            EXPECT_TRUE(HasEffect<HealTintEffect>(*unit)) << unit->name();
        } else {
            EXPECT_EQ(unit->hitPoints, hp) << unit->name() << " is out of the radius";
            EXPECT_FALSE(HasEffect<HealTintEffect>(*unit)) << unit->name();
        }
    }
    EXPECT_GE(inRadius, 1) << "the hero itself";
    EXPECT_EQ(gate->hitPoints, 500) << "Neander side is not healed";

    // A unit at full health gets neither hit points nor the glow.
    for (const auto& effect : hero->statusEffects) effect->Stop();
    // The glow of the first cast has to go, or it would be found after the second one.
    hero->statusEffects.clear();
    hero->hitPoints = hero->unitConfig->health.maxHealth;
    HeroSpellCaster(*hero, nullptr, {}).Cast(*heal);
    EXPECT_FALSE(HasEffect<HealTintEffect>(*hero));
}

TEST_F(HeroSpellCasterScenarioTest, RageSkipsTheHeroAndBuildingsShieldGuardsTheHero) {
    auto rage = std::make_shared<RageSpellConfig>();
    rage->duration = 3.f;
    // With no radius limit, only the kind of unit decides who rages.
    rage->unlimitedRadius = true;
    HeroSpellCaster(*hero, nullptr, {}).Cast(*rage);
    for (UnitController* unit : battle.Driver().dinoUnits)
        EXPECT_EQ(unit->FindRageEffect() != nullptr, !unit->IsHero() && !unit->IsStructure()) << unit->name();

    engine::GameObject& shieldObject = battle.Scene().CreateGameObject("Shield");
    auto& shield = shieldObject.AddComponent<ShieldFX>();
    shieldObject.SetActive(false);
    // The hero and the caster must be given the same shield: he holds the object, the caster its
    // component.
    hero->shieldFx = &shieldObject;
    auto shieldSpell = std::make_shared<ShieldSpellConfig>();
    shieldSpell->duration = 0.5f;
    HeroSpellCaster(*hero, &shield, {}).Cast(*shieldSpell);
    EXPECT_TRUE(hero->HasShield());
    EXPECT_TRUE(hero->IsImmuneToDamage());
    // 40 frames are about 0.67 s, past the 0.5 s duration.
    battle.Step(40);
    EXPECT_FALSE(hero->HasShield()) << "down after its duration";
}

TEST_F(HeroSpellCasterScenarioTest, FreezeSpellFreezesNeandersInFrontOfTheHero) {
    UnitController* gate = battle.ActiveGate();
    ASSERT_NE(gate, nullptr);
    auto freeze = std::make_shared<FreezeSpellConfig>();
    freeze->attack.damage = 10;
    freeze->attack.hasFreezeEffect = true;
    freeze->attack.freezeDuration = 2.f;
    freeze->attack.areaRadius = 100000;
    // The range is the distance from hero to gate, which puts the centre of the blast at the gate.
    freeze->attack.range = static_cast<int>(gate->transform().position().x - hero->transform().position().x);
    int hp = gate->hitPoints;
    EXPECT_TRUE(HeroSpellCaster(*hero, nullptr, {}).Cast(*freeze));
    EXPECT_LT(gate->hitPoints, hp) << "area damage at hero x + range";
    EXPECT_TRUE(HasEffect<FreezeTintEffect>(*gate));
    EXPECT_FALSE(HasEffect<FreezeTintEffect>(*hero)) << "own side untouched";

    auto attackSpell = std::make_shared<HeroAttackSpellConfig>();
    // The result tells whether the caster handled the spell; for a hero attack it returns false.
    EXPECT_FALSE(HeroSpellCaster(*hero, nullptr, {}).Cast(*attackSpell)) << "the hero's own business";
}

} // namespace
} // namespace fern

namespace fern {
namespace {

TEST_F(HeroSpellCasterScenarioTest, TheHeroCastsSpellsFromTheBusOnlyWhileAlive) {
    hero->hitPoints = 1;
    auto heal = std::make_shared<HealSpellConfig>();
    heal->healRatio = 0.5f;
    heal->effectRadius = 10;
    // No frame is stepped before the check: the hero answers the event at once.
    IngameEvents::CastSpell(heal);
    EXPECT_GT(hero->hitPoints, 1);
    hero->secondWindCooldown = 1000.f;  // no second wind: this blow kills
    hero->Kill();
    ASSERT_FALSE(hero->IsAlive());
    // Read after the death, so the comparison shows only what the second cast does.
    int hp = hero->hitPoints;
    IngameEvents::CastSpell(heal);
    EXPECT_EQ(hero->hitPoints, hp) << "a fallen hero casts nothing";
}

} // namespace
} // namespace fern
