/*
 * Starts a headless application, draws a camera background and a screen-scaled canvas, then
 * resizes the real SDL window and reads pixels back from the renderer. Nothing tells the camera or
 * canvas about the new size, so a correct picture means they took it up through the frame loop.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"

using namespace engine;

namespace {

// The window is resized under a running frame loop: the render output, the cameras and the canvases
// all follow, with no call from the game.
TEST(ResizeTest, CamerasAndCanvasesFollowTheWindowSize) {
    auto app = rendertest::StartHeadless(300, 400);
    ASSERT_NE(app, nullptr);
    SceneManager::CreateEmptyScene("Resize");
    SceneObject* camObject = SceneObject::Create("Main Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->BackgroundColor = Color(0, 0, 1);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->UIScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {300, 400};
    scaler->MatchWidthOrHeight = 1;
    // A red strip along the right edge, 30 reference units wide.
    auto* strip = SceneObject::Create("Strip", canvas)->AddComponent<Image>();
    strip->Color = Color(1, 0, 0);
    // The anchors meet on the right edge, so the width is the 30 from SizeDelta, while the height
    // stretches with the canvas. The right-hand pivot makes the strip grow leftwards: at scale 1
    // it covers x 270 to 300.
    auto* r = strip->LayoutRect();
    r->AnchorMin = {1, 0};
    r->AnchorMax = {1, 1};
    r->Pivot = {1, 0.5f};
    r->SizeDelta = {30, 0};
    app->RunFrame();
    EXPECT_TRUE(rendertest::Near(app->Renderer()->ReadPixel(295, 200), Color(1, 0, 0)));

    auto* window = static_cast<SDL_Window*>(app->SdlWindow());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 600, 800);
    app->RunFrame();
    app->RunFrame();
    // Stops the test if the output is still 300 by 400, because the pixels read below lie outside
    // that size.
    ASSERT_EQ(app->Renderer()->OutputWidth(), 600);
    EXPECT_EQ(Screen::Width(), 600);
    EXPECT_NEAR(cam->Aspect(), 0.75f, 1e-4f);
    Renderer* renderer = app->Renderer();
    renderer->RenderFrame();
    EXPECT_TRUE(rendertest::Near(renderer->ReadPixel(590, 700), Color(1, 0, 0)))
        << "the strip keeps to the edge";
    EXPECT_TRUE(rendertest::Near(renderer->ReadPixel(530, 700), Color(0, 0, 1))) << "60 pixels at scale 2";
    EXPECT_TRUE(rendertest::Near(renderer->ReadPixel(100, 700), Color(0, 0, 1)));
}

}  // namespace
