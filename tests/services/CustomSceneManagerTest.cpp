/*
 * Follows CustomSceneManager through scene changes, looking at the current scene, the previous one
 * and the flag handed to the next scene. All of this is static state, so each test starts from the
 * fixture's "Menu", and its checks depend on the order of the loads before them.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "services/CustomSceneManager.h"

namespace {

using Flag = CustomSceneManager::Flag;

struct CustomSceneManagerTest : testing::Test {
    void SetUp() override {
        CustomSceneManager::ResetForTests();
        // Builders that do nothing: the tests need the names to be loadable, not the scenes
        // themselves.
        for (const char* name : {"Menu", "Game", "Pwyw"}) engine::SceneManager::Register(name, [] {});
        engine::SceneManager::CreateEmptyScene("Menu");
    }
    void TearDown() override { CustomSceneManager::ResetForTests(); }
};

TEST_F(CustomSceneManagerTest, OnlyTheFirstSceneIsTheFirstScene) {
    EXPECT_TRUE(CustomSceneManager::IsFirstScene());
    CustomSceneManager::Reload();
    EXPECT_FALSE(CustomSceneManager::IsFirstScene());
    // The engine's load is still pending here, yet the manager already counts the change of scene.
    EXPECT_TRUE(engine::SceneManager::HasPendingLoad());
}

TEST_F(CustomSceneManagerTest, GameThenPreviousReturnsToTheMenuWithoutAFlag) {
    CustomSceneManager::LoadScene("Game", Flag::ShowFinalPwyw);
    EXPECT_EQ(CustomSceneManager::ThisScene(), "Game");
    EXPECT_EQ(CustomSceneManager::PreviousScene(), "Menu");
    CustomSceneManager::LoadPreviousScene();
    EXPECT_EQ(CustomSceneManager::ThisScene(), "Menu");
    EXPECT_EQ(CustomSceneManager::PreviousScene(), "Game");
    // ShowFinalPwyw was not popped in "Game", so the second load must replace it with None rather
    // than pass it on to the menu.
    EXPECT_EQ(CustomSceneManager::PopFlag(), Flag::None);
}

TEST_F(CustomSceneManagerTest, TheFlagIsReadOnce) {
    CustomSceneManager::Reload(Flag::ShowOptions);
    EXPECT_EQ(CustomSceneManager::ThisScene(), "Menu");
    EXPECT_EQ(CustomSceneManager::PopFlag(), Flag::ShowOptions);
    EXPECT_EQ(CustomSceneManager::PopFlag(), Flag::None);
}

TEST_F(CustomSceneManagerTest, GameToPwywAndBackToGame) {
    CustomSceneManager::LoadScene("Game");
    CustomSceneManager::LoadScene("Pwyw", Flag::ShowFirstPwyw);
    EXPECT_EQ(CustomSceneManager::PopFlag(), Flag::ShowFirstPwyw);
    CustomSceneManager::LoadPreviousScene();
    EXPECT_EQ(CustomSceneManager::ThisScene(), "Game");
}

TEST_F(CustomSceneManagerTest, AProcessStartedInTheGameComesBackToItFromTheDonationScene) {
    // Makes "Game" the starting scene in place of the fixture's "Menu" without counting as a load.
    CustomSceneManager::StartedIn("Game");
    EXPECT_TRUE(CustomSceneManager::IsFirstScene());
    CustomSceneManager::LoadScene("Pwyw");
    EXPECT_EQ(CustomSceneManager::PreviousScene(), "Game");
    CustomSceneManager::LoadPreviousScene();
    EXPECT_EQ(CustomSceneManager::ThisScene(), "Game");
}

}  // namespace
