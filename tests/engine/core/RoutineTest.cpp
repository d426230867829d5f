/*
 * Checks when routines go on and when they are dropped. Time and the scene manager are shared by
 * the whole process, so the fixture resets both around each test and starts from an empty scene.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
        Time::Reset();
    }
    void TearDown() override {
        Time::Reset();
        SceneManager::Shutdown();
    }
    // Time moves first so that the update already sees the new moment. EndFrame is not part of
    // this; a test that needs it calls it itself.
    static void Frame(float seconds) {
        Time::Advance(seconds);
        SceneManager::Update();
    }
};

TEST_F(RoutineTest, WaitsUntilItsConditionAndUnscaledWaitsRunWhilePaused) {
    bool ready = false;
    int steps = 0;
    SceneManager::StartRoutine().WaitUntil([&] { return ready; }).Do([&] { ++steps; });
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(steps, 0);
    ready = true;
    Frame(0.1f);
    EXPECT_EQ(steps, 1);

    Time::SetTimeScale(0);
    int unscaled = 0, scaled = 0;
    SceneManager::StartRoutine().WaitUnscaledSeconds(0.3f).Do([&] { ++unscaled; });
    SceneManager::StartRoutine().WaitSeconds(0.3f).Do([&] { ++scaled; });
    // Four frames make 0.4 s, enough for a wait of 0.3 s, yet at time scale 0 the scaled clock
    // stands still.
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
}

TEST_F(RoutineTest, ARoutineEndsWithTheObjectThatOwnsIt) {
    auto* owner = SceneObject::Create("owner");
    int ran = 0;
    SceneManager::StartRoutine(owner).WaitFrame().Do([&] { ++ran; });
    auto* inScene = SceneObject::Create("in the scene");
    SceneManager::StartRoutine(inScene).WaitSeconds(0.1f).Do([&] { ++ran; });
    SceneObject::Destroy(owner);
    SceneManager::EndFrame();
    // A scene change ends the routines of the scene's objects too.
    SceneManager::Register("Next", [] {});
    SceneManager::LoadScene("Next");
    SceneManager::EndFrame();
    // No frame has run before this point, so both routines were still waiting when their owners
    // went. These 0.3 s would be enough to finish either wait.
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_EQ(ran, 0);
}

}  // namespace
