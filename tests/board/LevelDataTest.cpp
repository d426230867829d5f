/*
 * Checks the bookkeeping of a level: its counters, its lists of tokens by kind and the set of
 * kinds it may choose from. The counter and set tests use a bare LevelData, while the map test
 * takes a loaded board to have real tokens. The lists do not watch the tokens, so callers must
 * unmap and map around a change of kind.
 */
#include <gtest/gtest.h>

#include "BoardHarness.h"

using namespace board_test;

namespace {

TEST(LevelDataTest, EachLoadResetsTheCountersAndReadsTheDefinition) {
    LevelData data("level01", 12, true, "", "level1");
    // Starts at -1 so that the first load brings it to 0 and only later loads count as restarts.
    EXPECT_EQ(data.Restarts, -1);
    EXPECT_EQ(data.LevelBackground, nullptr);
    int reads = 0;
    data.Stars = 2;
    data.StarsLeft = 1;
    data.Round = 3;
    data.LoadLevel([&](LevelData& read) {
        ++reads;
        EXPECT_EQ(read.Stars, 0);  // counters are reset before the definition is read
        EXPECT_EQ(read.StarsLeft, 0);
    });
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(data.Restarts, 0);
    // The 3 set above is replaced by the 12 given to the constructor.
    EXPECT_EQ(data.Round, 12);
    EXPECT_TRUE(data.HasRoundsLeft());
    EXPECT_FALSE(data.HasStarsLeft());
    data.LoadLevel();
    EXPECT_EQ(data.Restarts, 1);
}

TEST(LevelDataTest, TokenMapsFollowTheKindAtTheTimeOfTheCall) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHS", "SSH"}, {}, {Type::Hexa}, false).Ok());
    LevelData& data = *board.Data;
    GameToken* token = board.At(0, 0);  // a Square
    EXPECT_EQ(data.GameTokensOfType(Type::Square).size(), 3u);
    data.MapGameToken(token);  // a set: no repeat
    EXPECT_EQ(data.GameTokensOfType(Type::Square).size(), 3u);
    // A change of kind unmaps first and maps again after, as the editor does.
    data.UnmapGameToken(token);
    // Must come between the two calls, because each picks the list by the kind the token has at
    // that moment.
    token->SetType(Type::Circle);
    data.MapGameToken(token);
    EXPECT_EQ(data.GameTokensOfType(Type::Square).size(), 2u);
    EXPECT_EQ(data.GameTokensOfType(Type::Circle), std::vector<GameToken*>{token});
    data.MapIsolatedToken(token);
    data.MapIsolatedToken(token);
    EXPECT_EQ(data.IsolatedTokensMap.size(), 1u);
    data.UnmapIsolatedToken(token);
    EXPECT_TRUE(data.IsolatedTokensMap.empty());
}

TEST(LevelDataTest, TheChooseFromSetKeepsInsertionOrderWithoutRepeats) {
    LevelData data("", 20, false, "", "");
    for (Type kind : {Type::Penta, Type::Hexa, Type::Penta, Type::Blocker})
        data.AddTokenTypeToChooseFrom(kind);
    // The second Penta is dropped and the first keeps its place.
    EXPECT_EQ(data.GameTokensToChooseFrom, (std::vector<Type>{Type::Penta, Type::Hexa, Type::Blocker}));
    data.RemoveTokenTypeToChooseFrom(Type::Hexa);
    EXPECT_FALSE(data.ChoosesFrom(Type::Hexa));
    EXPECT_TRUE(data.ChoosesFrom(Type::Blocker));
}

}  // namespace
