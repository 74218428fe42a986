#include <gtest/gtest.h>

#include <memory>

#include "common/utils/SpriteTinter.h"
#include "battle/UnitController.h"
#include "battle/effects/RageEffect.h"
#include "battle/effects/ShieldFX.h"
#include "battle/effects/SpeedEffects.h"
#include "battle/effects/TintEffects.h"
#include "config/SpellConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {
namespace {

constexpr float kFrame = 1.f / 60.f;

/// One unit with a state machine (for speed factors) and a tinted sprite; effects are advanced
/// by hand the way the unit's per-frame step does, and the speed is reset after each frame.
class StatusEffectsTest : public ::testing::Test {
protected:
    StatusEffectsTest() {
        engine::Scene& scene = engine.Scenes().CreateScene("Effects");
        engine::GameObject& object = scene.CreateGameObject("Unit");
        sprite = &object.AddComponent<engine::SpriteRenderer>();
        // Pure red has no green or blue, so any green or blue read later comes from a tint.
        sprite->color = {1.f, 0.f, 0.f, 1.f};
        object.AddComponent<SpriteTinter>();
        animator = &object.AddComponent<engine::Animator>();
        unit = &object.AddComponent<UnitController>();
    }

    /// Advances the effects by `seconds` in frames; returns the speed of the last frame.
    float Run(float seconds) {
        float speed = 1.f;
        // Subtracting 1e-4 stops float rounding from adding a frame: Run(kFrame) plays exactly
        // one. A part frame rounds up, so 0.175 s, or 10.5 frames, plays 11.
        for (float t = 0.f; t < seconds - 1e-4f; t += kFrame) {
            // Effects multiply their factors into the speed, so without this reset a factor of 2
            // would compound to 4 on the second frame.
            unit->ResetAnimationSpeed();
            unit->UpdateStatusEffects(kFrame);
            speed = animator->speed;
        }
        return speed;
    }

    template <class T>
    int Count() const {
        int n = 0;
        for (const auto& effect : unit->statusEffects) n += dynamic_cast<T*>(effect.get()) != nullptr;
        return n;
    }

    engine::Engine engine;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Animator* animator = nullptr;
    UnitController* unit = nullptr;
};

TEST_F(StatusEffectsTest, IntensityFadesInHoldsAndFadesOut) {
    IntensityUnitStatusEffect effect(*unit, {1.f, 0.5f, 0.f, {}});
    EXPECT_FLOAT_EQ(effect.config.maxIntensity, 1.f) << "0 means 1";
    effect.Start(3.f);
    // Expected values for a 1 s fade-in and a 0.5 s fade-out over 3 s: at 2.75 s, 0.25 s remain,
    // and 0.25 / 0.5 gives 0.5.
    struct Case {
        float uptime, intensity;
    } cases[] = {{0.f, 0.f}, {0.5f, 0.5f}, {1.f, 1.f}, {2.f, 1.f}, {2.75f, 0.5f}, {3.f, 0.f}};
    for (const Case& c : cases) {
        effect.uptime = c.uptime;
        EXPECT_NEAR(effect.CurrentIntensity(), c.intensity, 1e-5f) << "uptime " << c.uptime;
    }
    IntensityUnitStatusEffect half(*unit, {1.f, 1.f, 0.5f, {}});
    half.Start(5.f);
    half.uptime = 0.5f;
    EXPECT_NEAR(half.CurrentIntensity(), 0.25f, 1e-5f) << "fades are scaled by maxIntensity";
    half.uptime = 2.f;
    EXPECT_FLOAT_EQ(half.CurrentIntensity(), 1.f) << "the plateau is not";
}

TEST_F(StatusEffectsTest, OnFinishedRunsOnceWhenTheEffectRunsOut) {
    int calls = 0;
    IntensityUnitStatusEffect effect(*unit, {0.1f, 0.1f, 1.f, [&] { ++calls; }});
    effect.Start(0.2f);
    // The cap of 30 frames, 0.5 s against a 0.2 s effect, makes an effect that does not end fail
    // the next check instead of hanging the test.
    for (int i = 0; i < 30 && !effect.HasStopped(); ++i) effect.Update(kFrame);
    EXPECT_TRUE(effect.HasStopped());
    effect.Update(kFrame);
    EXPECT_EQ(calls, 1);
    IntensityUnitStatusEffect stopped(*unit, {0.1f, 0.1f, 1.f, [&] { ++calls; }});
    stopped.Start(1.f);
    stopped.Stop();
    EXPECT_EQ(calls, 1) << "stopping is not finishing";
}

TEST_F(StatusEffectsTest, SecondStaggerExtendsTheFirstAndFlashesOnce) {
    unit->Stagger();
    float white = 0.f;
    int whiteFrames = 0;
    for (int i = 0; i < 18; ++i) {  // 0.3 s
        Run(kFrame);
        whiteFrames += sprite->color.g > 0.5f;
    }
    unit->Stagger();
    EXPECT_EQ(Count<StaggerEffect>(), 1) << "refreshed, not stacked";
    for (int i = 0; i < 27; ++i) {  // to 0.45 s after the second hit
        Run(kFrame);
        whiteFrames += sprite->color.g > 0.5f;
        white = sprite->color.g;
    }
    // A stagger is over by 0.55 s, as the last checks show, so still finding one 0.75 s after the
    // first hit proves the extension.
    EXPECT_EQ(Count<StaggerEffect>(), 1) << "still staggered 0.45 s after the second hit";
    EXPECT_FLOAT_EQ(white, 0.f);
    // 0.2 s is 12 frames and the tolerance admits 10 to 14; a second flash would bring the count
    // to about 24.
    EXPECT_NEAR(whiteFrames * kFrame, 0.2f, 2.5f * kFrame) << "one flash of about 0.2 s";
    Run(0.1f);
    EXPECT_EQ(Count<StaggerEffect>(), 0);
    EXPECT_FLOAT_EQ(animator->speed, 1.f);
    EXPECT_EQ(sprite->color.r, 1.f);
    EXPECT_EQ(sprite->color.g, 0.f) << "tint gone";
}

TEST_F(StatusEffectsTest, FreezeSlowsToAStandstillAndASecondFreezeExtendsIt) {
    unit->Freeze(2.f);
    // The halfway point of the 0.35 s fade falls between frames 10 and 11, giving a speed of about
    // 0.52 or 0.48, hence the wide tolerance.
    EXPECT_NEAR(Run(0.35f / 2), 0.5f, 0.05f);
    EXPECT_NEAR(Run(0.35f / 2), 0.f, 1e-4f);
    EXPECT_NEAR(sprite->color.g, 1.f, 1e-4f) << "cyan";
    EXPECT_NEAR(sprite->color.b, 1.f, 1e-4f);
    unit->Freeze(3.f);
    EXPECT_EQ(Count<SlowDownEffect>(), 1);
    EXPECT_EQ(Count<FreezeTintEffect>(), 1);
    EXPECT_NEAR(Run(kFrame), 0.f, 1e-4f) << "no new fade-in";
    unit->Stagger();
    EXPECT_EQ(Count<StaggerEffect>(), 0) << "a frozen unit is not staggered";
    // This run ends about 2.3 s after the first freeze, past its 2 s, yet about 1.9 s into the 3 s
    // of the second.
    EXPECT_NEAR(Run(1.9f), 0.f, 1e-4f) << "still frozen before the second freeze fades out";
    Run(1.2f);
    EXPECT_TRUE(unit->statusEffects.empty());
    EXPECT_FLOAT_EQ(animator->speed, 1.f);
}

TEST_F(StatusEffectsTest, FleeingDoublesSpeedUntilDeathAndEveryFearStacks) {
    unit->Flee();
    EXPECT_NEAR(Run(0.1f), 2.f, 1e-3f);
    EXPECT_NEAR(Run(100.f), 2.f, 1e-3f);
    unit->Flee();
    // Unlike a freeze or a stagger, a repeated fear adds a second effect, and StopSpeedEffects
    // must then remove both.
    EXPECT_EQ(Count<SpeedUpEffect>(), 2);
    unit->StopSpeedEffects();
    EXPECT_TRUE(unit->statusEffects.empty());
}

TEST_F(StatusEffectsTest, RageMultipliesWithStaggerAndIsRefreshed) {
    RageSpellConfig rage;
    rage.duration = 5.f;
    rage.dinoSpeedMultiplier = 2.f;
    rage.basicTintColor = {1.f, 1.f, 0.f, 1.f};
    unit->RageFx(rage);
    EXPECT_NEAR(Run(0.3f), 2.f, 1e-3f);
    EXPECT_NEAR(sprite->color.g, 1.f, 1e-4f) << "rage colour";
    unit->Stagger();
    unit->ResetAnimationSpeed();
    unit->UpdateStatusEffects(kFrame);
    // The newest effect is expected at the back of the list. Its current intensity gives the
    // expected product: at 0.5 the speed is 2 × 0.5 = 1.
    auto* stagger = dynamic_cast<StaggerEffect*>(unit->statusEffects.back().get());
    ASSERT_NE(stagger, nullptr);
    EXPECT_NEAR(animator->speed, 2.f * (1.f - stagger->CurrentIntensity()), 1e-4f);
    RageEffect* running = unit->FindRageEffect();
    ASSERT_NE(running, nullptr);
    // Brings the recast to about 4.3 s into a 5 s rage, so the 4 s run after it passes the end of
    // the first cast.
    Run(4.f);
    unit->RageFx(rage);
    EXPECT_EQ(unit->FindRageEffect(), running) << "refreshed";
    EXPECT_NEAR(Run(4.f), 2.f, 1e-3f) << "runs the spell's duration from the recast";
    Run(1.1f);
    EXPECT_EQ(unit->FindRageEffect(), nullptr);
}

TEST_F(StatusEffectsTest, HealTintIsGreenAndRefreshed) {
    unit->HealFx(0.5f);
    Run(0.6f);
    EXPECT_NEAR(sprite->color.g, 0.25f, 0.02f) << "0.5 × 0.6 / 1.2 of green";
    EXPECT_NEAR(sprite->color.r, 0.75f, 0.02f);
    unit->HealFx(0.5f);
    EXPECT_EQ(Count<HealTintEffect>(), 1);
    // Ends 2.05 s after the first heal but 1.45 s after the second, so the effect is still there
    // only if it was refreshed.
    Run(1.45f);
    EXPECT_EQ(Count<HealTintEffect>(), 1) << "1.5 s from the refresh";
    Run(0.1f);
    EXPECT_EQ(Count<HealTintEffect>(), 0);
    EXPECT_FLOAT_EQ(sprite->color.g, 0.f);
}

TEST_F(StatusEffectsTest, DeathFadeDisablesTheUnitOnceAfterOneSecond) {
    unit->DeathFadeOut();
    EXPECT_FALSE(animator->enabled());
    Run(0.5f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.03f);
    EXPECT_TRUE(unit->gameObject().activeSelf());
    Run(0.5f + kFrame);
    EXPECT_FALSE(unit->gameObject().activeSelf());
    EXPECT_TRUE(unit->statusEffects.empty());
    EXPECT_FLOAT_EQ(sprite->color.a, 1.f) << "back in the pool with its own colours";
}

TEST_F(StatusEffectsTest, ShieldRunsItsDurationAndARecastDoesNotLengthenIt) {
    engine::Scene& scene = engine.Scenes().CreateScene("Shield");
    engine::GameObject& object = scene.CreateGameObject("Shield");
    auto& shield = object.AddComponent<ShieldFX>();
    object.SetActive(false);
    shield.ActivateShield(1.f);
    EXPECT_TRUE(shield.IsActive());
    EXPECT_FLOAT_EQ(shield.uptime, 0.f);
    // Set by hand so that the 0.5 s step below ends at 1.1 s, past the 1 s duration. Had the
    // recast restarted the time, the shield would still be up at 0.5 s.
    shield.uptime = 0.6f;
    shield.ActivateShield(1.f);
    EXPECT_FLOAT_EQ(shield.uptime, 0.6f) << "a recast keeps the running time";
    engine.Step(0.5f);
    EXPECT_FALSE(object.activeSelf()) << "no out animation: the shield ends at its duration";
    shield.ActivateShield(2.f);
    EXPECT_FLOAT_EQ(shield.uptime, 0.f) << "raised afresh";
}

} // namespace
} // namespace fern
