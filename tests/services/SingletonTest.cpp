/*
 * Checks the life of a Singleton component: made on first use, found if a scene already holds one,
 * and refused once destroyed. Instance() does all of this, and the log tells which path it took.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "services/Singleton.h"

namespace {

// Each test has a type of its own, because a destroyed instance leaves its type answering null
// from then on. The class names matter too: they appear in the object's name and in the warning.
class StorePageOpenerForTest : public Singleton<StorePageOpenerForTest> {};
class TwiceMadeForTest : public Singleton<TwiceMadeForTest> {};
class PlacedForTest : public Singleton<PlacedForTest> {};

TEST(Singleton, CreatesOnePersistentInstanceAndRefusesAfterItsDestruction) {
    engine::SceneManager::CreateEmptyScene("Test");
    engine::LogCapture log;
    StorePageOpenerForTest* first = StorePageOpenerForTest::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SceneObject().Name, "~StorePageOpenerForTest");
    EXPECT_EQ(first->SceneObject().Scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(StorePageOpenerForTest::Instance(), first);

    // EndFrame has to follow Destroy for the object to be gone when Instance() is asked again.
    engine::SceneObject::Destroy(&first->SceneObject());
    engine::SceneManager::EndFrame();
    EXPECT_EQ(StorePageOpenerForTest::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning,
                             "[Singleton] Instance 'StorePageOpenerForTest' already destroyed on application "
                             "quit. Won't create again - returning null."));
}

TEST(Singleton, FindsTheOneAlreadyInTheSceneAndComplainsAboutTwo) {
    engine::SceneManager::CreateEmptyScene("Test");
    engine::LogCapture log;
    auto* placed = engine::SceneObject::Create("Store")->AddComponent<PlacedForTest>();
    // The placed component is returned as it is, on its own object "Store", and no "~" object is
    // made.
    EXPECT_EQ(PlacedForTest::Instance(), placed);
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Store"));

    engine::SceneObject::Create("A")->AddComponent<TwiceMadeForTest>();
    engine::SceneObject::Create("B")->AddComponent<TwiceMadeForTest>();
    // Two instances are an error in the log, yet the caller still gets one of them.
    EXPECT_NE(TwiceMadeForTest::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "there should never be more than 1 singleton!"));
}

}  // namespace
