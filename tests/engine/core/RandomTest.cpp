/*
 * Checks that the random numbers can be repeated from a seed and stay in their ranges. The
 * generator is shared by the whole process, so each test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

namespace {

TEST(RandomTest, TheSameSeedGivesTheSameNumbers) {
    auto draw = [] {
        std::vector<float> values;
        // Whole numbers and fractions are drawn in turn, so both kinds must follow from the one
        // seed.
        for (int i = 0; i < 20; ++i)
            values.push_back(i % 2 ? Random::Value() : float(Random::Range(0, 1000)));
        return values;
    };
    Random::Seed(42);
    std::vector<float> first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, RangesExcludeTheirTopAndValuesStayWithinZeroAndOne) {
    Random::Seed(7);
    struct Case {
        int min, max;
    };
    // The last case spans 2^32 - 1 values, more than an int can hold, so a width computed as int
    // would overflow.
    for (Case c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{-2147483647 - 1, 2147483647}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Small ranges come out whole: every value, the lowest included, is drawn.
        if (long(c.max) - c.min <= 4) {
            EXPECT_EQ(long(seen.size()), long(c.max) - c.min) << c.min << ".." << c.max;
        }
    }
    // An empty or reversed range gives its lower end instead of undefined numbers.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        // Unlike Range, Value may return its top, 1.0.
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
