#include <gtest/gtest.h>

#include "engine/core/Time.h"

using engine::Time;

namespace {

TEST(TimeTest, TimeScaleSlowsScaledTimeOnly) {
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::Advance(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(-1);  // never runs time backwards
    Time::Advance(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    // A stalled frame counts as a quarter second at most, so nothing leaps far past its end.
    Time::SetTimeScale(1);
    Time::Advance(3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    Time::Reset();
}

}  // namespace
