/*
 * Checks how a drag vector is turned into one of four directions and then into a token offset. The
 * first DirectionChanged after construction or Reset picks the direction, and later calls look
 * only at the sign along that axis. GetGameTokenFramePositionChange follows whatever was picked,
 * so a drag has to be fed in before an offset is limited.
 */
#include <gtest/gtest.h>

#include "board/DirectionHandler.h"

namespace {

using Direction = DirectionHandler::Direction;

TEST(DirectionHandlerTest, InitialDirectionByAngleWithDiagonalsGoingNorthAndSouth) {
    struct Case {
        float x, y;
        Direction expected;
    };
    // Equal x and y go to the vertical axis: (1, 1) is NORTH, while (1, 0.99) already tips over to
    // EAST.
    for (Case c :
         {Case{0, 1, Direction::NORTH}, Case{1, 1, Direction::NORTH}, Case{-1, 1, Direction::NORTH},
          Case{1, 0.99f, Direction::EAST}, Case{1, -0.99f, Direction::EAST}, Case{1, -1, Direction::SOUTH},
          Case{-1, -1, Direction::SOUTH}, Case{0, -1, Direction::SOUTH}, Case{-1, 0.5f, Direction::WEST},
          Case{-1, -0.5f, Direction::WEST}})
        EXPECT_EQ(DirectionHandler::DetectInitialDirection({c.x, c.y, 0}), c.expected) << c.x << "," << c.y;
}

TEST(DirectionHandlerTest, OnceChosenOnlyTheAxisCountsAndTheFirstDetectionIsAChange) {
    DirectionHandler handler(nullptr);
    EXPECT_TRUE(handler.DirectionChanged({0.1f, 1, 0}));
    EXPECT_EQ(handler.CurrentDirection(), Direction::NORTH);
    EXPECT_FALSE(handler.DirectionChanged({5, 0.1f, 0}));  // sideways: still north
    EXPECT_TRUE(handler.DirectionChanged({5, -0.1f, 0}));  // reversed along the axis
    EXPECT_EQ(handler.CurrentDirection(), Direction::SOUTH);
    handler.Reset();
    EXPECT_EQ(handler.DirectionVector(), engine::Vector3(0, 0, 0));
    EXPECT_TRUE(handler.DirectionChanged({-1, 0, 0}));
    EXPECT_EQ(handler.DirectionVector(), engine::Vector3(-1, 0, 0));
}

TEST(DirectionHandlerTest, PositionChangeFollowsTheAxisUpToOneCellInFront) {
    DirectionHandler handler(nullptr);
    handler.DirectionChanged({0, 1, 0});
    // The sideways 0.3 is dropped and 0.5, being under the cell size of 2, is kept; the 2.5 below
    // is cut to 2.
    EXPECT_EQ(handler.GetGameTokenFramePositionChange({0.3f, 0.5f, 0}, 2), engine::Vector3(0, 0.5f, -3));
    EXPECT_EQ(handler.GetGameTokenFramePositionChange({0.3f, 2.5f, 0}, 2), engine::Vector3(0, 2, -3));
    handler.Reset();
    handler.DirectionChanged({-1, 0, 0});
    EXPECT_EQ(handler.GetGameTokenFramePositionChange({-3, 0.5f, 0}, 2), engine::Vector3(-2, 0, -3));
    handler.Reset();
    // With no direction chosen the input comes back untouched, even its z of 7.
    EXPECT_EQ(handler.GetGameTokenFramePositionChange({-3, 0.5f, 7}, 2), engine::Vector3(-3, 0.5f, 7));
}

}  // namespace
