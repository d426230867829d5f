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
        text->gameObject().GetComponent<LayoutRect>()->UpdateLayout();
        return text;
    }
};

TEST_F(CurvedTextTest, AStraightWordKeepsThePlainMesh) {
    Text* plain = factory.PrepareText(Root(), "Plain", 160, {-120, -290, 0}, {0.5f, 1}, {0.5f, 1}, {1, 0.5f},
                                      Config::TextColor);
    auto* fitter = plain->gameObject().AddComponent<SizeFitter>();
    fitter->horizontalFit = SizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = SizeFitter::FitMode::PreferredSize;
    plain->SetText("stars");
    plain->gameObject().GetComponent<LayoutRect>()->UpdateLayout();
    std::vector<UIVertex> expected = plain->GetMesh();
    std::vector<UIVertex> straight = Word(0)->GetMesh();
    ASSERT_EQ(straight.size(), expected.size());
    ASSERT_GE(straight.size(), 30u);
    for (size_t i = 0; i < straight.size(); ++i) EXPECT_EQ(straight[i].position, expected[i].position) << i;
}

// With the pivot at the right end, the word bends down to the left, away from the picture, along a circle
// whose centre lies one radius below the pivot.
TEST_F(CurvedTextTest, ABentWordFollowsItsArc) {
    std::vector<UIVertex> straight = Word(0)->GetMesh();
    std::vector<UIVertex> bent = Word(25)->GetMesh();
    ASSERT_EQ(bent.size(), straight.size());
    float width = std::fabs(straight[straight.size() - 2].position.x - straight[0].position.x);
    float radius = width * (360.0f / 25) / 6.2831855f;
    for (size_t i = 0; i < bent.size(); ++i) {
        Vector3 s = straight[i].position, b = bent[i].position;
        EXPECT_NEAR(std::hypot(b.x, b.y + radius), radius + s.y, 0.05f) << i;
        EXPECT_EQ(bent[i].uv, straight[i].uv);
    }
    // The first glyph, farthest from the pivot, drops the most.
    EXPECT_LT(bent[0].position.y, straight[0].position.y - 10);
    EXPECT_NEAR(bent.back().position.y, straight.back().position.y, 10);
}

}  // namespace
