#include <gtest/gtest.h>

#include "BoardHarness.h"

using namespace board_test;

namespace {

// Marks one board (no move) and returns it with the marked cells as '*'.
std::vector<std::string> Marked(const std::vector<std::string>& rows) {
    TestBoard board;
    EXPECT_TRUE(board.Load(rows, {}, {Type::Hexa}, false).Ok());
    board.Eliminator->Mark(false);
    auto result = board.Rows();
    for (int z = 0; z < board.Frames->LengthZ; ++z)
        for (int x = 0; x < board.Frames->LengthX; ++x)
            if (board.Eliminator->IsMarked(board.At(x, z)))
                result[size_t(board.Frames->LengthZ - 1 - z)][size_t(x)] = '*';
    return result;
}

struct RowCase {
    const char* row;
    const char* marked;
};

class EliminationRuleTest : public ::testing::TestWithParam<RowCase> {};

// A single row padded with a row of reducers below it, so that only the row's own sections count
// (a column of two tokens separated by a reducer is never eliminated).
TEST_P(EliminationRuleTest, MarksWholeSectionsOnly) {
    const RowCase c = GetParam();
    const std::string row = c.row;
    auto rows = Marked({row, std::string(row.size(), 'R')});
    EXPECT_EQ(rows[0], c.marked) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EliminationRuleTest,
    ::testing::Values(RowCase{"CSCS", "****"}, RowCase{"CCS", "CCS"}, RowCase{"CUC", "***"},
                      RowCase{"UU", "**"}, RowCase{"CSRTCT", "**R***"}, RowCase{"CSBTC", "CSBTC"},
                      RowCase{"CNS", "CNS"}, RowCase{"RCR", "RCR"}, RowCase{"CSRC", "**RC"},
                      RowCase{"CSECS", "CSECS"}, RowCase{"CSREC", "**REC"}, RowCase{"HSTPDC", "******"},
                      RowCase{"HSTPDD", "HSTPDD"}, RowCase{"NN", "NN"}, RowCase{"UN", "UN"},
                      RowCase{"CRRS", "CRRS"}, RowCase{"SC", "**"}));

TEST(GameTokenEliminatorTest, ColumnsAreMarkedLikeRowsAndATokenIsMarkedOnce) {
    // Column 0 from the bottom: C S C (eliminated); row 0: C T (eliminated); (0,0) is in both.
    auto rows = Marked({"CR", "SR", "CT"});
    EXPECT_EQ(rows, (std::vector<std::string>{"*R", "*R", "**"}));
}

TEST(GameTokenEliminatorTest, MinEliminationLength) {
    struct Case {
        std::vector<std::string> rows;
        int expected;
    };
    const std::vector<Case> cases = {
        {std::vector<std::string>(8, "HHHHHHHH"), 8},
        {{"HBH", "BHH", "HHB"}, 99},
        {{"HHRHHH", "RRRRRR"}, 2},    // row sections 2 and 3; columns of one token
        {{"HRH", "RRR", "HRH"}, 99},  // only single tokens between reducers
        {{"HHH", "HEH", "HHH"}, 3},   // the blocked middle row and column do not count
    };
    for (const auto& c : cases) {
        TestBoard board;
        ASSERT_TRUE(board.Load(c.rows, {}, {Type::Hexa}, false).Ok()) << c.rows[0];
        EXPECT_EQ(board.Eliminator->MinEliminationLength, c.expected) << c.rows[0];
    }
}

TEST(GameTokenEliminatorTest, ACascadeRunsUntilAMarkingFindsNothing) {
    TestBoard board;
    ASSERT_TRUE(board.Load(CascadeRows, CascadeStars, CascadeKinds).Ok());
    // At the 8 by 8 board's scale of 0.81 the drag is applied to the tokens unscaled, so the exchange
    // needs 0.55 / 0.81 of a cell on screen.
    EXPECT_FALSE(board.Move(0, 0, 0, 1, 0.6f));
    board.Settle();
    EXPECT_TRUE(board.Play(0, 0, 0, 1, 0.7f));
    EXPECT_EQ(board.Markings, 2);  // after each of the two refills
    EXPECT_EQ(board.RoundsFinished, 1);
    EXPECT_EQ(board.Rows(), (std::vector<std::string>{"CCCCCCCC", "CHHHHHHH", "CHHHHHHH", "CHHHHHHH",
                                                      "CHHHHHHH", "CHHHHHHH", "CHHHHHHH", "CHSSSHSH"}));
    EXPECT_EQ(board.Data->StarsLeft, 3);
    EXPECT_EQ(board.Data->Round, 19);
}

TEST(GameTokenEliminatorTest, EliminatingAStarCountsItAndTheFallRefills) {
    TestBoard board;
    // Row 0: C S (eliminated after nothing moves); stars on (0,0), (0,1), (1,1).
    ASSERT_TRUE(board.Load({"HH", "HH", "CS"}, {{0, 0}, {0, 1}, {1, 1}}, {Type::Hexa}).Ok());
    EXPECT_EQ(board.Data->StarsLeft, 3);
    board.EliminateGameTokens();
    board.Settle();
    EXPECT_EQ(board.Data->Stars, 1);
    EXPECT_EQ(board.Data->StarsLeft, 2);
    EXPECT_EQ(board.LevelsFinished, 0);
    // The two hexagons of each column fell one row and a new hexagon arrived on top.
    EXPECT_EQ(board.Rows(), (std::vector<std::string>{"HH", "HH", "HH"}));
    EXPECT_EQ(board.RoundsFinished, 1);
    EXPECT_EQ(board.Pool->FreeTokenCount(), 0);
}

TEST(GameTokenEliminatorTest, LastStarClearsTheBoardAndFinishesTheLevel) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"CS", "SC"}, {{0, 0}, {1, 0}, {0, 1}}, {Type::Hexa}).Ok());
    board.EliminateGameTokens();
    board.Settle();
    EXPECT_EQ(board.Data->Stars, 3);
    EXPECT_EQ(board.Data->StarsLeft, 0);
    EXPECT_EQ(board.LevelsFinished, 1);
    EXPECT_EQ(board.RoundsFinished, 0);
    EXPECT_EQ(board.Rows(), (std::vector<std::string>{"..", ".."}));
}

TEST(GameTokenEliminatorTest, ClearingTheBoardCollectsNoStar) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HH", "HH"}, {{0, 0}, {1, 0}, {0, 1}}, {Type::Hexa}).Ok());
    bool cleared = false;
    board.Eliminator->ClearTokens([&] { cleared = true; });
    EXPECT_EQ(board.Data->StarsLeft, 0);
    board.Settle();
    EXPECT_TRUE(cleared);
    EXPECT_EQ(board.Data->Stars, 0);
    EXPECT_EQ(board.Pool->FreeTokenCount(), 4);
}

TEST(GameTokenEliminatorTest, NothingMarkedGoesStraightToTheIsolationStep) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HH", "HH"}, {{0, 0}, {1, 0}, {0, 1}}, {Type::Hexa}).Ok());
    board.EliminateGameTokens();
    EXPECT_EQ(board.RoundsFinished, 1);  // synchronously: no animation ran
    EXPECT_FALSE(board.Animator.Animates());
}

TEST(GameTokenEliminatorTest, SoundsOfEliminationStarsAndRefill) {
    {
        TestBoard board(false, false, true);
        ASSERT_TRUE(board.Load({"HH", "HH", "CS"}, {{0, 0}, {0, 1}, {1, 1}}, {Type::Hexa}).Ok());
        Sounds& sounds = board.Sound();
        sounds.Forget();
        board.Eliminator->Mark(false);
        board.Eliminator->EliminateMarked();
        EXPECT_EQ(sounds.Last(), "EliminatedStar");  // after Eliminated1 or Eliminated2
        for (int i = 0; i < 100 && sounds.Last() == "EliminatedStar"; ++i) board.Frame();
        EXPECT_EQ(sounds.Last(), "NewTokens");
    }
    TestBoard plain(false, false, true);
    ASSERT_TRUE(plain.Load({"HH", "HH", "CS"}, {{0, 1}, {1, 1}, {0, 2}}, {Type::Hexa}).Ok());
    Sounds& sounds = plain.Sound();
    sounds.Forget();
    plain.Eliminator->Mark(false);
    plain.Eliminator->EliminateMarked();
    const std::string played = sounds.Last();
    EXPECT_TRUE(played == "Eliminated1" || played == "Eliminated2") << played;
}

}  // namespace
