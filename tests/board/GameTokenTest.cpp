/*
 * Checks how a single board token stays in step with what surrounds it: its star and isolation
 * marks, the cell that holds it, the pools its parts come from and the counts in the level data.
 * The first two tests need no board and pin static answers, the predicates per kind and the face
 * numbers. The others load a 3 by 3 board of one kind, change a token through its own methods and
 * read the results back from the token, pool and level data.
 */
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "engine/render/SpriteRenderer.h"
#include "services/Config.h"

using namespace board_test;

namespace {

TEST(GameTokenTest, KindPredicates) {
    // movable, integrable, blocking for kinds 0..10
    const char* expected[] = {"MI.", "MI.", "MI.", "MI.", "MI.", "MI.", "MI.", "M..", "...", "..B", "..B"};
    // The table must hold an entry for each kind, since a TypeCount above 11 would read past its
    // end. Kind 7 moves but does not integrate, and kind 8 has none of the three traits.
    for (int k = 0; k < GameToken::TypeCount; ++k) {
        const auto type = Type(k);
        const std::string got = {GameToken::IsMovable(type) ? 'M' : '.',
                                 GameToken::IsIntegrable(type) ? 'I' : '.',
                                 GameToken::IsBlocking(type) ? 'B' : '.'};
        EXPECT_EQ(got, expected[k]) << "kind " << k;
    }
    EXPECT_FALSE(GameToken::IsValidType(-1));
    EXPECT_FALSE(GameToken::IsValidType(11));
}

TEST(GameTokenTest, CountdownFacesAreNamedAfterTheCount) {
    EXPECT_EQ(GameToken::IsolatedFace(3), Face::Isolated3);
    EXPECT_EQ(GameToken::IsolatedFace(2), Face::Isolated2);
    EXPECT_EQ(GameToken::IsolatedFace(1), Face::Isolated1);
    EXPECT_EQ(GameToken::IsolatedFace(0), Face::Isolated0);
    // Pins the numbers as well as the names, so a face inserted ahead of these two fails here.
    EXPECT_EQ(int(Face::Isolated3), 1);
    EXPECT_EQ(int(Face::SpeakingIsolating), 12);
}

TEST(GameTokenTest, MarksFollowThePoolsAndTheLevelsCounts) {
    TestBoard board(true);
    ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
    GameToken* token = board.At(1, 1);
    const int stars = board.Data->StarsLeft;
    token->ToggleStarToken();
    EXPECT_TRUE(token->IsStarGameToken);
    EXPECT_NE(token->StarMark, nullptr);
    EXPECT_EQ(board.Data->StarsLeft, stars + 1);
    token->ToggleStarToken();
    EXPECT_FALSE(token->IsStarGameToken);
    EXPECT_EQ(token->StarMark, nullptr);
    EXPECT_EQ(board.Data->StarsLeft, stars);

    const int freeMarks = board.Pool->FreeIsolatedMarkCount();  // one per cell, made at load
    EXPECT_EQ(freeMarks, 9);
    token->DeclareIsolated();
    EXPECT_EQ(token->RoundsTillSuicide, 4);
    EXPECT_EQ(board.Pool->FreeIsolatedMarkCount(), freeMarks - 1);
    // Takes the count from 4 to 3; a second declaration that started afresh would put it back to
    // 4.
    token->SuicideCountdown();
    token->DeclareIsolated();  // again: keeps its countdown
    EXPECT_EQ(token->RoundsTillSuicide, 3);
    EXPECT_EQ(board.Data->IsolatedTokensMap, std::vector<GameToken*>{token});
    token->RemoveMarks();  // as when eliminated
    EXPECT_FALSE(token->IsIsolatedGameToken);
    EXPECT_EQ(token->IsolatedMark, nullptr);
    // The flag, the mark and the map entry go, but the count stays where it stood.
    EXPECT_EQ(token->RoundsTillSuicide, 3);
    EXPECT_TRUE(board.Data->IsolatedTokensMap.empty());
    EXPECT_EQ(board.Pool->FreeIsolatedMarkCount(), freeMarks);

    GameToken* plain = board.At(0, 2);
    plain->SuicideCountdown();  // not isolated: unchanged
    // A token that was never declared already holds 3, so a countdown that ran would leave 2.
    EXPECT_EQ(plain->RoundsTillSuicide, 3);
}

TEST(GameTokenTest, AlphaReachesBodyFaceAndMarks) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
    GameToken* token = board.At(0, 0);  // starred
    token->DeclareIsolated();
    token->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(token->SpriteRenderer()->Color.A, 0.25f);
    EXPECT_FLOAT_EQ(token->ActiveFace->Color.A, 0.25f);
    EXPECT_FLOAT_EQ(token->StarMark->Color.A, 0.25f);
    EXPECT_FLOAT_EQ(token->IsolatedMark->Color.A, 0.25f);
    EXPECT_EQ(token->IsolatedMark->Color.R, Config::TokenColors.at(0).R);  // keeps its tint
}

TEST(GameTokenTest, RecycleEmptiesTheCellAndReturnsEverything) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
    GameToken* token = board.At(0, 0);  // starred
    GameTokenFrame* frame = token->Frame;
    token->Recycle();
    EXPECT_EQ(frame->Token, nullptr);
    EXPECT_EQ(token->Frame, nullptr);
    EXPECT_EQ(token->SceneObject().Parent(), board.World);
    // The recycled token leaves both counts: its star, and its place among the nine of its kind.
    EXPECT_EQ(board.Data->StarsLeft, 2);
    EXPECT_TRUE(board.Data->GameTokensOfType(Type::Hexa).size() == 8);
    EXPECT_EQ(board.Pool->FreeTokenCount(), 1);
    frame->DetachToken();  // harmless on an empty cell
    frame->ReturnTokenToOriginalPosition();
    EXPECT_EQ(frame->Token, nullptr);
}

}  // namespace
