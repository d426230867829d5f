#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "services/Bootstrap.h"
#include "services/Config.h"
#include "services/ViewportScaler.h"

using namespace engine;

namespace {

struct ScreenCase {
    int width, height;
    Vector2 referenceSize;
    float x, width01;
};

class ViewportScalerTest : public testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
        _savedReference = Config::ReferenceSize;
    }
    void TearDown() override {
        Config::ReferenceSize = _savedReference;
        SceneManager::Shutdown();
    }
    Vector2 _savedReference;
};

// The start-up picks the reference size from the main camera's aspect; the interface camera then keeps
// that aspect, centred, with bands at the sides of wider screens.
TEST_P(ViewportScalerTest, InterfaceKeepsTheReferenceAspect) {
    const ScreenCase& c = GetParam();
    Screen::SetSizeWithoutApplication(c.width, c.height);
    SceneObject::Create("Main Camera")->AddComponent<Camera>();
    Config::ReferenceSize = Bootstrap::ReferenceSizeFor(float(c.width) / float(c.height));
    EXPECT_EQ(Config::ReferenceSize, c.referenceSize);

    auto* gui = SceneObject::Create("GUI Camera")->AddComponent<Camera>();
    gui->SceneObject().AddComponent<ViewportScaler>();
    EXPECT_NEAR(gui->Viewport.X, c.x, 1e-3);
    EXPECT_EQ(gui->Viewport.Y, 0);
    EXPECT_NEAR(gui->Viewport.Width, c.width01, 1e-3);
    EXPECT_EQ(gui->Viewport.Height, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewportScalerTest,
                         testing::Values(ScreenCase{1080, 1920, {1537, 2732}, 0, 1},
                                         ScreenCase{2732, 2048, {2048, 2732}, 0.219f, 0.562f},
                                         ScreenCase{1536, 2048, {2048, 2732}, 0, 1}));

TEST(ViewportScaler, FollowsTheMainCameraWhenItsAspectChanges) {
    SceneManager::Shutdown();
    SceneManager::CreateEmptyScene("Test");
    Vector2 saved = Config::ReferenceSize;
    Config::ReferenceSize = {1537, 2732};
    Screen::SetSizeWithoutApplication(1080, 1920);
    SceneObject::Create("Main Camera")->AddComponent<Camera>();
    auto* gui = SceneObject::Create("GUI Camera")->AddComponent<Camera>();
    auto* scaler = gui->SceneObject().AddComponent<ViewportScaler>();
    EXPECT_EQ(gui->Viewport.Width, 1);

    // A window turned to landscape: the interface shrinks to a centred portrait band.
    Screen::SetSizeWithoutApplication(1920, 1080);
    scaler->Update();
    float m = (1920 - 1080 / 2732.0f * 1537) / 1920;
    EXPECT_NEAR(gui->Viewport.X, m / 2, 1e-4);
    EXPECT_NEAR(gui->Viewport.Width, 1 - m, 1e-4);
    Config::ReferenceSize = saved;
    SceneManager::Shutdown();
}

}  // namespace
