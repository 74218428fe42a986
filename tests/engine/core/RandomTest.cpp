/*
 * Checks the shared random generator: a seed fixes the sequence, a saved state resumes it, raw
 * output matches three pinned numbers, and ranged draws stay in bounds. The generator is reached
 * through static calls, so each test seeds it before drawing and does not depend on what ran
 * earlier.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/core/Random.h"

namespace fern::engine {
namespace {

std::vector<float> Draw(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::value());
    return out;
}

TEST(RandomTest, SameSeedSameSequenceAndStateRestores) {
    Random::InitState(1234);
    std::vector<float> first = Draw(20);
    Random::InitState(1234);
    EXPECT_EQ(Draw(20), first);
    Random::InitState(1235);
    EXPECT_NE(Draw(20), first);

    Random::InitState(7);
    Draw(5);
    Random::State saved = Random::GetState();
    std::vector<float> next = Draw(10);
    Draw(3);
    Random::SetState(saved);
    EXPECT_EQ(Draw(10), next);
    // A default-made State is refused with a GameError rather than taken as a point in the
    // sequence.
    EXPECT_THROW(Random::SetState(Random::State{}), GameError);
}

TEST(RandomTest, AlgorithmIsPinned) {
    // The battle replays depend on this exact sequence: changing it breaks every saved replay.
    Random::InitState(42);
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 3; ++i) raw.push_back(Random::NextUInt());
    EXPECT_EQ(raw, (std::vector<std::uint32_t>{4076870683u, 2922739962u, 1700172395u}));
}

TEST(RandomTest, RangesKeepTheirBounds) {
    Random::InitState(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.Magnitude(), 1.0f + 1e-6f);
    }
    // The int upper bound is exclusive, so only -2, -1, 0, 1 and 2 can occur; 2000 draws make
    // missing one practically impossible.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    // A reversed int range gives its first argument, just like the empty range above.
    EXPECT_EQ(Random::Range(4, 1), 4);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

} // namespace
} // namespace fern::engine
