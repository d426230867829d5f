#include <gtest/gtest.h>

#include <cmath>

#include "BoardHarness.h"

using namespace board_test;

namespace {

// A 6 by 6 board of 2 by 2 blocks: every row and column repeats a shape, so nothing is eliminated.
const std::vector<std::string> Calm = {"HHSSHH", "HHSSHH", "SSHHSS", "SSHHSS", "HHSSHH", "HHSSHH"};

std::vector<int> Columns(const std::vector<GameToken*>& tokens) {
    std::vector<int> columns;
    for (auto* t : tokens) columns.push_back(t->Frame->X);
    return columns;
}

TEST(GameTokenSwitcherTest, SelectionTakesTheCellsOfTheGrabbedCellsColour) {
    TestBoard board;
    ASSERT_TRUE(board.Load(Calm).Ok());
    board.Switcher->DragTokens({0, 0.2f, 0}, board.Cell(2, 1));
    EXPECT_EQ(Columns(board.Switcher->SelectedTokens()), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(Columns(board.Switcher->OppositeTokens()), (std::vector<int>{0, 2, 4}));
    for (auto* t : board.Switcher->SelectedTokens()) EXPECT_EQ(t->Frame->Z, 1);
    for (auto* t : board.Switcher->OppositeTokens()) EXPECT_EQ(t->Frame->Z, 2);
    board.Switcher->PlayMove({0, 0.2f, 0}, &board);
    board.Settle();
    board.Switcher->DragTokens({0, 0.2f, 0}, board.Cell(3, 1));
    EXPECT_EQ(Columns(board.Switcher->SelectedTokens()), (std::vector<int>{1, 3, 5}));
}

TEST(GameTokenSwitcherTest, ExchangeThresholdIsFiftyFivePercentOfACell) {
    struct Case {
        float cells;
        bool played;
    };
    for (Case c :
         {Case{0.5f, false}, Case{0.54f, false}, Case{0.56f, true}, Case{0.6f, true}, Case{1.5f, true}}) {
        TestBoard board;
        ASSERT_TRUE(board.Load(Calm).Ok());
        const auto before = board.Rows();
        EXPECT_EQ(board.Move(2, 1, 0, 1, c.cells), c.played) << c.cells;
        EXPECT_EQ(board.Data->Round, c.played ? 19 : 20) << c.cells;
        board.Settle();
        EXPECT_EQ(board.Rows() == before, !c.played) << c.cells;
    }
}

TEST(GameTokenSwitcherTest, SlideBackTakesTimeInProportionToTheDrag) {
    TestBoard board;
    ASSERT_TRUE(board.Load(Calm).Ok());
    EXPECT_FALSE(board.Move(2, 1, 0, 1, 0.5f));
    // 0.4 s for a whole cell: half a cell slides back in 0.2 s, i.e. 12 frames at 60 fps.
    const int frames = board.Settle();
    EXPECT_NEAR(frames, 13, 1);
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 6; ++z) {
            auto p = board.At(x, z)->Transform().LocalPosition;
            EXPECT_FLOAT_EQ(p.X, 0);
            EXPECT_FLOAT_EQ(p.Y, 0);
        }
}

TEST(GameTokenSwitcherTest, DraggingBackBelowTheThresholdUndoesTheExchange) {
    TestBoard board;
    ASSERT_TRUE(board.Load(Calm).Ok());
    const auto before = board.Rows();
    const float d = board.Frames->ScaledFramesDistance();
    board.Switcher->DragTokens({0, 0.3f * d, 0}, board.Cell(2, 1));
    board.Switcher->DragTokens({0, 0.6f * d, 0}, board.Cell(2, 1));
    EXPECT_TRUE(board.Switcher->Swapped());
    board.Switcher->DragTokens({0, 0.4f * d, 0}, board.Cell(2, 1));
    EXPECT_FALSE(board.Switcher->Swapped());
    EXPECT_FALSE(board.Switcher->PlayMove({0, 0.4f * d, 0}, &board));
    board.Settle();
    EXPECT_EQ(board.Rows(), before);
    EXPECT_EQ(board.Data->Round, 20);
}

TEST(GameTokenSwitcherTest, ShortDragsAndDragsOffTheBoardSelectNothing) {
    TestBoard board;
    ASSERT_TRUE(board.Load(Calm).Ok());
    const float d = board.Frames->ScaledFramesDistance();
    board.Switcher->DragTokens({0, 0.04f * d, 0}, board.Cell(2, 1));
    EXPECT_FALSE(board.Switcher->IsMoving());
    board.Switcher->DragTokens({0, 0.06f * d, 0}, board.Cell(2, 1));
    EXPECT_TRUE(board.Switcher->IsMoving());
    board.Switcher->DragTokens({0, 0.01f * d, 0}, board.Cell(2, 1));  // once moving, small drags still move
    EXPECT_TRUE(board.Switcher->IsMoving());
    board.Switcher->PlayMove({}, &board);
    board.Settle();
    EXPECT_FALSE(board.Move(2, 5, 0, 1));   // up from the top row
    EXPECT_FALSE(board.Move(0, 2, -1, 0));  // left from the left column
    EXPECT_FALSE(board.Switcher->IsMoving());
}

TEST(GameTokenSwitcherTest, ADirectionStaysOnItsAxis) {
    TestBoard board;
    ASSERT_TRUE(board.Load(Calm).Ok());
    const float d = board.Frames->ScaledFramesDistance();
    board.Switcher->DragTokens({0, 0.2f * d, 0}, board.Cell(2, 2));
    board.Switcher->DragTokens({0.9f * d, 0.1f * d, 0}, board.Cell(2, 2));
    EXPECT_EQ(board.Switcher->Directions().CurrentDirection(), DirectionHandler::Direction::NORTH);
    board.Switcher->DragTokens({0.9f * d, -0.1f * d, 0}, board.Cell(2, 2));
    EXPECT_EQ(board.Switcher->Directions().CurrentDirection(), DirectionHandler::Direction::SOUTH);
    for (auto* t : board.Switcher->OppositeTokens()) EXPECT_EQ(t->Frame->Z, 1);
}

TEST(GameTokenSwitcherTest, PairsWithFixedCellsStayWhileTheOthersSwitch) {
    TestBoard board;
    // Row 1 columns 0, 2, 4 against row 2: (2,2) is an elimination blocker and (4,1) a reducer, so only
    // the pair of column 0 switches; no line can be eliminated before or after.
    ASSERT_TRUE(board.Load({"HHHHSH", "SSESSS", "HHHHRH", "HHHHHH"}).Ok());
    EXPECT_TRUE(board.Play(0, 1, 0, 1));
    EXPECT_EQ(board.Rows(), (std::vector<std::string>{"HHHHSH", "HSESSS", "SHHHRH", "HHHHHH"}));
    EXPECT_EQ(board.RoundsFinished, 1);

    TestBoard all;
    ASSERT_TRUE(all.Load({"HHHH", "SRSR", "HHHH"}).Ok());
    EXPECT_FALSE(all.Move(1, 0, 0, 1));  // both pairs (1,0)-(1,1) and (3,0)-(3,1) hold a reducer
    EXPECT_EQ(all.Data->Round, 20);
}

TEST(GameTokenSwitcherTest, ABlockerRefusesTheWholeMoveWithAShake) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHHHHH", "SSSSBS", "HHHHHH", "SSSSSS", "HHHHHH", "SSSSSS"}).Ok());
    // (4, 4) is a blocker in the partner row of (0, 3) dragged up.
    GameToken* blocker = board.At(4, 4);
    const auto before = board.Rows();
    board.Switcher->DragTokens({0, 0.2f, 0}, board.Cell(0, 3));
    EXPECT_FALSE(board.Switcher->IsMoving());
    EXPECT_TRUE(board.Switcher->SelectedTokens().empty());
    EXPECT_TRUE(board.Animator.Animates());  // the shake holds the board
    // The blocker is pushed back against the drag first, by 5 % of a cell.
    EXPECT_NEAR(blocker->Transform().LocalPosition.Y, -0.05f * board.Frames->FramesDistance, 1e-5f);
    EXPECT_FALSE(board.Switcher->PlayMove({0, 0.2f, 0}, &board));
    const int frames = board.Settle();
    EXPECT_NEAR(frames, 16, 1);  // 0.25 s
    EXPECT_EQ(board.Rows(), before);
    EXPECT_FLOAT_EQ(blocker->Transform().LocalPosition.Y, 0);
    EXPECT_FLOAT_EQ(board.At(0, 3)->Transform().LocalPosition.Y, 0);
    EXPECT_EQ(board.Data->Round, 20);
}

TEST(GameTokenSwitcherTest, AMoveIsPlayedOnlyOnceItsSlideBackHasStarted) {
    TestBoard board;
    ASSERT_TRUE(board.Load(Calm).Ok());
    EXPECT_TRUE(board.Move(2, 1, 0, 1));
    // Before the faces' cross-fade has run, a new drag must not take the moved tokens.
    board.Switcher->DragTokens({0, 0.5f, 0}, board.Cell(3, 3));
    EXPECT_FALSE(board.Switcher->IsMoving());
    board.Settle();
    EXPECT_EQ(board.MovesPlayed, 1);
    EXPECT_EQ(board.RoundsFinished, 1);
}

TEST(GameTokenSwitcherTest, SoundsOfBlockedAndPlayedMoves) {
    TestBoard board(false, false, true);
    ASSERT_TRUE(board.Load({"HHHHHH", "SSSSBS", "HHHHHH", "SSSSSS", "HHHHHH", "SSSSSS"}).Ok());
    Sounds& sounds = board.Sound();
    sounds.Forget();
    board.Switcher->DragTokens({0, 0.2f, 0}, board.Cell(0, 3));
    EXPECT_EQ(sounds.Last(), "DragBlocked");
    sounds.Forget();
    EXPECT_FALSE(board.Switcher->PlayMove({0, 0.2f, 0}, &board));
    EXPECT_EQ(sounds.Last(), "");  // nothing was being dragged
    board.Settle();
    EXPECT_FALSE(board.Move(0, 5, 0, 1));  // up from the top row: no selection, no sound
    EXPECT_EQ(sounds.Last(), "");
    EXPECT_FALSE(board.Move(0, 0, 0, 1, 0.3f));  // a selection released without exchange
    EXPECT_EQ(sounds.Last(), "TokenDrag");
    board.Settle();
    sounds.Forget();
    EXPECT_TRUE(board.Move(1, 0, 0, 1));
    EXPECT_EQ(sounds.Last(), "TokenDrag");
}

}  // namespace
