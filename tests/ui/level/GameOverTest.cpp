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
        buttons = AnimationManager::NewAnimator();
        buttons->Stop();
        group = factory.CreateContainer(Root(), "GameOver");
        panel = std::make_unique<UI::GameOver>(
            factory, AnimationManager::DefaultAnimator(), buttons, sprites, &group->gameObject().transform(),
            [this] { ++restarts; }, [this] { ++menus; });
    }
    void TearDown() override {
        panel.reset();
        PanelFixture::TearDown();
    }
    float RestartScale() { return panel->RestartButton()->transform().localScale.x; }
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
        EXPECT_EQ(panel->TextPre()->text, L10n::_(c.pre));
        EXPECT_EQ(panel->TextPost()->text, L10n::_(c.post));
        EXPECT_EQ(panel->Image()->sprite, sprites.GetGameOverReason(c.reason));
        EXPECT_NE(panel->Image()->sprite, nullptr);
    }
}

// The restart button is invisible until it has grown in, and only then starts squishing; a second game
// over starts from the reset state again.
TEST_F(GameOverTest, ShowGrowsTheRestartButtonThenSquishesIt) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        panel->Reset();
        EXPECT_FALSE(group->gameObject().activeSelf());
        EXPECT_EQ(panel->ReasonGroup()->alpha, 0);
        EXPECT_EQ(panel->SecondaryControl()->alpha, 0);
        EXPECT_EQ(RestartScale(), 0);
        EXPECT_FALSE(buttons->IsPlaying());

        panel->SetReason(UI::GameOver::Reason::Rounds);
        panel->Show();
        EXPECT_TRUE(group->gameObject().activeSelf());
        Frame();
        EXPECT_FALSE(buttons->IsPlaying());
        RunAnimations();
        EXPECT_EQ(panel->ReasonGroup()->alpha, 1);
        EXPECT_EQ(panel->SecondaryControl()->alpha, 1);
        EXPECT_TRUE(buttons->IsPlaying());
        for (int i = 0; i < 20; ++i) Frame();
        Vector3 scale = panel->RestartButton()->transform().localScale;
        EXPECT_GT(scale.x, 1);
        EXPECT_LT(scale.y, 1);
    }
}

TEST_F(GameOverTest, ButtonsCallTheLevelScreensActions) {
    panel->RestartButton()->GetComponent<Button>()->Click();
    EXPECT_EQ(restarts, 1);
    group->gameObject().Find("Control/Control/Menu")->GetComponent<Button>()->Click();
    EXPECT_EQ(menus, 1);
}

}  // namespace
