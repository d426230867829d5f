/*
 * Checks a camera's mapping between world units and screen pixels in both directions, for full and
 * partial viewports. Each case goes to the screen and back, so the two conversions are tested
 * against fixed numbers and against each other.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

TEST(CameraTest, ScreenAndWorldPointsMapBothWaysThroughTheViewport) {
    SceneManager::Shutdown();
    SceneManager::CreateEmptyScene("Test");
    Screen::SetSizeWithoutApplication(1080, 1920);
    SceneObject* o = SceneObject::Create("Main Camera");
    o->Transform().LocalPosition = {2, 3, -10};
    auto* cam = o->AddComponent<Camera>();
    cam->OrthographicSize = 13.66f;
    EXPECT_EQ(Camera::Main(), cam);
    EXPECT_NEAR(cam->Aspect(), 1080.0f / 1920, 1e-5f);

    struct Case {
        Rect viewport;
        Vector3 world;
        Vector3 screen;
    };
    // OrthographicSize is half the visible height, so 27.32 units fill 1920 pixels, about 70.3
    // pixels per unit. Screen z is the distance from the camera: in the second case 5 - (-10) =
    // 15.
    const float ppu = 1920 / 27.32f;
    const Case cases[] = {
        {{0, 0, 1, 1}, {2, 3, 0}, {540, 960, 10}},
        {{0, 0, 1, 1}, {3, 4, 5}, {540 + ppu, 960 + ppu, 15}},
        // The right half of the screen: centre moves, and half the width shows the same height.
        {{0.5f, 0, 0.5f, 1}, {2, 3, 0}, {810, 960, 10}},
        {{0, 0.5f, 1, 0.5f}, {2, 3 + 13.66f, 0}, {540, 1920, 10}},  // the top edge of the top half
    };
    for (const Case& c : cases) {
        cam->Viewport = c.viewport;
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.X, c.screen.X, 0.01f);
        EXPECT_NEAR(s.Y, c.screen.Y, 0.01f);
        EXPECT_NEAR(s.Z, c.screen.Z, 1e-4f);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.X, c.world.X, 1e-3f);
        EXPECT_NEAR(back.Y, c.world.Y, 1e-3f);
        EXPECT_NEAR(back.Z, c.world.Z, 1e-3f);
    }
    // An inactive camera no longer counts as the main one.
    o->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
