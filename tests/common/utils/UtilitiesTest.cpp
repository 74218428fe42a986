#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "common/utils/BasicTimer.h"
#include "common/utils/TollekBoundsExtensions.h"
#include "common/utils/TollekCollectionExtensions.h"
#include "common/utils/TollekIntExtensions.h"
#include "engine/core/GameError.h"

namespace fern {
namespace {

TEST(TollekIntExtensionsTest, ScaleRoundsHalvesToEven) {
    struct Case {
        int x;
        float s;
        int expected;
    };
    for (const Case& c : {Case{3, 0.5f, 2}, Case{5, 0.5f, 2}, Case{7, 0.5f, 4}, Case{1, 0.5f, 0}, Case{-5, 0.5f, -2},
                          Case{100, 1.15f, 115}, Case{10, 0.25f, 2}, Case{0, 3.f, 0}, Case{40, 1.5f, 60}}) {
        EXPECT_EQ(TollekIntExtensions::Scale(c.x, c.s), c.expected) << c.x << " x " << c.s;
    }
    EXPECT_TRUE(TollekIntExtensions::InRange(3, 3, 5));
    EXPECT_TRUE(TollekIntExtensions::InRange(5, 3, 5));
    EXPECT_FALSE(TollekIntExtensions::InRange(6, 3, 5));
    EXPECT_FALSE(TollekFloatExtensions::IsInRangeExclusive(3.f, 3.f, 5.f));
    EXPECT_TRUE(TollekFloatExtensions::IsInRangeExclusive(4.f, 3.f, 5.f));
    EXPECT_EQ(TollekFloatExtensions::NegateIf(2.f, true), -2.f);
    EXPECT_EQ(TollekFloatExtensions::NegateIf(2.f, false), 2.f);
}

TEST(BasicTimerTest, FinishesOneUpdateAfterTheTimeIsReached) {
    BasicTimer timer;
    EXPECT_FALSE(timer.UpdateBy(1.f)); // stopped timers do not run
    timer.Start(1.f);
    EXPECT_FALSE(timer.UpdateBy(0.4f)); // time 0 before the check
    EXPECT_FALSE(timer.UpdateBy(0.4f)); // 0.4
    EXPECT_FALSE(timer.UpdateBy(0.4f)); // 0.8
    EXPECT_TRUE(timer.UpdateBy(0.4f));  // 1.2: finished
    EXPECT_TRUE(timer.HasFinished());
    EXPECT_FALSE(timer.UpdateBy(0.4f)); // only the finishing call says true
    EXPECT_FLOAT_EQ(timer.Progress(), 1.f);

    timer.Restart();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FLOAT_EQ(timer.duration, 1.f);
    EXPECT_FLOAT_EQ(timer.Progress(), 0.f);
    timer.Stop();
    EXPECT_FALSE(timer.HasStarted());

    BasicTimer instant;
    instant.Start(0.f);
    EXPECT_FLOAT_EQ(instant.Progress(), 1.f);
    EXPECT_TRUE(instant.UpdateBy(0.f));
}

TEST(TollekBoundsExtensionsTest, AnchorsOnTheBox) {
    engine::Bounds box{{10.f, 20.f, 0.f}, {2.f, 4.f, 0.f}};
    struct Case {
        Anchor anchor;
        float x, y;
    };
    for (const Case& c : {Case{Anchor::Center, 10, 20}, Case{Anchor::Left, 8, 20}, Case{Anchor::Right, 12, 20},
                          Case{Anchor::Feet, 10, 16}, Case{Anchor::Top, 10, 24}, Case{Anchor::BottomLeft, 8, 16},
                          Case{Anchor::BottomRight, 12, 16}, Case{Anchor::TopLeft, 8, 24}, Case{Anchor::TopRight, 12, 24}}) {
        auto p = TollekBoundsExtensions::PositionAt(box, c.anchor);
        EXPECT_FLOAT_EQ(p.x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(p.y, c.y) << static_cast<int>(c.anchor);
    }
    try {
        TollekBoundsExtensions::PositionAt(box, static_cast<Anchor>(42));
        FAIL();
    } catch (const engine::GameError& e) {
        EXPECT_STREQ(e.what(), "unknown anchor value: 42");
    }
}

TEST(TollekCollectionExtensionsTest, DictionaryListAndSequenceHelpers) {
    std::map<std::string, int> counts;
    TollekDictionaryExtensions::GetOrCreate(counts, "a") += 2;
    TollekDictionaryExtensions::GetOrCreate(counts, "a") += 3;
    EXPECT_EQ(counts["a"], 5);

    EXPECT_EQ(TollekListExtensions::RandomPick(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(TollekListExtensions::RandomPick(std::vector<int>{}), 0);
    engine::Random::InitState(7);
    std::vector<int> picks(3, 0);
    for (int i = 0; i < 300; ++i) ++picks[static_cast<std::size_t>(TollekListExtensions::RandomPick(std::vector<int>{0, 1, 2}))];
    for (int n : picks) EXPECT_GT(n, 60); // every element is reachable, roughly uniformly

    std::vector<int> values{2, 3, 4};
    int sum = 0;
    LinqExtensions::ForEach(values, [&](int v, int index) { sum += v * index; });
    EXPECT_EQ(sum, 3 + 8);
    EXPECT_EQ(LinqExtensions::Product(values), 24);
    EXPECT_EQ(LinqExtensions::Product(std::vector<float>{}), 1.f);
    auto indexed = LinqExtensions::WithIndex(std::vector<std::string>{"x", "y"});
    EXPECT_EQ(indexed[1], (std::pair<std::string, int>{"y", 1}));
    auto one = std::make_shared<int>(1);
    EXPECT_EQ(LinqExtensions::WhereNotNull(std::vector<std::shared_ptr<int>>{nullptr, one, nullptr}).size(), 1u);
}

} // namespace
} // namespace fern
