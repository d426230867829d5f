/*
 * Checks what the bootstrap component sets up when it is added to the main camera: time settings,
 * resolution, downloader, camera sizes and the background canvas. Each test creates both cameras
 * and the component through one helper, then inspects the static configuration, the scene or
 * rendered pixels. Options that the component reads must be set before that helper runs.
 */
#include "services/Bootstrap.h"

#include <cmath>

#include "board/GameToken.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "services/AssetBundleDownloader.h"
#include "services/Config.h"
#include "services/Settings.h"
#include "services/ViewportScaler.h"
#include "ui/PanelFixture.h"

using namespace engine;

namespace {

class BootstrapTest : public PanelFixture {
protected:
    // The resolution is static, so the "hd" chosen in one test would otherwise reach the next.
    void TearDown() override {
        Config::Resolution = Config::ResolutionSdText;
        PanelFixture::TearDown();
    }
    Bootstrap* Start() {
        gui = SceneObject::Create("GUI Camera")->AddComponent<Camera>();
        main = SceneObject::Create(Config::MainCameraName)->AddComponent<Camera>();
        // The component does its work while being added, without a frame, so both cameras have to
        // exist by now.
        return main->SceneObject().AddComponent<Bootstrap>(gui);
    }
    Camera* gui = nullptr;
    Camera* main = nullptr;
};

TEST_F(BootstrapTest, PreparesTheSceneBeforeItsController) {
    // Start from values other than the expected ones, so that 1 and 30 below prove the component
    // set them.
    Time::SetTimeScale(0);
    Time::SetTargetFrameRate(60);
    Bootstrap* bootstrap = Start();
    ASSERT_TRUE(bootstrap->Started());
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Config::Resolution, "sd");
    EXPECT_EQ(bootstrap->Downloader(), main->SceneObject().GetComponent<AssetBundleDownloader>());
    EXPECT_EQ(sprites.RemoteAssetBundlesDownloader(), bootstrap->Downloader());
    EXPECT_EQ(Config::GuiCamera, gui);
    // An orthographic size is half the visible height: 2732 pixels at 100 per unit are 27.32
    // units, and half of that is 13.66.
    EXPECT_EQ(main->OrthographicSize, 13.66f);
    EXPECT_EQ(gui->OrthographicSize, 13.66f);
    EXPECT_NE(gui->SceneObject().GetComponent<ViewportScaler>(), nullptr);
    EXPECT_EQ(Config::ReferenceSize, (Vector2{1537, 2732}));

    // The screen-filling background hangs behind the board on the main camera.
    SceneObject* background = SceneObject::FindGlobal("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Layer, Layers::NameToLayer("Default"));
    auto* canvas = background->GetComponent<Canvas>();
    EXPECT_EQ(canvas->RenderMode, Canvas::RenderModeEnum::ScreenSpaceCamera);
    EXPECT_EQ(canvas->WorldCamera, main);
    EXPECT_EQ(canvas->PlaneDistance, 1);
    EXPECT_EQ(canvas->SortingLayerName, "Background");
    EXPECT_EQ(background->GetComponent<CanvasScaler>()->MatchWidthOrHeight, 1);
    ASSERT_NE(Config::Background, nullptr);
    EXPECT_EQ(Config::Background->Parent(), background);
    ASSERT_EQ(Config::BackgroundSprites.size(), 1u);
    EXPECT_NE(Config::BackgroundSprites[0], nullptr);
}

// The background is drawn first on the main camera, so the board's sprites show in front of it.
TEST_F(BootstrapTest, TheBoardShowsInFrontOfTheBackground) {
    Start();
    Renderer* renderer = Application::Get()->Renderer();
    ASSERT_NE(renderer, nullptr);
    renderer->RenderFrame();
    Color paper = renderer->ReadPixel(540, 960);
    auto* token = SceneObject::Create("Token")->AddComponent<SpriteRenderer>();
    token->Sprite = sprites.GetTokenSprite(GameToken::TypeEnum::Hexa);
    ASSERT_NE(token->Sprite, nullptr);
    renderer->RenderFrame();
    // The same pixel as before, with the token as the one thing added, so a changed colour shows
    // that it covers the background.
    Color board = renderer->ReadPixel(540, 960);
    // Differences are summed over the channels: 0.1, 0.06 and 0.05 make 0.21 and pass, though no
    // channel alone would.
    EXPECT_GT(std::fabs(board.R - paper.R) + std::fabs(board.G - paper.G) + std::fabs(board.B - paper.B),
              0.2f);
}

TEST_F(BootstrapTest, UltraHDPrefersHighDefinitionBeforeAnySpriteLoads) {
    Settings::SetOption(Settings::Options::UHD, true);
    Start();
    EXPECT_EQ(Config::Resolution, "hd");
    // TearDown restores the resolution but not this option. EXPECT lets the test continue after a
    // mismatch, so this line is still reached.
    Settings::SetOption(Settings::Options::UHD, false);
}

}  // namespace
