/*
 * Checks the building blocks of the menu's UI on a bare scene: the objects the factory creates,
 * with their anchors, sizes and names, and the bending of a text's mesh along a circle. Each test
 * starts from an empty scene with one root, hangs new objects under it and reads their components
 * back. The sprites carry a size and no picture, and the curved text is given a handmade mesh, so
 * the expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "ui/menu/CurvedText.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace {

// Sets nothing but the rectangle, which is enough for tests that compare sizes and positions.
SpritePtr SpriteOfSize(float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->Rect = {0, 0, w, h};
    return s;
}

class UIFactoryTest : public ::testing::Test {
protected:
    // The scene manager's state is static, so whatever an earlier test left is shut down before
    // the new scene is made. The root gets a LayoutRect to serve as the parent rectangle of what
    // the factory creates.
    void SetUp() override {
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
        root = SceneObject::Create("Root");
        root->AddComponent<LayoutRect>();
    }
    void TearDown() override { SceneManager::Shutdown(); }
    SceneObject* root = nullptr;
    // One instance shared by all the tests, unlike the scene, which is made anew for each.
    UIFactory& factory = UIFactory::GetInstance();
};

TEST_F(UIFactoryTest, ContainerIsAnInteractableTransparentCover) {
    CanvasGroup* group = factory.CreateContainer(&root->Transform(), "Panel");
    EXPECT_TRUE(group->Interactable);
    EXPECT_TRUE(group->BlocksRaycasts);
    auto* image = group->SceneObject().GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // The picture is fully transparent and takes no rays itself; blocking them is left to the
    // group's own flag.
    EXPECT_FALSE(image->RaycastTarget);
    EXPECT_EQ(image->Color.A, 0);
    auto* rect = group->SceneObject().GetComponent<LayoutRect>();
    EXPECT_EQ(rect->AnchorMin, Vector2(0, 0));
    EXPECT_EQ(rect->AnchorMax, Vector2(1, 1));
    EXPECT_EQ(rect->SizeDelta, Vector2(1, 1));
    EXPECT_EQ(group->SceneObject().Layer, root->Find("Panel")->Layer);
}

TEST_F(UIFactoryTest, ImagesTakeTheirSpriteSizeAndAssembliesNumberTheirParts) {
    SceneObject* blank = factory.PrepareImage(&root->Transform(), "Blank", {0, 0, 0});
    // Without a sprite there is no size to take, so the size must equal that of a LayoutRect
    // nobody has touched.
    EXPECT_EQ(blank->GetComponent<LayoutRect>()->SizeDelta, LayoutRect().SizeDelta);
    EXPECT_EQ(blank->GetComponent<Image>()->Sprite, nullptr);
    SceneObject* sized = factory.PrepareImage(&root->Transform(), "Sized", {5, 6, 0}, SpriteOfSize(300, 120));
    EXPECT_EQ(sized->GetComponent<LayoutRect>()->SizeDelta, Vector2(300, 120));
    EXPECT_EQ(sized->GetComponent<LayoutRect>()->AnchoredPosition, Vector2(5, 6));
    EXPECT_FALSE(sized->GetComponent<Image>()->RaycastTarget);
    EXPECT_TRUE(sized->GetComponent<Image>()->PreserveAspect);

    auto stars =
        factory.PrepareImagesAssembly(&root->Transform(), "Star", {0, 0, 0},
                                      {SpriteOfSize(10, 10), SpriteOfSize(10, 10), SpriteOfSize(10, 10)});
    ASSERT_EQ(stars.size(), 3u);
    // Numbers here start at 1, while the parts of CreateImageAssemblyCanvasGroup below start at 0;
    // code that finds them by name depends on the difference.
    EXPECT_EQ(stars[0]->Name, "Star1");
    EXPECT_EQ(stars[2]->Name, "Star3");

    Text* label = factory.PrepareText(&root->Transform(), "X", 40, {0, 0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.5f, 0.5f}, Color::White());
    EXPECT_EQ(label->Content, "X");
    EXPECT_EQ(label->Alignment, Text::TextAnchor::MiddleCenter);
}

TEST_F(UIFactoryTest, ImageAssemblyStacksTwoHalvesAndStretchesOne) {
    float height = 0;
    SceneObject* two = factory.CreateImageAssemblyCanvasGroup(
        height, "Splash", &root->Transform(), {SpriteOfSize(1537, 1366), SpriteOfSize(1537, 1366)});
    // The two heights add up, 1366 + 1366 = 2732. Each half's centre then lies half of its own
    // height from the middle: 1366 / 2 = 683, the first above and the second below.
    EXPECT_FLOAT_EQ(height, 2732);
    EXPECT_EQ(two->Find("SplashPart0")->GetComponent<LayoutRect>()->AnchoredPosition, Vector2(0, 683));
    EXPECT_EQ(two->Find("SplashPart1")->GetComponent<LayoutRect>()->AnchoredPosition, Vector2(0, -683));
    EXPECT_NE(two->GetComponent<CanvasGroup>(), nullptr);

    // Both assemblies are 2732 high, so without this reset the value left by the first call could
    // satisfy the second check.
    height = 0;
    SceneObject* one = factory.CreateImageAssemblyCanvasGroup(height, "Paper", &root->Transform(),
                                                              {SpriteOfSize(1537, 2732)});
    EXPECT_FLOAT_EQ(height, 2732);
    // A single part is not placed by its size: its anchors sit in the parent's corners with zero
    // offsets, so it follows the parent's rectangle.
    auto* part = one->Find("PaperPart0")->GetComponent<LayoutRect>();
    EXPECT_EQ(part->AnchorMin, Vector2(0, 0));
    EXPECT_EQ(part->AnchorMax, Vector2(1, 1));
    EXPECT_EQ(part->OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(part->OffsetMax(), Vector2(0, 0));
}

// Makes ModifyMesh public, so a test can pass in its own vertices and needs no font or rendering.
struct OpenCurvedText : CurvedText {
    using CurvedText::ModifyMesh;
};

// A straight line of glyph quads, six vertices each, from x = 0 to x = width along y = 0..height.
std::vector<UIVertex> Line(int glyphs, float glyphWidth, float height) {
    std::vector<UIVertex> v;
    for (int g = 0; g < glyphs; ++g) {
        float x0 = g * glyphWidth, x1 = x0 + glyphWidth;
        // Two triangles per glyph: bottom left, top left, top right, then top right, bottom right,
        // bottom left. The bend test relies on this order, as the second-to-last vertex must be a
        // bottom right corner.
        for (auto [x, y] :
             {std::pair{x0, 0.f}, {x0, height}, {x1, height}, {x1, height}, {x1, 0.f}, {x0, 0.f}})
            v.push_back({{x, y, 0}, Color::White(), {0, 0}});
    }
    return v;
}

TEST_F(UIFactoryTest, CurvedTextBendsOnlyWithAnAngleAndAText) {
    auto* obj = SceneObject::Create("Curve", root);
    auto* curved = obj->AddComponent<OpenCurvedText>();
    auto original = Line(4, 10, 12);

    curved->Content = "abcd";
    curved->Angle = 0;
    auto straight = original;
    curved->ModifyMesh(straight);
    // Vertex 7 is the second glyph's top left corner, at (10, 12). Vertex 0 would prove nothing,
    // since it stays at the origin even when the text is bent.
    EXPECT_EQ(straight[7].Position, original[7].Position);

    curved->Content = "";
    // The angle is now one that bends, so the empty text alone must keep the mesh unchanged.
    curved->Angle = 180;
    straight = original;
    curved->ModifyMesh(straight);
    EXPECT_EQ(straight[7].Position, original[7].Position);

    // Width is measured from the first vertex to the second-to-last (the last glyph's right edge):
    // 40 here. A half circle of circumference 80 has its far end straight below the start, two radii down.
    curved->Content = "abcd";
    auto bent = original;
    curved->ModifyMesh(bent);
    // 180 degrees is half a circle, so the whole circumference is 2 * 40 = 80 and the radius 80 /
    // 6.283, about 12.73. The far end is therefore expected at y of about -25.46.
    float width = 40, radius = 2 * width / 6.2831855f;
    EXPECT_NEAR(bent[0].Position.X, 0, 1e-4);
    EXPECT_NEAR(bent[0].Position.Y, 0, 1e-4);
    const UIVertex& end = bent[bent.size() - 2];  // at x = 40: the end of the half circle
    EXPECT_NEAR(end.Position.X, 0, 1e-3);
    EXPECT_NEAR(end.Position.Y, -2 * radius, 1e-3);
    for (auto& v : bent) {
        // The circle's centre is at (0, -radius), straight below the start, so adding the radius
        // to Y measures from there.
        float fromCentre = std::hypot(v.Position.X, v.Position.Y + radius);
        float y = 0;
        // Finds the vertex's index by its address to get its height before bending. That height
        // must survive as extra distance from the centre: about 12.73 for the bottom corners and
        // 24.73 for the top ones.
        for (size_t i = 0; i < bent.size(); ++i)
            if (&bent[i] == &v) y = original[i].Position.Y;
        EXPECT_NEAR(fromCentre, radius + y, 1e-3);
    }
}

}  // namespace
