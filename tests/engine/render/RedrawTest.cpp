// A still screen is not drawn again, and every kind of change draws the next frame: a moving or
// recoloured picture (an animation, a job, input that moves something, a blinking caret all come down to
// these), new glyph pixels, a resize, an expose or render-target reset, and a screenshot.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class RedrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app = rendertest::StartHeadless(200, 150).release(); }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(app, nullptr);
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Redraw");
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->Transform().LocalPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->OrthographicSize = 1.5f;
        std::vector<uint8_t> white(16 * 16 * 4, 255);
        _pixels = Texture::FromPixels(16, 16, white.data(), "white");
        SceneObject* o = SceneObject::Create("Picture");
        _picture = o->AddComponent<SpriteRenderer>();
        _picture->Sprite = Sprite::Create(_pixels, "white", 16);
        app->RunFrame();
        app->RunFrame();
    }
    // Frames drawn by one more frame of the application.
    uint64_t DrawnByNextFrame() {
        const uint64_t before = app->Renderer()->FramesDrawn();
        app->RunFrame();
        return app->Renderer()->FramesDrawn() - before;
    }

    static inline Application* app = nullptr;
    std::shared_ptr<Texture> _pixels;
    SpriteRenderer* _picture = nullptr;
};

TEST_F(RedrawTest, AStillScreenIsNotDrawnAgain) {
    EXPECT_EQ(DrawnByNextFrame(), 0u);
    EXPECT_EQ(DrawnByNextFrame(), 0u);
}

TEST_F(RedrawTest, EveryKindOfChangeDrawsTheNextFrameOnce) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved",
         [&] {
             _picture->SceneObject().Transform().LocalPosition = {0.3f, 0, 0};
         }},
        {"recoloured",
         [&] {
             _picture->Color = {1, 0, 0, 0.5f};
         }},
        {"hidden", [&] { _picture->SceneObject().SetActive(false); }},
        {"shown", [&] { _picture->SceneObject().SetActive(true); }},
        {"new pixels",
         [&] {
             const uint8_t red[4] = {255, 0, 0, 255};
             _pixels->UpdatePixels(3, 3, 1, 1, red);
         }},
        {"exposed", [&] { app->Renderer()->Invalidate(); }},
        {"reset", [&] { app->Renderer()->NotifyReset(); }},
        {"resized", [&] { app->Renderer()->UpdateOutputSize(); }},
        {"screenshot", [&] { app->CaptureScreenshot(::testing::TempDir() + "redraw.png"); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(DrawnByNextFrame(), 1u) << what;
        EXPECT_EQ(DrawnByNextFrame(), 0u) << what << ", then still";
    }
}

}  // namespace
