/*
 * Pins down how a level id is formatted, ordered, range-checked, compared and hashed. Ids store
 * zero-based island and level numbers, while most text forms and the numeric code count from one,
 * so the tests build ids both ways.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <unordered_set>

#include "config/LevelId.h"

namespace fern {
namespace {

TEST(LevelIdTest, TextFormsUseHumanizedNumbers) {
    struct Case {
        LevelId id;
        std::string idString, analytics, islandAnalytics, toString;
        // The code is the one-based island times 1000 plus the one-based level: (0, 4) gives 1 *
        // 1000 + 5 = 1005.
        int code;
    };
    const Case cases[] = {
        {LevelId(0, 4), "1-5", "Level-01-05", "Island-01", "(0, 4)", 1005},
        {LevelId::Humanized(2, 2), "2-2", "Level-02-02", "Island-02", "(1, 1)", 2002},
        {LevelId::Humanized(10, 12), "10-12", "Level-10-12", "Island-10", "(9, 11)", 10012},
        {LevelId::Humanized(1, 3), "1-3", "Level-01-03", "Island-01", "(0, 2)", 1003},
    };
    for (const auto& c : cases) {
        // Names the table row in a failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.idString);
        EXPECT_EQ(c.id.AsIdString(), c.idString);
        EXPECT_EQ(c.id.AsAnalyticsIdentifier(), c.analytics);
        EXPECT_EQ(c.id.AsIslandAnalyticsIdentifier(), c.islandAnalytics);
        EXPECT_EQ(c.id.ToString(), c.toString);
        EXPECT_EQ(c.id.AsCode(), c.code);
    }
    EXPECT_EQ(LevelId::Humanized(2, 2), LevelId(1, 1));
    EXPECT_EQ(LevelId(1, 1).AsTuple(), std::make_pair(1, 1));
    EXPECT_EQ(LevelId(0, 4).AsHumanizedTuple(), std::make_pair(1, 5));
    EXPECT_EQ(LevelId(0, 4).AsZeroPaddedTuple(), std::make_pair(std::string("01"), std::string("05")));
}

TEST(LevelIdTest, OrdersLexicographicallyIslandFirst) {
    EXPECT_TRUE(LevelId(0, 9) < LevelId(1, 0));
    EXPECT_TRUE(LevelId(1, 0) >= LevelId(0, 9));
    EXPECT_TRUE(LevelId(1, 0) > LevelId(0, 9));
    EXPECT_TRUE(LevelId(1, 2) <= LevelId(1, 2));
    EXPECT_FALSE(LevelId(1, 3) < LevelId(1, 2));
    EXPECT_TRUE(LevelId(1, 2) != LevelId(2, 1));
}

// Island and level are each tested against their own bounds, both inclusive. (2, 0) has an island
// within 1 to 4, but level 0 is below 1, so it is outside although it sorts between the bounds.
TEST(LevelIdTest, InRangeIsARectangleNotTheLexicographicSpan) {
    const LevelId start = LevelId::Humanized(2, 2); // (1, 1)
    const LevelId end = LevelId::Humanized(5, 6);   // (4, 5)
    EXPECT_FALSE(LevelId(2, 0).InRange(start, end)); // lexicographically between the bounds
    EXPECT_TRUE(LevelId(2, 0) > start && LevelId(2, 0) < end);
    EXPECT_TRUE(LevelId(3, 3).InRange(start, end));
    EXPECT_TRUE(start.InRange(start, end));
    EXPECT_TRUE(end.InRange(start, end));
    EXPECT_FALSE(LevelId(4, 6).InRange(start, end));
    EXPECT_FALSE(LevelId(5, 1).InRange(start, end));
}

TEST(LevelIdTest, EqualsAnUntypedValueOnlyWhenItHoldsAnEqualId) {
    LevelId id(1, 2);
    EXPECT_TRUE(id.Equals(std::any(LevelId(1, 2))));
    EXPECT_FALSE(id.Equals(std::any(LevelId(2, 1))));
    // A value of another type, or an empty any, compares unequal and must not throw.
    EXPECT_FALSE(id.Equals(std::any(1002)));
    EXPECT_FALSE(id.Equals(std::any()));
    EXPECT_TRUE(id.Equals(LevelId(1, 2)));
}

TEST(LevelIdTest, HashCombinesBothFields) {
    EXPECT_EQ(LevelId(1, 2).GetHashCode(), LevelId(1, 2).GetHashCode());
    // Swapped fields must hash differently, which rules out a symmetric mix such as a plain xor or
    // sum.
    EXPECT_NE(LevelId(1, 2).GetHashCode(), LevelId(2, 1).GetHashCode());
    // The fourth id repeats the first, so three remain.
    std::unordered_set<LevelId> ids{LevelId(0, 0), LevelId(0, 1), LevelId(1, 0), LevelId(0, 0)};
    EXPECT_EQ(ids.size(), 3u);
}

} // namespace
} // namespace fern
