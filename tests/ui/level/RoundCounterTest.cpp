/*
 * Checks that a round counter takes a value at once on Reset and animates towards it on SetRound.
 * The counter runs on the default animator, whose job count shows which parts are moving, and
 * RunAnimations finishes those jobs before the state at rest is compared. At rest, index 0 of the
 * labels and sprites holds what is shown, and index 1 is a transparent partner.
 */
#include "ui/level/RoundCounter.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "ui/PanelFixture.h"

using namespace engine;

namespace {

class RoundCounterTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        counter =
            std::make_unique<UI::RoundCounter>(factory, sprites, AnimationManager::DefaultAnimator(), Root());
    }
    // The counter was built from the fixture's objects, so it goes first; left to its member's
    // destructor, it would outlive PanelFixture::TearDown.
    void TearDown() override {
        counter.reset();
        PanelFixture::TearDown();
    }
    Vector2 PositionOf(Graphic* g) { return g->SceneObject().GetComponent<LayoutRect>()->AnchoredPosition; }
    std::unique_ptr<UI::RoundCounter> counter;
};

TEST_F(RoundCounterTest, ResetShowsTheCountAtOnce) {
    counter->Reset(20);
    EXPECT_EQ(counter->Label(0)->Content, "20");
    EXPECT_EQ(counter->Sprite(0)->Sprite, sprites.GetCounterSprite(20));
    EXPECT_FALSE(AnimationManager::DefaultAnimator()->Animates());
    counter->Reset(2);
    EXPECT_EQ(counter->Sprite(0)->Sprite, sprites.GetCounterSprite(2));
    EXPECT_NE(sprites.GetCounterSprite(2), sprites.GetCounterSprite(20));
}

// The number always rolls; the picture only when entering or leaving the last three rounds.
TEST_F(RoundCounterTest, CountingDownRollsTheNumberAndThePictureOnlyWhenItChanges) {
    counter->Reset(5);
    Vector2 rest0 = PositionOf(counter->Label(0)), rest1 = PositionOf(counter->Label(1));
    Vector2 spriteRest = PositionOf(counter->Sprite(0));

    counter->SetRound(4);
    EXPECT_EQ(AnimationManager::DefaultAnimator()->Jobs().size(), 1u);
    RunAnimations();
    EXPECT_EQ(counter->Label(0)->Content, "4");
    // Going from 5 to 4 stays above the last three rounds: one job, for the number alone. The step
    // to 3 crosses that border and adds a second job for the picture.
    EXPECT_EQ(counter->Sprite(0)->Sprite, sprites.GetCounterSprite(5));

    counter->SetRound(3);
    EXPECT_EQ(AnimationManager::DefaultAnimator()->Jobs().size(), 2u);
    Frame();
    Frame();
    EXPECT_LT(PositionOf(counter->Label(1)).Y, rest1.Y);  // rolling down
    RunAnimations();
    EXPECT_EQ(counter->Label(0)->Content, "3");
    EXPECT_EQ(counter->Sprite(0)->Sprite, sprites.GetCounterSprite(3));
    // Positions are compared exactly, so a roll that ended slightly off its start would fail here
    // instead of drifting further each round.
    EXPECT_EQ(PositionOf(counter->Label(0)), rest0);
    EXPECT_EQ(PositionOf(counter->Label(1)), rest1);
    EXPECT_EQ(PositionOf(counter->Sprite(0)), spriteRest);
    EXPECT_EQ(counter->Label(0)->Color.A, 1);
    EXPECT_EQ(counter->Label(1)->Color.A, 0);
    EXPECT_EQ(counter->Sprite(1)->Color.A, 0);
}

}  // namespace
