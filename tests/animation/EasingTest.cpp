#include "animation/Easing.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    EasingFunc func;
    float atQuarter, atHalf, atThreeQuarters;  // for start 0, end 1
};

// Values of each curve from 0 to 1 at a quarter, half and three quarters of the way.
const Row Rows[] = {
    {"Linear", Easing::Linear, 0.25f, 0.5f, 0.75f},
    {"EaseOutCubic", Easing::EaseOutCubic, 0.578125f, 0.875f, 0.984375f},
    {"EaseOutQuint", Easing::EaseOutQuint, 0.76269531f, 0.96875f, 0.99902344f},
    {"EaseInCubic", Easing::EaseInCubic, 0.015625f, 0.125f, 0.421875f},
    {"EaseInOutCubic", Easing::EaseInOutCubic, 0.0625f, 0.5f, 0.9375f},
    {"EaseInQuartic", Easing::EaseInQuartic, -0.1484375f, -0.375f, -0.2109375f},
    {"EaseOutBack", Easing::EaseOutBack, 1.0f, 1.25f, 1.125f},
    {"EaseOutBackQuartic", Easing::EaseOutBackQuartic, 1.2109375f, 1.375f, 1.1484375f},
};

TEST(EasingTest, EveryCurveRunsFromStartToEndThroughItsShape) {
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(row.func(0, 0, 1, 2), 0);
        EXPECT_FLOAT_EQ(row.func(0.5f, 0, 1, 2), row.atQuarter);
        EXPECT_FLOAT_EQ(row.func(1, 0, 1, 2), row.atHalf);
        EXPECT_FLOAT_EQ(row.func(1.5f, 0, 1, 2), row.atThreeQuarters);
        EXPECT_NEAR(row.func(2, 0, 1, 2), 1, 1e-6f);
        // Any start and end: start + (end - start) * the unit curve, also downwards.
        EXPECT_NEAR(row.func(1, 10, 6, 2), 10 - 4 * row.atHalf, 1e-5f);
        EXPECT_FLOAT_EQ(row.func(1, 3, 3, 2), 3);
        EXPECT_EQ(row.func(0.3f, 2, 5, 0), 5);  // a job of no length is at its end
    }
}

TEST(EasingTest, ExtremesOfTheOvershootingCurves) {
    EXPECT_NEAR(Easing::EaseInQuartic(0.569f, 0, 1, 1), -0.393f, 1e-3f);
    EXPECT_NEAR(Easing::EaseOutBackQuartic(0.431f, 0, 1, 1), 1.393f, 1e-3f);
    EXPECT_FLOAT_EQ(Easing::EaseOutBack(0.5f, 2, 6, 1), 2 + 1.25f * 4);
    EXPECT_FLOAT_EQ(Easing::EaseInOutCubic(1.5f, 2, 6, 3), 4);
}

}  // namespace
