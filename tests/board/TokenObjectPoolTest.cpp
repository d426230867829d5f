/*
 * Checks that a board reuses its tokens: Recycle puts one into the pool and GetToken takes it out
 * again as the type asked for. While the board is full the pool is empty, which is the state these
 * tests start from. The last test plays many moves and expects the number of scene objects to stay
 * the same.
 */
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace board_test;

namespace {

TEST(TokenObjectPoolTest, TakingFromAnEmptyPoolFailsLoudlyAndLeavesThePoolIntact) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH"}).Ok());
    ASSERT_EQ(board.Pool->FreeTokenCount(), 0);
    engine::LogCapture log;
    // In a debug build the block runs in a child process that must die with this message. With
    // NDEBUG it runs in place and must return null, so only then can the log of this process be
    // checked below.
    EXPECT_DEBUG_DEATH(
        {
            GameToken* token = board.Pool->GetToken(Type::Circle);
            EXPECT_EQ(token, nullptr);
        },
        "no free token");
#ifdef NDEBUG
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "no free token"));
#endif
    EXPECT_EQ(board.Pool->FreeTokenCount(), 0);
    // The pool still works: a returned token comes back, first in first out.
    GameToken* a = board.At(0, 0);
    GameToken* b = board.At(1, 0);
    // Both tokens were loaded as hexas and are asked for as squares: a pooled token is not tied to
    // its former type.
    a->Recycle();
    b->Recycle();
    EXPECT_EQ(board.Pool->GetToken(Type::Square), a);
    EXPECT_EQ(board.Pool->GetToken(Type::Square), b);
}

TEST(TokenObjectPoolTest, ReturningATokenTwiceDoesNotHandItOutTwice) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH"}).Ok());
    GameToken* token = board.At(2, 1);
    token->Recycle();
    // Recycle has already returned the token, so this is the second return of the same pointer,
    // and the count must stay at 1.
    board.Pool->AddToken(token);
    EXPECT_EQ(board.Pool->FreeTokenCount(), 1);
}

TEST(TokenObjectPoolTest, PoolFollowsTheBoardSizeAndKeepsTheTokenMap) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HSH", "SHS"}).Ok());
    EXPECT_EQ(board.Data->GameTokensOfType(Type::Hexa).size(), 3u);
    EXPECT_EQ(board.Data->GameTokensOfType(Type::Square).size(), 3u);
    ASSERT_TRUE(board.Load({"HH", "HH"}).Ok());  // smaller level: the spare tokens are destroyed
    EXPECT_EQ(board.Pool->FreeTokenCount(), 0);
    EXPECT_EQ(board.Data->GameTokensOfType(Type::Hexa).size(), 4u);
    // The smaller board has no squares; an entry left here would belong to the three squares of
    // the level before.
    EXPECT_TRUE(board.Data->GameTokensOfType(Type::Square).empty());
}

TEST(TokenObjectPoolTest, NoSceneObjectIsCreatedOrDestroyedDuringPlay) {
    TestBoard board(true);
    engine::Random::Seed(7);
    ASSERT_TRUE(
        board
            .Load({"HHSSHH", "HHSSHH", "TTCCTT", "TTCCTT", "PPDDPP", "PPDDPP"}, {{0, 5}, {2, 5}, {4, 5}},
                  {Type::Hexa, Type::Square, Type::Triangle, Type::Penta, Type::Diamond, Type::Circle})
            .Ok());
    const int objects = CountObjects(board.World);
    for (int i = 0; i < 30 && board.Data->StarsLeft > 0; ++i) {
        // The 30 rounds start from 30 different cells, for example i = 7 from (1, 1), and switch
        // between the two axes. The loop ends early once no stars are left.
        board.Play(i % 6, (i / 6) % 5, i % 2 ? 1.0f : 0.0f, i % 2 ? 0.0f : 1.0f);
        ASSERT_EQ(CountObjects(board.World), objects) << "after move " << i;
    }
    EXPECT_GT(board.Markings, 0);  // some moves eliminated, fell and refilled
}

}  // namespace
