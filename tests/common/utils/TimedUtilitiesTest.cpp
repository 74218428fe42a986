#include <gtest/gtest.h>

#include "common/utils/ObjectPool.h"
#include "common/utils/TollekComponentExtensions.h"
#include "common/utils/TollekTaskExtensions.h"
#include "common/utils/TollekTransformExtensions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tasks/Routines.h"

namespace fern {
namespace {

engine::Task WaitThenMark(bool scaled, float seconds, bool& done) {
    if (scaled)
        co_await TollekTaskExtensions::SecondsScaled(seconds);
    else
        co_await TollekTaskExtensions::SecondsUnscaled(seconds);
    done = true;
}

TEST(TollekTaskExtensionsTest, ScaledDelaysFreezeWhilePausedUnscaledOnesRun) {
    engine::Engine engine;
    bool scaledDone = false, unscaledDone = false;
    engine::Routines::Start(WaitThenMark(true, 1.f, scaledDone));
    engine::Routines::Start(WaitThenMark(false, 1.f, unscaledDone));
    engine::Time::SetTimeScale(0.f);
    engine.RunHeadless(120);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone);
    engine::Time::SetTimeScale(1.f);
    engine.RunHeadless(62);
    EXPECT_TRUE(scaledDone);
}

TEST(TollekComponentExtensionsTest, AnimateNumberMovesAtLeastOneUnitPerCall) {
    engine::Time::Reset();
    engine::Time::AdvanceFrame(1.f / 60.f);
    int current = 0, calls = 0, last = -1;
    while (current != 3) {
        TollekComponentExtensions::AnimateNumber(current, 3, 0.025f, [&](int v) { last = v; });
        ++calls;
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(last, 3);
    int down = 10;
    TollekComponentExtensions::AnimateNumber(down, 0, 0.025f, nullptr);
    EXPECT_EQ(down, 9);
    TollekComponentExtensions::AnimateNumber(down, 9, 1.f, [&](int) { FAIL() << "no change, no call"; });
    // Large differences move faster: 0.5 s × 6000 × 0.5 = 1500 in one call.
    engine::Time::AdvanceFrame(0.5f);
    int big = 0;
    TollekComponentExtensions::AnimateNumber(big, 6000, 0.5f, nullptr);
    EXPECT_EQ(big, 1500);
}

TEST(ObjectPoolTest, ReusesInactiveInstancesAndNamesNewOnes) {
    engine::Engine engine;
    auto& scene = engine.Scenes().CreateScene("Pool");
    engine::Template recipe{"Snappy", [](engine::GameObject&) {}};
    ObjectPool pool(scene);
    auto& a = pool.Request(recipe);
    auto& b = pool.Request(recipe);
    auto& c = pool.Request(recipe);
    EXPECT_EQ(a.name, "Snappy(Pooled Clone 1)");
    EXPECT_EQ(b.name, "Snappy(Pooled Clone 2)");
    EXPECT_EQ(c.name, "Snappy(Pooled Clone 3)");
    b.SetActive(false);
    EXPECT_EQ(&pool.Request(recipe), &b);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(pool.CountOf(recipe), 3);
}

TEST(TollekTransformExtensionsTest, ReplaceOneCoordinate) {
    engine::Engine engine;
    auto& scene = engine.Scenes().CreateScene("T");
    auto& parent = scene.CreateGameObject("P");
    parent.transform().SetLocalPosition({100.f, 0.f, 0.f});
    auto& child = scene.CreateGameObject("C", &parent.transform());
    child.transform().SetLocalPosition({1.f, 2.f, 3.f});
    TollekTransformExtensions::SetPosX(child.transform(), 150.f);
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 50.f);
    EXPECT_FLOAT_EQ(child.transform().localPosition().y, 2.f);
    TollekTransformExtensions::SetLocalPosY(child.transform(), 7.f);
    EXPECT_FLOAT_EQ(child.transform().position().y, 7.f);
    TollekTransformExtensions::Flip(child.transform());
    EXPECT_FLOAT_EQ(child.transform().localScale().x, -1.f);
}

} // namespace
} // namespace fern
