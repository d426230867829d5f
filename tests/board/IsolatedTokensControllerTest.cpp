#include <gtest/gtest.h>

#include <optional>

#include "BoardHarness.h"

using namespace board_test;

namespace {

std::optional<Type> SurroundedAt(const std::vector<std::string>& rows, int x, int z) {
    TestBoard board(true);
    EXPECT_TRUE(board.Load(rows, {}, {Type::Hexa}, false).Ok());
    return board.Isolation->IsSurroundedBy(x, z);
}

TEST(IsolatedTokensControllerTest, SurroundedByOneOtherShape) {
    struct Case {
        std::vector<std::string> rows;
        int x, z;
        std::optional<Type> expected;
    };
    const std::vector<Case> cases = {
        {{"SSS", "SCS", "SSS"}, 1, 1, Type::Square},
        {{"SSS", "SCU", "SSS"}, 1, 1, std::nullopt},  // a joker protects
        {{"SSS", "SCS", "SSC"}, 1, 1, std::nullopt},  // a neighbour of its own shape protects
        {{"SSS", "SCT", "SSS"}, 1, 1, std::nullopt},  // two other shapes
        {{"HHH", "SSH", "CSH"}, 0, 0, Type::Square},  // a corner with three Square neighbours
        {{"RRH", "BEH", "CRH"}, 0, 0, std::nullopt},  // only fixed neighbours
        {{"RRH", "SEH", "CRH"}, 0, 0, Type::Square},  // fixed cells neither protect nor count
        {{"SSS", "SNS", "SSS"}, 1, 1, Type::Square},  // the shape that never eliminates is surrounded too
        {{"SSS", "SUS", "SSS"}, 1, 1, Type::Square},  // and the joker itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(SurroundedAt(c.rows, c.x, c.z), c.expected) << c.rows[0] << c.rows[1] << c.rows[2];
}

TEST(IsolatedTokensControllerTest, WithIsolationOffNothingIsEverMarked) {
    TestBoard board(false);
    ASSERT_TRUE(board.Load({"SSS", "SCS", "SSS"}).Ok());
    board.Isolation->Mark();
    EXPECT_TRUE(board.Isolation->MarkedTokens().empty());
    EXPECT_TRUE(board.Data->IsolatedTokensMap.empty());
}

// A Circle surrounded by Squares in the middle of a 7 by 7 board whose lines all repeat a shape (so
// nothing is ever eliminated); Triangles at the outer tips of its diamond, one of them starred.
const std::vector<std::string> Surrounded = {"HHHTHHH", "HHHTHHH", "HHSSSHH", "TTSCSTT",
                                             "HHSSSHH", "HHHTHHH", "HHHTHHH"};

TEST(IsolatedTokensControllerTest, TimelineFromMarkingToTheDiamondBlast) {
    TestBoard board(true);
    ASSERT_TRUE(board.Load(Surrounded, {{0, 0}, {1, 3}, {6, 6}}, {Type::Hexa}).Ok());
    GameToken* circle = board.At(3, 3);
    // The start declares it (4) and counts down at once (3).
    ASSERT_TRUE(circle->IsIsolatedGameToken);
    EXPECT_EQ(circle->RoundsTillSuicide, 3);
    EXPECT_EQ(circle->CurrentFaceType(), Face::Isolated3);
    EXPECT_EQ(circle->SuicideType, Type::Square);
    ASSERT_NE(circle->IsolatedMark, nullptr);
    EXPECT_EQ(board.Data->IsolatedTokensMap, std::vector<GameToken*>{circle});
    EXPECT_EQ(board.At(2, 2)->CurrentFaceType(), Face::CausedIsolation);
    EXPECT_TRUE(board.Isolation->DidCauseIsolation());
    EXPECT_EQ(board.Pool->FreeIsolatedMarkCount(), 49 - 1);

    // Two round ends with nothing due: 2, then 1.
    for (int expected : {2, 1}) {
        board.Isolation->CommitSuicides();  // nothing due: finishes the round, which counts down
        board.Settle();
        EXPECT_EQ(circle->RoundsTillSuicide, expected);
        EXPECT_EQ(circle->CurrentFaceType(), GameToken::IsolatedFace(expected));
    }
    EXPECT_TRUE(circle->ShouldCommitSuicide());

    // The third isolation step: the token destroys itself. The Circle and the four Triangles at the
    // tips (reached through Squares) become Squares; the Squares pulse and stay; the starred Triangle
    // loses its star without it being collected.
    const int roundsBefore = board.RoundsFinished;
    board.Isolation->CommitSuicides();
    EXPECT_EQ(circle->CurrentFaceType(), Face::Isolated1);  // Isolated0 is requested, not committed
    EXPECT_EQ(circle->NextFaceType(), Face::Isolated0);
    board.Settle();
    EXPECT_EQ(board.Rows(), (std::vector<std::string>{"HHHTHHH", "HHHSHHH", "HHSSSHH", "TSSSSST", "HHSSSHH",
                                                      "HHHSHHH", "HHHTHHH"}));
    EXPECT_EQ(board.Data->StarsLeft, 2);
    EXPECT_EQ(board.Data->Stars, 0);
    EXPECT_FALSE(board.At(1, 3)->IsStarGameToken);
    EXPECT_TRUE(board.Data->IsolatedTokensMap.empty());
    EXPECT_EQ(board.Pool->FreeIsolatedMarkCount(), 49);
    for (auto [x, z] : {std::pair{3, 3}, {1, 3}, {3, 5}}) {
        EXPECT_FLOAT_EQ(board.At(x, z)->Transform().LocalScale.Y, 1);
        EXPECT_EQ(board.At(x, z)->Transform().LocalRotation, engine::Quaternion::Identity());
    }
    // After the conversion the board was marked again (nothing to eliminate), the isolation step ran
    // again (nothing due) and the round finished.
    EXPECT_EQ(board.RoundsFinished, roundsBefore + 1);
    EXPECT_FALSE(board.Isolation->DidAffectTokens());
    EXPECT_EQ(board.Pool->FreeTokenCount(), 0);
}

TEST(IsolatedTokensControllerTest, TheConvertedCellsNameTheSpeakerUntilTheRoundIsFinished) {
    TestBoard board(true);
    ASSERT_TRUE(board.Load(Surrounded, {{0, 0}, {1, 3}, {6, 6}}, {Type::Hexa}).Ok());
    board.At(3, 3)->RoundsTillSuicide = 1;
    board.Isolation->CommitSuicides();
    // Stop before the round end: step until the flip has switched the tokens.
    for (int i = 0; i < 40 && !board.Isolation->DidAffectTokens(); ++i) board.Frame();
    ASSERT_TRUE(board.Isolation->DidAffectTokens());
    GameToken* speaker = board.Isolation->GetRandomAffectedToken();
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(speaker->Frame != nullptr);
    board.Settle();
    EXPECT_EQ(board.Isolation->GetRandomAffectedToken(), nullptr);
}

TEST(IsolatedTokensControllerTest, ABlastAtACornerStaysOnTheBoardAndTipsNeedAMovableCellBetween) {
    TestBoard board(true);
    // (1,0) is fixed: the tip (2,0) is not reached; (0,1) is a Square: the tip (0,2) is.
    ASSERT_TRUE(board.Load({"TTT", "SSH", "CEH"}, {{2, 2}, {1, 2}, {2, 1}}, {Type::Hexa}).Ok());
    GameToken* circle = board.At(0, 0);
    ASSERT_TRUE(circle->IsIsolatedGameToken);
    circle->RoundsTillSuicide = 1;
    board.Isolation->CommitSuicides();
    board.Settle();
    EXPECT_EQ(board.Rows(), (std::vector<std::string>{"STT", "SSH", "SEH"}));
}

TEST(IsolatedTokensControllerTest, TwoBlastsInOneRoundConvertSharedCellsOnce) {
    TestBoard board(true);
    // Circles at (0,0) and (4,0) in a row of Squares; their blasts share (2,0), which the first reaches
    // as a Square already, so neither converts it.
    ASSERT_TRUE(board.Load({"HHHHH", "SSSSS", "CSTSC"}, {{0, 2}, {1, 2}, {2, 2}}, {Type::Hexa}).Ok());
    GameToken* left = board.At(0, 0);
    GameToken* right = board.At(4, 0);
    ASSERT_TRUE(left->IsIsolatedGameToken);
    ASSERT_TRUE(right->IsIsolatedGameToken);
    left->RoundsTillSuicide = 1;
    right->RoundsTillSuicide = 1;
    board.Isolation->CommitSuicides();
    board.Settle();
    // The Triangle at (2,0) is the outer tip of both blasts, reached through Squares: converted once.
    EXPECT_EQ(board.Rows()[2], "SSSSS");
    EXPECT_TRUE(board.Data->IsolatedTokensMap.empty());
    EXPECT_EQ(board.Pool->FreeTokenCount(), 0);
}

TEST(IsolatedTokensControllerTest, APreviewDoesNotMarkATokenThatWillBeEliminated) {
    TestBoard board(true);
    ASSERT_TRUE(board.Load({"SSS", "SCS", "SSS"}, {}, {Type::Hexa}, false).Ok());
    board.Eliminator->MarkToken(1, 1);  // the exchange also puts the Circle into a run
    board.Isolation->Mark();
    EXPECT_TRUE(board.Isolation->MarkedTokens().empty());
    board.Eliminator->Clear();
    board.At(1, 1)->SetFace(Face::Default, false);
    board.Isolation->Mark();
    EXPECT_EQ(board.Isolation->MarkedTokens(), std::vector<GameToken*>{board.At(1, 1)});
}

TEST(IsolatedTokensControllerTest, PreviewMarksAreCheckedAgainstTheBoardAfterTheMove) {
    TestBoard board(true);
    ASSERT_TRUE(board
                    .Load({"HHHHH", "HSSSH", "HSTSH", "HSSSH", "HHHHH"}, {{0, 0}, {1, 0}, {2, 0}},
                          {Type::Hexa}, false)
                    .Ok());
    // A preview marks the Triangle as surrounded ...
    board.Isolation->Mark();
    GameToken* triangle = board.At(2, 2);
    ASSERT_EQ(board.Isolation->MarkedTokens(), std::vector<GameToken*>{triangle});
    board.Faces->Apply();
    // ... but by the isolation step the board has changed: a Hexagon now stands beside it.
    board.At(1, 2)->SetType(Type::Triangle);
    board.Isolation->Mark();
    board.Isolation->DeclareIsolated();
    EXPECT_FALSE(triangle->IsIsolatedGameToken);
    EXPECT_EQ(triangle->NextFaceType(), Face::Default);
    EXPECT_EQ(board.At(2, 1)->NextFaceType(), Face::Default);
}

TEST(IsolatedTokensControllerTest, SoundsOfMarkingDeclaringAndTheBlast) {
    TestBoard board(true, false, true);
    ASSERT_TRUE(board.Load(Surrounded, {{0, 0}, {1, 3}, {6, 6}}, {Type::Hexa}, false).Ok());
    Sounds& sounds = board.Sound();
    sounds.Forget();
    board.Isolation->Mark();
    EXPECT_EQ(sounds.Last(), "IsolatedMark");
    board.Isolation->DeclareIsolated();
    EXPECT_TRUE(sounds.Last() == "IsolatedDeclared1" || sounds.Last() == "IsolatedDeclared2")
        << sounds.Last();
    board.At(3, 3)->RoundsTillSuicide = 1;
    board.Isolation->CommitSuicides();
    EXPECT_EQ(sounds.Last(), "IsolatedExplosion");
    for (int i = 0; i < 100 && sounds.Last() == "IsolatedExplosion"; ++i) board.Frame();
    EXPECT_EQ(sounds.Last(), "StarDrop");  // the starred Triangle at (1, 3) is converted
}

}  // namespace
