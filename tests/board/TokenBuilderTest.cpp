#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "engine/render/SpriteRenderer.h"

using namespace board_test;

namespace {

TEST(TokenBuilderTest, ArrivalFadesInWhileSlidingDownAndCallsBackOnce) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HBH"}, {}, {Type::Hexa}, false).ok());
    GameToken* token = board.At(0, 0);
    GameToken* blocker = board.At(1, 0);
    EXPECT_FLOAT_EQ(token->transform().localPosition.y, 1);  // half of a 2-unit cell
    EXPECT_FLOAT_EQ(blocker->transform().localPosition.z, -0.8f);
    int calls = 0;
    board.Builder->AnimateTokens([&] { ++calls; });
    for (int i = 0; i < 12; ++i) board.Frame();  // 0.2 s of 0.4 s
    const float y = token->transform().localPosition.y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 1);
    EXPECT_GT(token->SpriteRenderer()->color.a, 0.5f);  // cubic ease-out: well past half
    EXPECT_LT(token->SpriteRenderer()->color.a, 1);
    board.Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(token->transform().localPosition.y, 0);
    EXPECT_FLOAT_EQ(blocker->transform().localPosition.z, -0.8f);
    EXPECT_FLOAT_EQ(token->SpriteRenderer()->color.a, 1);
}

TEST(TokenBuilderTest, NothingToAnimateNeverCallsBack) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH"}).ok());
    bool called = false;
    board.Builder->AnimateTokens([&] { called = true; });
    board.Settle();
    EXPECT_FALSE(called);
    EXPECT_FALSE(board.Animator.Animates());
}

TEST(TokenBuilderTest, StarMarksGrowInToAThird) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH"}, {}, {Type::Hexa}, false).ok());
    GameToken* starred = board.At(0, 0);
    ASSERT_TRUE(starred->IsStarGameToken);
    auto& mark = starred->StarMark->transform();
    EXPECT_FLOAT_EQ(mark.localScale.x, 0);
    EXPECT_FLOAT_EQ(mark.localPosition.x, 0.9f);
    EXPECT_FLOAT_EQ(mark.localPosition.y, -0.9f);
    EXPECT_FLOAT_EQ(starred->StarMark->color.a, 0);
    board.Builder->AnimateStarMarks();
    board.Settle();
    EXPECT_FLOAT_EQ(mark.localScale.x, 0.33f);
}

}  // namespace
