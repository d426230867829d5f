/*
 * Plays the packaged first level on the real level screen and checks what moves, appears and
 * disappears from the start of play to the score, game over, menu and load error panels. SetUp
 * builds the flow, which creates the screen, and Play loads a level and runs its opening
 * animations until moves are possible. Tests then call the screen or the flow, let a measured time
 * pass, and compare positions, visibility and level data. Because saved results are kept by level
 * name and change how the skip button behaves, each test plays under a name of its own.
 */
#include "ui/level/Level.h"

#include "board/LevelController.h"
#include "board/LevelData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/Player.h"
#include "ui/PanelFixture.h"
#include "ui/level/RoundCounter.h"
#include "ui/level/Score.h"
#include "ui/level/Stars.h"

using namespace engine;
using Reason = UI::GameOver::Reason;

namespace {

// The level screen over the real level flow playing the packaged first level, without a scene driver,
// level definitions or saved results.
class LevelTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        Config::BackgroundSprites = sprites.GetIphoneBackground();
        UI::LevelUI::Screens screens;
        screens.Level = [](GameController* game, LevelController* levels) {
            return std::make_unique<UI::Level>(UIFactory::GetInstance(), game, levels);
        };
        LevelController::Services services;
        services.ReadLevelDefinitions = false;
        flow = std::make_unique<LevelController>(nullptr, AnimationManager::DefaultAnimator(), screens,
                                                 services);
        // The screen belongs to the flow, so this pointer is good only until the flow is reset in
        // TearDown.
        level = static_cast<UI::Level*>(flow->LevelUI().LevelScreen());
    }
    void TearDown() override {
        flow.reset();
        PanelFixture::TearDown();
    }
    // Loads the level under a name of its own (results are kept by name) and lets play begin.
    void Play(const std::string& name) {
        auto data = std::make_unique<LevelData>("level01", Rounds, false, "", "");
        auto bytes = Resources::LoadBytes("Levels/level01");
        ASSERT_TRUE(bytes);
        // The bytes are handed over before the load, so the level can carry a name for which no
        // file exists.
        flow->SetLevelFile(*bytes);
        data->Name = name;
        flow->LoadLevel(std::move(data), false);
        // Input counts only after the opening animations, which is why the flow is asked whether
        // it is in game afterwards.
        RunAnimations();
        ASSERT_TRUE(flow->InGame());
    }
    void RunFor(float seconds) {
        // Time is counted in frames at 60 per second, with any fraction cut off: two seconds are
        // 120 frames, and the 0.05 added to a duration in the tests is about three frames of
        // slack.
        for (int i = 0; i < int(seconds * 60); ++i) Frame();
    }
    LevelData& Data() { return *flow->GetLevelData(); }
    float Y(LayoutRect* rect) { return rect->AnchoredPosition.Y; }
    bool Active(CanvasGroup* group) { return group->SceneObject().ActiveSelf(); }

    static constexpr int Rounds = 12;
    std::unique_ptr<LevelController> flow;
    UI::Level* level = nullptr;
};

TEST_F(LevelTest, PlayStartsWithTheOverlayGoneAndTheLevelNumberIn) {
    Play("ui-start");
    EXPECT_FALSE(Active(level->Overlay()));
    RunFor(1);
    EXPECT_EQ(Y(level->LevelName()->SceneObject().GetComponent<LayoutRect>()), 0);
    EXPECT_TRUE(level->LevelNameShown());
    EXPECT_EQ(Y(level->SkipButton()), level->SkipHiddenY());
    EXPECT_EQ(level->RoundCounter().Label(0)->Content, std::to_string(Rounds));
    // The level screen has no token selection.
    EXPECT_FALSE(level->GetSelectedTokenType().has_value());
}

// The stars taken choose the panel, whatever the reason; the round is counted down once more first.
TEST_F(LevelTest, LevelOverShowsTheScorePanelOnlyWithStarsTaken) {
    struct Case {
        int stars;
        Reason reason;
        bool score;
    };
    for (Case c : {Case{0, Reason::Rounds, false}, Case{0, Reason::Moves, false},
                   Case{1, Reason::Rounds, true}, Case{3, Reason::Stars, true}}) {
        // Stars and reason both go into the name, so a result saved by one case can't make the
        // level count as solved in the next.
        Play("ui-over-" + std::to_string(c.stars) + "-" + std::to_string(int(c.reason)));
        Data().Stars = int16_t(c.stars);
        // Read before the call, because LevelOver itself takes the last round off, from 12 to 11.
        int round = Data().Round;
        level->LevelOver(c.reason);
        EXPECT_EQ(Data().Round, round - 1);
        RunFor(UI::Level::HideAnimationDuration + 0.05f);
        // The ledge rests at -TopLedgeMargin. Its own height and 50 more on top of that put it
        // outside the screen.
        EXPECT_EQ(Y(level->TopLedge()), -UI::Level::TopLedgeMargin + level->TopLedgeHeight() + 50);
        EXPECT_FALSE(Active(level->RoundCounter().Container()));
        EXPECT_EQ(Active(level->Score().Container()), c.score);
        EXPECT_EQ(Active(level->GameOverUI()), !c.score);
        EXPECT_EQ(Active(level->Overlay()), c.score);
        // Lets the panel finish, so that the next case loads its level with no animation left
        // over.
        RunAnimations();
    }
}

TEST_F(LevelTest, TheFirstStarOfAnUnsolvedLevelBringsTheSkipButton) {
    Play("ui-unsolved");
    // The first move sends the level number away. With no earlier result for this name, nothing
    // takes its place until a star is gone.
    level->MovePlayed();
    RunFor(2);
    EXPECT_EQ(Y(level->LevelName()->SceneObject().GetComponent<LayoutRect>()), level->LevelNameHiddenY());
    EXPECT_EQ(Y(level->SkipButton()), level->SkipHiddenY());
    EXPECT_FALSE(level->SkipButtonShown());

    flow->StarTokenEliminated();
    RunFor(1);
    EXPECT_EQ(Y(level->SkipButton()), level->SkipRestY());
    EXPECT_TRUE(level->SkipButtonShown());

    // Pressed while a round still runs, it waits; pressed between rounds, it ends the level.
    Button* skip = level->SkipButton()->SceneObject().GetComponent<Button>();
    level->StarEliminated(1);
    level->StarEliminatedAnimationEnd();
    // The round's animations are still running here, so the click changes nothing. The same click
    // after they have finished ends the level.
    skip->Click();
    EXPECT_TRUE(flow->InGame());
    RunAnimations();
    skip->Click();
    EXPECT_FALSE(flow->InGame());
}

TEST_F(LevelTest, ASolvedLevelOffersTheSkipButtonRightAfterTheLevelNumber) {
    // The result has to be saved before the level is loaded under the same name, as it is what
    // makes the level count as solved.
    Player::GetInstance().Progress().SaveProgress("ui-solved", 2);
    Play("ui-solved");
    level->MovePlayed();
    // The two animations follow each other: after the first duration the number has left but the
    // button is still on its way, and after the second it has arrived.
    RunFor(UI::Level::LevelNameAnimationDuration + 0.1f);
    EXPECT_FALSE(level->SkipButtonShown());
    RunFor(UI::Level::SkipButtonAnimationDuration);
    EXPECT_EQ(Y(level->SkipButton()), level->SkipRestY());
    EXPECT_TRUE(level->SkipButtonShown());
    level->MovePlayed();  // later moves change nothing
    RunFor(1);
    EXPECT_EQ(Y(level->SkipButton()), level->SkipRestY());
}

TEST_F(LevelTest, RestartInPlayStartsAgainButNotOnceNoStarIsLeft) {
    Play("ui-restart");
    // One star and two moves give the restart something to undo in the star display and the round
    // counter.
    flow->StarTokenEliminated();
    flow->Moved();
    flow->Moved();
    RunAnimations();
    // Restarts are counted across the restart itself, so the test compares with the earlier count
    // and not with a fixed number.
    int restarts = Data().Restarts;
    level->RestartLevelInGame();
    RunFor(2);
    EXPECT_EQ(Data().Restarts, restarts + 1);
    EXPECT_EQ(Data().Stars, 0);
    EXPECT_EQ(level->RoundCounter().Label(0)->Content, std::to_string(Rounds));
    EXPECT_EQ(level->Stars().Star(0, 0)->Color.A, 1);
    EXPECT_EQ(level->Stars().Star(1, 0)->Color.A, 0);

    // With no star left the level is already decided, so the request is dropped at once: no
    // animation starts and the restart count stays.
    Data().StarsLeft = 0;
    level->RestartLevelInGame();
    EXPECT_FALSE(AnimationManager::DefaultAnimator()->Animates());
    EXPECT_EQ(Data().Restarts, restarts + 1);
}

TEST_F(LevelTest, RestartFromGameOverFadesThePanelOutAndPlayBackIn) {
    Play("ui-game-over");
    // No star has been taken, so this leads to the game over panel and not to the score.
    level->LevelOver(Reason::Rounds);
    RunAnimations();
    ASSERT_TRUE(Active(level->GameOverUI()));
    int restarts = Data().Restarts;

    level->GameOver().RestartButton()->GetComponent<Button>()->Click();
    // Right after the click the play area is made invisible and the ledge is put back at its
    // resting place, so it can fade in later without sliding.
    EXPECT_EQ(level->InGameUI()->Alpha, 0);
    EXPECT_EQ(Y(level->TopLedge()), -UI::Level::TopLedgeMargin);
    // The first half of the restart fades the panel out, and the second half brings play back in.
    RunFor(UI::Level::RestartFromGameOverHalfDuration + 0.05f);
    EXPECT_FALSE(Active(level->GameOverUI()));
    RunFor(2);
    EXPECT_EQ(Data().Restarts, restarts + 1);
    EXPECT_EQ(level->InGameUI()->Alpha, 1);
    EXPECT_TRUE(flow->InGame());
    EXPECT_EQ(Data().Round, Rounds);
}

TEST_F(LevelTest, LeavingForTheMenuCoversEverythingWithThePaperOnce) {
    Play("ui-menu");
    level->ShowMenuInGame();
    SceneObject* paper = &level->OverlayPaper()->SceneObject();
    EXPECT_EQ(paper->Parent(), &level->Canvas()->SceneObject());
    // The last child of the canvas is drawn over the others, so the paper covers every panel.
    EXPECT_EQ(paper->GetSiblingIndex(), level->Canvas()->SceneObject().ChildCount() - 1);
    // The second call must not start the departure again, which would show as additional jobs in
    // the animator.
    size_t jobs = AnimationManager::DefaultAnimator()->Jobs().size();
    level->ShowMenu();
    EXPECT_EQ(AnimationManager::DefaultAnimator()->Jobs().size(), jobs);
    RunAnimations();
    EXPECT_EQ(level->OverlayPaper()->Alpha, 1);
}

// The score panel's line says why the level ended, except for a full result or a skipped level.
TEST_F(LevelTest, ScoreReasonLine) {
    struct Case {
        Reason reason;
        int stars;
        const char* key;
    };
    // Three stars are a full result, so no reason is shown even though the rounds ran out. A
    // skipped level shows none whatever its stars.
    for (Case c : {Case{Reason::Moves, 1, "no reasonable move"}, Case{Reason::Stars, 2, "no stars left"},
                   Case{Reason::Rounds, 1, "no more turns"}, Case{Reason::Rounds, 3, nullptr},
                   Case{Reason::Skip, 2, nullptr}}) {
        level->Score().SetReason(c.reason, c.stars);
        EXPECT_EQ(level->Score().Reason()->SceneObject().ActiveSelf(), c.key != nullptr);
        if (c.key) {
            EXPECT_EQ(level->Score().Reason()->Content, L10n::_(c.key));
        }
    }
}

// A tap while the panel is still filling completes it where it is; the next tap goes on with the story.
TEST_F(LevelTest, TappingTheScorePanelFirstCompletesItThenLeaves) {
    Play("ui-score-tap");
    Data().Stars = 2;
    level->LevelOver(Reason::Stars);
    // Long enough for the panel to be there, but short enough for its stars to be still filling.
    RunFor(UI::Level::HideAnimationDuration + 0.2f);
    UI::Score& score = level->Score();
    ASSERT_TRUE(Active(score.Container()));
    Button* panel = score.Container()->SceneObject().GetComponent<Button>();

    panel->Click();
    // The tap finishes the running animations at their end values and does not leave yet.
    EXPECT_FALSE(AnimationManager::DefaultAnimator()->Animates());
    EXPECT_TRUE(Active(score.Container()));
    EXPECT_EQ(score.Status()->SceneObject().Transform().LocalScale.X, 1);
    // Stars are counted from 0, so two stars fill 0 and 1 and leave 2 at scale 0.
    EXPECT_EQ(score.FilledStar(1)->Transform().LocalScale.X, 1);
    EXPECT_EQ(score.FilledStar(2)->Transform().LocalScale.X, 0);
    EXPECT_FALSE(score.HasNextAction());

    panel->Click();
    // The second tap sets the next step, and the panel is gone once its animations have run.
    EXPECT_TRUE(score.HasNextAction());
    RunAnimations();
    EXPECT_FALSE(Active(score.Container()));
    EXPECT_TRUE(Active(level->Overlay()));
}

// A broken level file never reaches play: the screen says so and its menu button leads away.
TEST_F(LevelTest, ABrokenLevelFileShowsWhyAndTheWayBack) {
    auto bytes = Resources::LoadBytes("Levels/level01");
    ASSERT_TRUE(bytes);
    // Changes are made to a copy, and the rest of the file stays as it was, so the column count is
    // the one thing wrong with it.
    std::vector<uint8_t> broken = *bytes;
    broken[0] = 9;  // nine columns
    flow->SetLevelFile(broken);
    flow->LoadLevel(std::make_unique<LevelData>("broken", Rounds, false, "", ""), false);
    RunAnimations();
    EXPECT_FALSE(flow->InGame());
    ASSERT_TRUE(level->LoadErrorUI()->SceneObject().ActiveInHierarchy());
    EXPECT_EQ(level->LoadErrorDetail()->Content, flow->LastLoadError());
    // The reason has to name the number found in the file, so that it tells more than that the
    // load failed.
    EXPECT_NE(flow->LastLoadError().find("9 columns"), std::string::npos) << flow->LastLoadError();
    auto* menu = level->LoadErrorUI()->SceneObject().Find("Menu")->GetComponent<Button>();
    ASSERT_NE(menu, nullptr);
    menu->Click();
    RunAnimations();
    EXPECT_EQ(level->OverlayPaper()->Alpha, 1);  // the paper departure towards the menu ran

    // A good level afterwards takes the panel away again.
    Play("after-broken");
    EXPECT_FALSE(level->LoadErrorUI()->SceneObject().ActiveSelf());
}

}  // namespace
