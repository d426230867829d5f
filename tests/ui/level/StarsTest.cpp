/*
 * Fills, reverts and resets star slots and judges them by the position and alpha of their images.
 * Each slot has one image in row 0 and one in row 1: filling moves both down by Size and swaps
 * their alphas. SetStarToAnimate picks the slot before Animate starts it, and the jobs must finish
 * before the slot counts as filled.
 */
#include "ui/level/Stars.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "ui/PanelFixture.h"

using namespace engine;

namespace {

class StarsTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        stars =
            std::make_unique<UI::Stars>(factory, AnimationManager::DefaultAnimator(), sprites, Root(), Size);
    }
    void TearDown() override {
        stars.reset();
        PanelFixture::TearDown();
    }
    Vector2 PositionOf(int row, int slot) {
        return stars->Star(row, slot)->SceneObject().GetComponent<LayoutRect>()->AnchoredPosition;
    }
    // A slot shows a filled star when its top image sits in the slot, opaque, and the bottom one is gone.
    bool Filled(int slot) {
        return PositionOf(1, slot).Y == 0 && stars->Star(1, slot)->Color.A == 1 &&
               PositionOf(0, slot).Y == -Size && stars->Star(0, slot)->Color.A == 0;
    }
    // Not the opposite of Filled: a slot in mid-animation is neither, so tests ask for the state
    // they expect.
    bool Empty(int slot) {
        return PositionOf(0, slot).Y == 0 && stars->Star(0, slot)->Color.A == 1 &&
               PositionOf(1, slot).Y == Size && stars->Star(1, slot)->Color.A == 0;
    }
    static constexpr float Size = 200;
    std::unique_ptr<UI::Stars> stars;
};

TEST_F(StarsTest, SlotsStartEmptyFromTheLeftMargin) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Empty(i)) << i;
        // With Size 200 the slots stand at X 50, 250 and 450.
        EXPECT_EQ(PositionOf(0, i).X, 50 + i * Size);
        EXPECT_EQ(stars->Star(0, i)->Sprite, sprites.GetGUIStarSprite(true, true));
        EXPECT_EQ(stars->Star(1, i)->Sprite, sprites.GetGUIStarSprite(true, false));
    }
}

// The second star taken while the first one's jobs still run joins them and ends filled too.
TEST_F(StarsTest, TwoStarsInOneStepBothEndFilledAndRevertTurnsExactlyThemBack) {
    stars->SetStarToAnimate(0);
    stars->Animate();
    Frame();
    Frame();
    stars->SetStarToAnimate(1);
    stars->Animate();
    RunAnimations();
    EXPECT_TRUE(Filled(0));
    EXPECT_TRUE(Filled(1));
    EXPECT_TRUE(Empty(2));

    // The 2 is a number of stars, not a slot index: slots 0 and 1 turn back, while slot 2 was
    // never filled.
    stars->Revert(2);
    RunAnimations();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Empty(i)) << i;
}

TEST_F(StarsTest, ResetPutsTakenSlotsBackAtOnce) {
    stars->SetStarToAnimate(2);
    stars->Animate();
    RunAnimations();
    EXPECT_TRUE(Filled(2));
    stars->Reset();
    // No frame runs after Reset, so it has to put the images back by itself, without the animator.
    EXPECT_TRUE(Empty(2));
}

}  // namespace
