/*
 * Checks where layout rectangles end up in the world and how a canvas scaler turns screen pixels
 * into reference units. The rectangle tests hang children under a 1000 by 800 root centred on the
 * origin, set anchors, pivot, position and size, and compare two opposite world corners. Some
 * tests move the transform or change the parent afterwards to see the layout catch up. The scaler
 * tests set the screen size without a window and read scale and rectangle back.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRect.h"

using namespace engine;

namespace {

class LayoutRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
        parent = SceneObject::Create("Parent")->AddComponent<LayoutRect>();
        parent->SizeDelta = {1000, 800};  // a root rectangle: (-500, -400) to (500, 400)
    }
    LayoutRect* Child(SceneObject* under) {
        return SceneObject::Create("Child", under)->AddComponent<LayoutRect>();
    }
    LayoutRect* parent = nullptr;
};

// Two opposite corners are enough to fix the rectangle once its rotation is known. They are
// corners in the rectangle's own space, so under a mirror or a turn the first one need not be the
// lower left in the world.
void ExpectCorners(const LayoutRect& r, Vector2 bottomLeft, Vector2 topRight, const char* name) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    EXPECT_NEAR(c[0].X, bottomLeft.X, 1e-3f) << name;
    EXPECT_NEAR(c[0].Y, bottomLeft.Y, 1e-3f) << name;
    EXPECT_NEAR(c[2].X, topRight.X, 1e-3f) << name;
    EXPECT_NEAR(c[2].Y, topRight.Y, 1e-3f) << name;
}

TEST_F(LayoutRectTest, CornersFollowAnchorsPivotPositionSizeAndTransform) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Vector3 scale;
        float rotationZ;
        Vector2 bottomLeft, topRight;  // world corners 0 (local min) and 2 (local max)
    };
    // The top strip shows the stretched sum: 1000 wide less 100 gives 900, so x runs from -450 to
    // 450. Its top is 400 less 10, or 390, and it hangs 50 down to 340. For the mirrored case the
    // pivot stays at (-495, -395) and the width of 100 runs left to -595. In the turned case the
    // local corner (-50, -25) goes to (25, -50).
    const Case cases[] = {
        {"centre point",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 20},
         {100, 50},
         {1, 1, 1},
         0,
         {-40, -5},
         {60, 45}},
        {"bottom-left point",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {100, 100},
         {1, 1, 1},
         0,
         {-495, -395},
         {-395, -295}},
        {"top-right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 100},
         {1, 1, 1},
         0,
         {390, 290},
         {490, 390}},
        {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1, 1}, 0, {-500, -400}, {500, 400}},
        {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-100, 50}, {1, 1, 1}, 0, {-450, 340}, {450, 390}},
        {"mirrored in x",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {100, 100},
         {-1, 1, 1},
         0,
         {-495, -395},
         {-595, -295}},
        {"scaled about a bottom pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, 0},
         {0, 0},
         {100, 50},
         {2, 2, 1},
         0,
         {-100, 0},
         {100, 100}},
        {"turned 90 degrees",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {1, 1, 1},
         90,
         {25, -50},
         {-25, 50}},
    };
    for (const Case& c : cases) {
        LayoutRect* r = Child(&parent->SceneObject());
        r->AnchorMin = c.anchorMin;
        r->AnchorMax = c.anchorMax;
        r->Pivot = c.pivot;
        r->AnchoredPosition = c.position;
        r->SizeDelta = c.size;
        r->Transform().LocalScale = c.scale;
        // Scale and rotation act about the pivot, so they leave the point placed by anchors and
        // position where it is.
        r->Transform().LocalRotation = Quaternion::Euler(0, 0, c.rotationZ);
        ExpectCorners(*r, c.bottomLeft, c.topRight, c.name);
    }
}

TEST_F(LayoutRectTest, OffsetsSetTheCornersInsideStretchedAnchors) {
    LayoutRect* r = Child(&parent->SceneObject());
    r->AnchorMin = {0, 0};
    r->AnchorMax = {1, 1};
    r->SizeDelta = {0, 0};
    // The two offsets are set one after the other, and setting the second must leave the first
    // alone. From the root's corners, -500 + 10 and -400 + 20 give (-490, -380), and 500 - 30 and
    // 400 - 40 give (470, 360).
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    EXPECT_EQ(r->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(r->OffsetMax(), Vector2(-30, -40));
    ExpectCorners(*r, {-490, -380}, {470, 360}, "inset");

    // A grandchild hangs from the top centre of the inset rectangle.
    LayoutRect* g = Child(&r->SceneObject());
    // The inset rectangle's middle is at x -10 and its top at 360, so a child 200 wide and 100
    // tall hangs from -110 to 90 and from 360 down to 260.
    g->AnchorMin = g->AnchorMax = {0.5f, 1};
    g->Pivot = {0.5f, 1};
    g->SizeDelta = {200, 100};
    ExpectCorners(*g, {-110, 260}, {90, 360}, "nested");
    // The parent changing moves the child with it.
    r->SetOffsetMax({-30, -140});
    ExpectCorners(*g, {-110, 160}, {90, 260}, "nested after the parent shrank");
}

TEST_F(LayoutRectTest, MovingTheTransformBecomesTheAnchoredPosition) {
    LayoutRect* r = Child(&parent->SceneObject());
    r->AnchorMin = r->AnchorMax = r->Pivot = {0, 0};
    // Lays out once first, so that the position written next counts as a move away from a finished
    // layout.
    r->UpdateLayout();
    r->Transform().LocalPosition = {-400, -300, 7};
    r->UpdateLayout();
    // The anchor sits at the parent's lower left corner, (-500, -400), so a local position of
    // (-400, -300) is (100, 100) away from it. Depth has no part in the layout and keeps its 7.
    EXPECT_EQ(r->AnchoredPosition, Vector2(100, 100));
    EXPECT_EQ(r->Transform().LocalPosition.Z, 7);
    r->Transform().SetPosition({0, 0, 0});
    r->UpdateLayout();
    EXPECT_EQ(r->AnchoredPosition, Vector2(500, 400));
    // Set both before the next layout: the anchored position is the layout's own word and wins.
    r->Transform().LocalPosition = {0, 0, 0};
    r->AnchoredPosition = {0, 0};
    r->UpdateLayout();
    EXPECT_EQ(r->AnchoredPosition, Vector2(0, 0));
    EXPECT_EQ(r->Transform().LocalPosition, Vector3(-500, -400, 0));
}

TEST(CanvasScalerTest, ScaleFactorsMatchTheReferenceHeight) {
    struct Case {
        Vector2 screen;
        float match, expected;
    };
    const Vector2 reference{1537, 2732};
    // Match 1 uses the height ratio and match 0 the width ratio. In the last case the ratios are 2
    // and 0.5: a geometric blend gives 1, where a plain average would give 1.25.
    for (Case c : {Case{{1080, 1920}, 1, 1920.0f / 2732}, Case{{1536, 2048}, 1, 2048.0f / 2732},
                   Case{{2732, 2048}, 1, 2048.0f / 2732}, Case{{1080, 1920}, 0, 1080.0f / 1537},
                   Case{{1537 * 2, 2732 / 2}, 0.5f, 1}})
        EXPECT_NEAR(CanvasScaler::MatchScale(c.screen, reference, c.match), c.expected, 1e-4f)
            << c.screen.X << "x" << c.screen.Y << " match " << c.match;
}

TEST(CanvasScalerTest, CanvasCoversTheScreenInReferenceUnits) {
    SceneManager::Shutdown();
    SceneManager::CreateEmptyScene("Test");
    Screen::SetSizeWithoutApplication(1080, 1920);
    SceneObject* o = SceneObject::Create("Canvas");
    auto* canvas = o->AddComponent<Canvas>();
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->UIScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {1537, 2732};
    scaler->MatchWidthOrHeight = 1;
    Rect r = canvas->LayoutRect()->Rect();
    EXPECT_NEAR(r.Height, 2732, 0.01f);
    // The height is pinned to the reference, so the width follows from the scale: 1080 pixels
    // divided by 1920 / 2732 is about 1536.75 units.
    EXPECT_NEAR(r.Width, 1080 * 2732.0f / 1920, 0.01f);
    // A resize is followed on the next layout.
    Screen::SetSizeWithoutApplication(2732, 2048);
    EXPECT_NEAR(canvas->ScaleFactor(), 2048.0f / 2732, 1e-4f);
    EXPECT_NEAR(canvas->LayoutRect()->Rect().Height, 2732, 0.01f);
    Vector3 c[4];
    canvas->LayoutRect()->GetWorldCorners(c);
    // World corners are in pixels while the rectangle is in reference units. The 2732 here is the
    // new screen width, not the reference height that happens to be the same number.
    EXPECT_NEAR(c[2].X, 2732, 0.01f);
    EXPECT_NEAR(c[2].Y, 2048, 0.01f);
}

}  // namespace
