#pragma once
// A headless scene with a fresh clock and idle shared animators; Frame() advances the clock by one
// frame time and steps an animator.
#include <gtest/gtest.h>

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

class AnimationFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 0.25f;  // exact in binary, so times compare exactly

    void SetUp() override {
        engine::SceneManager::CreateEmptyScene("Test");
        engine::Time::Reset();
        AnimationManager::Setup();
    }
    void Frame(CustomAnimator& animator, float dt = FrameTime) {
        engine::Time::Advance(dt);
        animator.Step();
    }
};
