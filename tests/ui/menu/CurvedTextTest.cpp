#include "ui/menu/CurvedText.h"

#include <cmath>

#include "engine/ui/LayoutRect.h"
#include "engine/ui/SizeFitter.h"
#include "services/Config.h"
#include "ui/PanelFixture.h"

using namespace engine;

namespace {

// The game-over panel's words through the engine's own text mesh: a word left of the picture whose
// pivot is its right end.
class CurvedTextTest : public PanelFixture {
protected:
    CurvedText* Word(int angle) {
        CurvedText* text = factory.PrepareCurvedText(Root(), "TextPre", 160, angle, 1, {-120, -290, 0},
                                                     {0.5f, 1}, {0.5f, 1}, {1, 0.5f});
        text->SetText("stars");
        text->SceneObject().GetComponent<LayoutRect>()->UpdateLayout();
        return text;
    }
};

TEST_F(CurvedTextTest, AStraightWordKeepsThePlainMesh) {
    Text* plain = factory.PrepareText(Root(), "Plain", 160, {-120, -290, 0}, {0.5f, 1}, {0.5f, 1}, {1, 0.5f},
                                      Config::TextColor);
    auto* fitter = plain->SceneObject().AddComponent<SizeFitter>();
    fitter->HorizontalFit = SizeFitter::FitMode::PreferredSize;
    fitter->VerticalFit = SizeFitter::FitMode::PreferredSize;
    plain->SetText("stars");
    plain->SceneObject().GetComponent<LayoutRect>()->UpdateLayout();
    std::vector<UIVertex> expected = plain->GetMesh();
    std::vector<UIVertex> straight = Word(0)->GetMesh();
    ASSERT_EQ(straight.size(), expected.size());
    ASSERT_GE(straight.size(), 30u);
    for (size_t i = 0; i < straight.size(); ++i) EXPECT_EQ(straight[i].Position, expected[i].Position) << i;
}

// With the pivot at the right end, the word bends down to the left, away from the picture, along a circle
// whose centre lies one radius below the pivot.
TEST_F(CurvedTextTest, ABentWordFollowsItsArc) {
    std::vector<UIVertex> straight = Word(0)->GetMesh();
    std::vector<UIVertex> bent = Word(25)->GetMesh();
    ASSERT_EQ(bent.size(), straight.size());
    float width = std::fabs(straight[straight.size() - 2].Position.X - straight[0].Position.X);
    float radius = width * (360.0f / 25) / 6.2831855f;
    for (size_t i = 0; i < bent.size(); ++i) {
        Vector3 s = straight[i].Position, b = bent[i].Position;
        EXPECT_NEAR(std::hypot(b.X, b.Y + radius), radius + s.Y, 0.05f) << i;
        EXPECT_EQ(bent[i].UV, straight[i].UV);
    }
    // The first glyph, farthest from the pivot, drops the most.
    EXPECT_LT(bent[0].Position.Y, straight[0].Position.Y - 10);
    EXPECT_NEAR(bent.back().Position.Y, straight.back().Position.Y, 10);
}

}  // namespace
