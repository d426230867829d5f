/*
 * Checks the 8 by 8 grid of cells behind a level: which cells show, how tokens are picked by row
 * or column, how the board is scaled and placed, and how faces are prepared for the next move.
 * Cells are stored row first, as Frames[z][x], while the harness takes x before z. Resizing also
 * empties the grid, so tokens have to be loaded after it.
 */
#include <gtest/gtest.h>

#include "BoardHarness.h"

using namespace board_test;

namespace {

TEST(FrameControllerTest, ResizeShowsOnlyTheLevelsCellsAndEmptiesThemAll) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHHHH", "HHHHH", "HHHHH"}).Ok());
    for (int z = 0; z < 8; ++z)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(board.Cell(x, z)->ActiveSelf(), x < 5 && z < 3) << x << "," << z;
    // All 15 tokens of the 5 by 3 level go back to the pool, including those inside the new 2 by 2
    // area.
    board.Frames->ResizeWorld(2, 2);
    for (int z = 0; z < 8; ++z)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(board.Frames->Frames[z][x]->Token, nullptr);
    EXPECT_EQ(board.Data->StarsLeft, 0);
    EXPECT_EQ(board.Pool->FreeTokenCount(), 15);
}

TEST(FrameControllerTest, RowAndColumnSelectionsTakeEverySecondCell) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHHHHH", "HHHHHH", "HHHHHH"}).Ok());
    // The list starts with an unrelated token to show that a selection replaces the old content;
    // an off-board cell leaves it empty.
    std::vector<GameToken*> list{board.At(0, 0)};
    // Column 3 is odd, so columns 1, 3 and 5 are taken.
    board.Frames->SelectGameTokensInRow(3, 0, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->Frame->X, 1);
    EXPECT_EQ(list[2]->Frame->X, 5);
    board.Frames->SelectGameTokensInRow(6, 0, list);
    EXPECT_TRUE(list.empty());
    board.Frames->SelectGameTokensInColumn(4, 2, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Frame->Z, 0);
    EXPECT_EQ(list[1]->Frame->Z, 2);
    board.Frames->SelectGameTokensInColumn(4, -1, list);
    EXPECT_TRUE(list.empty());
}

TEST(FrameControllerTest, RescaleFitsTheBoardAndNeverEnlarges) {
    struct Case {
        int sizeX, sizeZ;
        float scale;
    };
    // Both 8-row boards differ in scale, so width is the limit at 8 columns; the small board stops
    // at 1.
    for (Case c : {Case{8, 8, 0.81f}, Case{3, 3, 1.0f}, Case{6, 8, 0.98f}}) {
        TestBoard board;
        board.Frames->ResizeWorld(c.sizeX, c.sizeZ);
        board.Frames->RescaleWorld();
        EXPECT_FLOAT_EQ(board.Frames->CurrentScale, c.scale) << c.sizeX << "x" << c.sizeZ;
        const float d = board.Frames->FramesDistance;
        auto p = board.World->Transform().LocalPosition;
        // For three columns the offset is minus one cell distance, which centres them on zero; the
        // 1.5 in y is added after scaling.
        EXPECT_FLOAT_EQ(p.X, c.scale * (d / 2 - c.sizeX * d / 2));
        EXPECT_FLOAT_EQ(p.Y, c.scale * (d / 2 - c.sizeZ * d / 2) + 1.5f);
    }
}

TEST(FrameControllerTest, CausedIsolationFacesReturnToDefaultOnTheNextMove) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH", "HHH"}).Ok());
    board.At(1, 1)->SetFace(Face::CausedIsolation, true);
    board.Faces->Animate(true);
    board.Settle();
    board.Frames->SetNextFaceState();
    EXPECT_EQ(board.At(1, 1)->NextFaceType(), Face::Default);
    EXPECT_EQ(board.At(0, 0)->NextFaceType(), Face::Default);
}

}  // namespace
