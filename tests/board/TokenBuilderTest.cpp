/*
 * Checks how tokens and star marks appear on a board, stepping the frames by hand. Loading with
 * false as the last argument leaves them in their starting pose, so a test can read that pose,
 * start the animation through the builder and read again midway or after the board has settled.
 */
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "engine/render/SpriteRenderer.h"

using namespace board_test;

namespace {

TEST(TokenBuilderTest, ArrivalFadesInWhileSlidingDownAndCallsBackOnce) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HBH"}, {}, {Type::Hexa}, false).Ok());
    GameToken* token = board.At(0, 0);
    GameToken* blocker = board.At(1, 0);
    EXPECT_FLOAT_EQ(token->Transform().LocalPosition.Y, 1);  // half of a 2-unit cell
    EXPECT_FLOAT_EQ(blocker->Transform().LocalPosition.Z, -0.8f);
    int calls = 0;
    board.Builder->AnimateTokens([&] { ++calls; });
    for (int i = 0; i < 12; ++i) board.Frame();  // 0.2 s of 0.4 s
    const float y = token->Transform().LocalPosition.Y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 1);
    // At half time the easing has reached 1 - 0.5^3 = 0.875, where a linear fade would only be at
    // 0.5.
    EXPECT_GT(token->SpriteRenderer()->Color.A, 0.5f);  // cubic ease-out: well past half
    EXPECT_LT(token->SpriteRenderer()->Color.A, 1);
    board.Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(token->Transform().LocalPosition.Y, 0);
    // The slide changes the height only: the blocker keeps the depth it had before the animation.
    EXPECT_FLOAT_EQ(blocker->Transform().LocalPosition.Z, -0.8f);
    EXPECT_FLOAT_EQ(token->SpriteRenderer()->Color.A, 1);
}

TEST(TokenBuilderTest, NothingToAnimateNeverCallsBack) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH"}).Ok());
    bool called = false;
    // The board was loaded without the false argument, so no token waits to arrive, and the
    // callback is dropped rather than called at once.
    board.Builder->AnimateTokens([&] { called = true; });
    board.Settle();
    EXPECT_FALSE(called);
    EXPECT_FALSE(board.Animator.Animates());
}

TEST(TokenBuilderTest, StarMarksGrowInToAThird) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH"}, {}, {Type::Hexa}, false).Ok());
    GameToken* starred = board.At(0, 0);
    ASSERT_TRUE(starred->IsStarGameToken);
    auto& mark = starred->StarMark->Transform();
    EXPECT_FLOAT_EQ(mark.LocalScale.X, 0);
    EXPECT_FLOAT_EQ(mark.LocalPosition.X, 0.9f);
    EXPECT_FLOAT_EQ(mark.LocalPosition.Y, -0.9f);
    EXPECT_FLOAT_EQ(starred->StarMark->Color.A, 0);
    board.Builder->AnimateStarMarks();
    board.Settle();
    EXPECT_FLOAT_EQ(mark.LocalScale.X, 0.33f);
}

}  // namespace
