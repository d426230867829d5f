#include <gtest/gtest.h>

#include "BoardHarness.h"

using namespace board_test;

namespace {

// Empties cells by hand (as an elimination does) and lets the board fall and refill.
struct FallCase {
    std::vector<std::string> before;  // top row first; '.' cells are emptied before the fall
    std::vector<std::string> after;   // '+' marks a refilled cell
    float duration;
};

class FallTest : public ::testing::TestWithParam<FallCase> {};

TEST_P(FallTest, TokensDropPastFixedCellsAndEmptiedCellsAreRefilled) {
    const FallCase c = GetParam();
    std::vector<std::string> loaded = c.before;
    for (auto& row : loaded)
        for (auto& cell : row)
            if (cell == '.') cell = 'H';
    TestBoard board;
    // Every refill draws the one kind that never eliminates, so refilled cells are recognisable and the
    // check for new runs after the refill finds none.
    ASSERT_TRUE(board.Load(loaded, {{0, 0}, {1, 0}, {2, 0}}, {Type::NotIntegrable}).Ok());
    const int sizeZ = int(c.before.size());
    for (int z = 0; z < sizeZ; ++z)
        for (int x = 0; x < int(c.before[0].size()); ++x)
            if (c.before[size_t(sizeZ - 1 - z)][size_t(x)] == '.') {
                GameToken* token = board.At(x, z);
                if (token->IsStarGameToken) token->ToggleStarToken();
                token->Recycle();
            }
    board.Data->StarsLeft = 1;  // keep the round from ending the level
    board.Mover->MoveRemainingTokensDown();
    EXPECT_FLOAT_EQ(board.Mover->LastFallDuration(), c.duration);
    std::vector<std::string> expected = c.after;
    for (auto& row : expected)
        for (auto& cell : row)
            if (cell == '+') cell = 'N';
    board.Settle();
    auto rows = board.Rows();
    EXPECT_EQ(rows, expected);
}

// Columns read bottom to top in the cases of the rules: here written top row first, padded with
// reducer columns so that nothing eliminates afterwards.
INSTANTIATE_TEST_SUITE_P(
    Columns, FallTest,
    ::testing::Values(
        // Circle, empty, Square, empty, Triangle: Square drops one row, Triangle two; 0.8 s.
        FallCase{{"RTRR", "R.RR", "RSRR", "R.RR", "RCRR"}, {"R+RR", "R+RR", "RTRR", "RSRR", "RCRR"}, 0.8f},
        // empty, Blocker, Circle: the Circle drops past the blocker into row 0.
        FallCase{{"RCRR", "RBRR", "R.RR"}, {"R+RR", "RBRR", "RCRR"}, 0.8f},
        // Circle, Square, empty: nothing falls, 0 s, row 2 refilled.
        FallCase{{"R.RR", "RSRR", "RCRR"}, {"R+RR", "RSRR", "RCRR"}, 0.0f},
        // A reducer stays put while the token above passes it.
        FallCase{{"RSRR", "RRRR", "R.RR"}, {"R+RR", "RRRR", "RSRR"}, 0.8f}));

TEST(GameTokenMoverTest, RefillDrawsOnlyFromTheChooseFromSet) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HSR", "SHR", "HSR"}, {{0, 0}, {1, 0}, {0, 1}}, {Type::Penta}).Ok());
    board.Data->StarsLeft = 1;
    for (int z = 0; z < 3; ++z) board.At(1, z)->Recycle();
    board.Mover->MoveRemainingTokensDown();
    EXPECT_EQ(board.Mover->MissingFrames().size(), 3u);
    board.Settle();
    for (int z = 0; z < 3; ++z) EXPECT_EQ(board.At(1, z)->Type, Type::Penta);
}

}  // namespace
