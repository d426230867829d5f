/*
 * Loads scenes by name and checks what they leave in global state: the named objects, the cameras
 * and services held by Config, and the application's quit request. The fixture registers the
 * scenes with default command line options after the panel fixture's own set-up, so the tests can
 * load them straight away.
 */
#include "app/Scenes.h"

#include "board/GameController.h"
#include "board/LevelController.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "services/Bootstrap.h"
#include "services/Config.h"
#include "services/LevelMap.h"
#include "ui/PanelFixture.h"
#include "ui/level/Level.h"

using namespace engine;

namespace {

class ScenesTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        app::RegisterScenes(app::CommandLine{});
    }
};

// The level scene on its own: cameras with the start-up, sound and launch counter made when missing, and
// the level screen reporting for the first level without a result, numbered from 1.
TEST_F(ScenesTest, TheGameSceneStartsPlayingWithSound) {
    SceneManager::LoadSceneNow("Game");
    SceneObject* main = SceneObject::FindGlobal(Config::MainCameraName);
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->GetComponent<Bootstrap>(), nullptr);
    EXPECT_EQ(Camera::Main(), main->GetComponent<Camera>());
    ASSERT_NE(Config::GuiCamera, nullptr);
    EXPECT_GT(Config::GuiCamera->Depth, Camera::Main()->Depth);
    EXPECT_NE(Config::AudioManager, nullptr);
    EXPECT_NE(Config::OpensCounter, nullptr);
    // The level screen is looked up only after a few frames have run, not straight after loading.
    for (int i = 0; i < 3; ++i) Application::Get()->RunFrame();
    auto* game = SceneObject::FindGlobal("GameController")->GetComponent<GameController>();
    ASSERT_NE(game->Levels(), nullptr);
    // Casting the address gives null for another screen type, so a mismatch fails the check
    // instead of throwing.
    EXPECT_NE(dynamic_cast<UI::Level*>(&game->Levels()->Current()), nullptr);
    EXPECT_GE(LevelMap::GetInstance().CurrentLevelNumber, 1);
}

TEST_F(ScenesTest, ScenesNotInThisBuildEndTheGame) {
    for (const char* scene : {"Menu", "Pwyw"}) {
        // A new capture for each scene, so the message of the first can't satisfy the check for
        // the second.
        LogCapture log;
        SceneManager::LoadSceneNow(scene);
        EXPECT_TRUE(Application::Get()->QuitRequested()) << scene;
        EXPECT_TRUE(
            log.Contains(Log::Level::Info, std::string("The scene \"") + scene + "\" is not in this build"));
    }
}

}  // namespace
