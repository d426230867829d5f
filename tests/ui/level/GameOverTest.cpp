/*
 * Checks the game over panel on its own, with counters in place of the level screen's restart and
 * menu actions. The panel uses two animators: the default one fades and grows its parts in, and a
 * second one moves the restart button afterwards. Show is expected to follow Reset and SetReason,
 * and frames have to run before its effects can be seen.
 */
#include "ui/level/GameOver.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/PanelFixture.h"
#include "ui/menu/CurvedText.h"

using namespace engine;

namespace {

class GameOverTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The button animator is separate and starts stopped, so a test can tell when the panel
        // itself sets it going.
        buttons = AnimationManager::NewAnimator();
        buttons->Stop();
        group = factory.CreateContainer(Root(), "GameOver");
        panel = std::make_unique<UI::GameOver>(
            factory, AnimationManager::DefaultAnimator(), buttons, sprites, &group->SceneObject().Transform(),
            [this] { ++restarts; }, [this] { ++menus; });
    }
    void TearDown() override {
        // The panel was built on the fixture's factory and sprites and on the group's transform,
        // so it goes before they are torn down.
        panel.reset();
        PanelFixture::TearDown();
    }
    float RestartScale() { return panel->RestartButton()->Transform().LocalScale.X; }
    CustomAnimator* buttons = nullptr;
    CanvasGroup* group = nullptr;
    std::unique_ptr<UI::GameOver> panel;
    int restarts = 0, menus = 0;
};

TEST_F(GameOverTest, EachReasonHasItsWordsAndPicture) {
    struct Case {
        UI::GameOver::Reason reason;
        const char* pre;
        const char* post;
    };
    for (Case c : {Case{UI::GameOver::Reason::Moves, "can't", "move"},
                   Case{UI::GameOver::Reason::Stars, "stars", "gone"},
                   Case{UI::GameOver::Reason::Rounds, "time", "over"}}) {
        panel->SetReason(c.reason);
        EXPECT_EQ(panel->TextPre()->Content, L10n::_(c.pre));
        EXPECT_EQ(panel->TextPost()->Content, L10n::_(c.post));
        EXPECT_EQ(panel->Image()->Sprite, sprites.GetGameOverReason(c.reason));
        // Without this check, a missing picture would pass the comparison above as two equal null
        // pointers.
        EXPECT_NE(panel->Image()->Sprite, nullptr);
    }
}

// The restart button is invisible until it has grown in, and only then starts squishing; a second game
// over starts from the reset state again.
TEST_F(GameOverTest, ShowGrowsTheRestartButtonThenSquishesIt) {
    // The second pass finds the panel fully shown and the button moving, so it proves that Reset
    // undoes all of that.
    for (int attempt = 0; attempt < 2; ++attempt) {
        panel->Reset();
        EXPECT_FALSE(group->SceneObject().ActiveSelf());
        EXPECT_EQ(panel->ReasonGroup()->Alpha, 0);
        EXPECT_EQ(panel->SecondaryControl()->Alpha, 0);
        EXPECT_EQ(RestartScale(), 0);
        EXPECT_FALSE(buttons->IsPlaying());

        panel->SetReason(UI::GameOver::Reason::Rounds);
        panel->Show();
        EXPECT_TRUE(group->SceneObject().ActiveSelf());
        Frame();
        EXPECT_FALSE(buttons->IsPlaying());
        // This returns although the button goes on moving, because that motion runs on the other
        // animator.
        RunAnimations();
        EXPECT_EQ(panel->ReasonGroup()->Alpha, 1);
        EXPECT_EQ(panel->SecondaryControl()->Alpha, 1);
        EXPECT_TRUE(buttons->IsPlaying());
        for (int i = 0; i < 20; ++i) Frame();
        Vector3 scale = panel->RestartButton()->Transform().LocalScale;
        // A squish makes the button wider and flatter at once. Bounds are used because the exact
        // scale depends on how far the motion has come after 20 frames.
        EXPECT_GT(scale.X, 1);
        EXPECT_LT(scale.Y, 1);
    }
}

TEST_F(GameOverTest, ButtonsCallTheLevelScreensActions) {
    panel->RestartButton()->GetComponent<Button>()->Click();
    EXPECT_EQ(restarts, 1);
    group->SceneObject().Find("Control/Control/Menu")->GetComponent<Button>()->Click();
    EXPECT_EQ(menus, 1);
}

}  // namespace
