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
    cam->backgroundColor = Color(0, 0, 1);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {300, 400};
    scaler->matchWidthOrHeight = 1;
    // A red strip along the right edge, 30 reference units wide.
    auto* strip = SceneObject::Create("Strip", canvas)->AddComponent<Image>();
    strip->color = Color(1, 0, 0);
    auto* r = strip->layoutRect();
    r->anchorMin = {1, 0};
    r->anchorMax = {1, 1};
    r->pivot = {1, 0.5f};
    r->sizeDelta = {30, 0};
    app->RunFrame();
    EXPECT_TRUE(rendertest::Near(app->renderer()->ReadPixel(295, 200), Color(1, 0, 0)));

    auto* window = static_cast<SDL_Window*>(app->nativeWindow());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 600, 800);
    app->RunFrame();
    app->RunFrame();
    ASSERT_EQ(app->renderer()->outputWidth(), 600);
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_NEAR(cam->aspect(), 0.75f, 1e-4f);
    Renderer* renderer = app->renderer();
    renderer->RenderFrame();
    EXPECT_TRUE(rendertest::Near(renderer->ReadPixel(590, 700), Color(1, 0, 0)))
        << "the strip keeps to the edge";
    EXPECT_TRUE(rendertest::Near(renderer->ReadPixel(530, 700), Color(0, 0, 1))) << "60 pixels at scale 2";
    EXPECT_TRUE(rendertest::Near(renderer->ReadPixel(100, 700), Color(0, 0, 1)));
}

}  // namespace
