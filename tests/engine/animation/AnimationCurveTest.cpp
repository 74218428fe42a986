#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace fern::engine {
namespace {

AnimationCurve Curve(std::vector<AnimationCurveKey> keys,
                     AnimationCurve::Interpolation interpolation = AnimationCurve::Interpolation::Linear) {
    AnimationCurve curve;
    curve.interpolation = interpolation;
    curve.keys = std::move(keys);
    return curve;
}

/// A ramp of `count` keys: value 10·i at time i.
AnimationCurve Ramp(int count) {
    std::vector<AnimationCurveKey> keys;
    for (int i = 0; i < count; ++i) keys.push_back({static_cast<float>(i), 10.f * static_cast<float>(i)});
    return Curve(keys);
}

TEST(AnimationCurveTest, ValuesBetweenAroundAndOnTheKeys) {
    // Short curves are walked and long ones searched: both must pick the same pair of keys.
    struct Case {
        std::string what;
        AnimationCurve curve;
        float time;
        float expected;
    };
    const std::vector<Case> cases = {
        {"before the first key", Ramp(3), -1.f, 0.f},
        {"after the last key", Ramp(3), 5.f, 20.f},
        {"between two keys", Ramp(3), 1.25f, 12.5f},
        {"on an inner key", Ramp(3), 1.f, 10.f},
        {"just past an inner key", Ramp(3), std::nextafter(1.f, 2.f), 10.f + 10.f * (std::nextafter(1.f, 2.f) - 1.f)},
        {"a long curve, early", Ramp(40), 2.5f, 25.f},
        {"a long curve, late", Ramp(40), 37.75f, 377.5f},
        {"a long curve, on a key", Ramp(40), 20.f, 200.f},
        {"the longest walked curve", Ramp(8), 6.5f, 65.f},
        {"the shortest searched curve", Ramp(9), 7.5f, 75.f},
        {"a step: two keys at one time", Curve({{0.f, 0.f}, {1.f, 5.f}, {1.f, 50.f}, {2.f, 60.f}}), 1.f, 50.f},
        {"just before a step", Curve({{0.f, 0.f}, {1.f, 5.f}, {1.f, 50.f}, {2.f, 60.f}}), 0.5f, 2.5f},
        {"held (Constant)", Curve({{0.f, 1.f}, {1.f, 2.f}, {2.f, 3.f}}, AnimationCurve::Interpolation::Constant), 1.5f, 2.f},
        {"a single key", Curve({{1.f, 4.f}}), 3.f, 4.f},
        {"no keys", Curve({}), 1.f, 0.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve.Evaluate(c.time), c.expected) << c.what;
}

TEST(AnimationCurveTest, SpriteCurvesShowTheLastKeyAtOrBeforeTheTime) {
    AnimationCurve curve;
    curve.property = AnimationCurve::Property::Sprite;
    curve.sprites = {{0.5f, SpriteRef{"a.svg"}}, {1.f, SpriteRef{"b.svg"}}, {2.f, SpriteRef{"c.svg"}}};
    const std::vector<std::pair<float, std::string>> cases = {
        {0.f, "a.svg"}, {0.5f, "a.svg"}, {0.99f, "a.svg"}, {1.f, "b.svg"}, {1.5f, "b.svg"}, {2.f, "c.svg"}, {9.f, "c.svg"}};
    for (const auto& [time, expected] : cases) {
        const SpriteRef* shown = curve.EvaluateSprite(time);
        ASSERT_NE(shown, nullptr) << time;
        EXPECT_EQ(shown->path, expected) << time;
    }
    EXPECT_EQ(AnimationCurve{}.EvaluateSprite(1.f), nullptr);
}

} // namespace
} // namespace fern::engine
