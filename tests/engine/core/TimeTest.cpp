#include <gtest/gtest.h>

#include "engine/core/Time.h"

using engine::Time;

namespace {

TEST(TimeTest, TimeScaleSlowsScaledTimeOnly) {
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::Advance(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(-1);  // never runs time backwards
    Time::Advance(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::Now(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.2f);
    // A stalled frame counts as a quarter second at most, so nothing leaps far past its end.
    Time::SetTimeScale(1);
    Time::Advance(3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    Time::Reset();
}

}  // namespace
