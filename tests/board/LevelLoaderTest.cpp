/*
 * Checks how level bytes become a board: a header with columns and rows, one kind per cell, three
 * star records and the kinds to choose from, each a four-byte integer. Most tests build the bytes
 * through the harness's Load, then read the tokens and the LevelData back. The table of broken
 * files calls LoadFromBytes directly, after Data->LoadLevel, and compares the board with its state
 * before the call. Letter rows run from the top down, while At takes column and row with row 0 at
 * the bottom.
 */
#include <gtest/gtest.h>

#include "BoardHarness.h"

using namespace board_test;

namespace {

// The last argument, false, leaves out the start animation, so the tokens can be seen in the
// waiting state that loading gives them.
TEST(LevelLoaderTest, ReadsKindsStarsAndChooseFromSet) {
    TestBoard board;
    ASSERT_TRUE(board
                    .Load({"RBE", "UNC", "HST"}, {{2, 2}, {0, 1}, {1, 0}},
                          {Type::Circle, Type::Circle, Type::Hexa}, false)
                    .Ok());
    EXPECT_EQ(board.Data->LevelSizeX, 3);
    EXPECT_EQ(board.Data->LevelSizeZ, 3);
    EXPECT_EQ(board.Rows(), (std::vector<std::string>{"RBE", "UNC", "HST"}));
    EXPECT_EQ(board.Data->StarsLeft, 3);
    EXPECT_TRUE(board.At(2, 2)->IsStarGameToken);
    EXPECT_TRUE(board.At(0, 1)->IsStarGameToken);
    EXPECT_TRUE(board.At(1, 0)->IsStarGameToken);
    // Circle is listed twice in the file but kept once, and the order of first appearance stays.
    EXPECT_EQ(board.Data->GameTokensToChooseFrom, (std::vector<Type>{Type::Circle, Type::Hexa}));
    // New tokens wait half a cell above their cells, transparent; fixed ones a little further back.
    auto p = board.At(0, 0)->Transform().LocalPosition;
    EXPECT_FLOAT_EQ(p.Y, board.Frames->FramesDistance * 0.5f);
    EXPECT_FLOAT_EQ(p.Z, -1);
    // Cell (1, 2) is the B in the top row, a fixed token, hence -0.8 where the H at (0, 0) has -1.
    EXPECT_FLOAT_EQ(board.At(1, 2)->Transform().LocalPosition.Z, -0.8f);
    EXPECT_FLOAT_EQ(board.At(0, 0)->SpriteRenderer()->Color.A, 0);
}

// Both loads use the same LevelData. Restarts and the set of kinds build up over the loads, while
// StarsLeft starts afresh: it is 3 after the second load, not 6. An empty star list makes the
// harness place three stars by itself.
TEST(LevelLoaderTest, EachLoadCountsARestartAndKeepsEarlierKinds) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH"}, {}, {Type::Square}).Ok());
    EXPECT_EQ(board.Data->Restarts, 0);
    ASSERT_TRUE(board.Load({"HHH"}, {}, {Type::Penta}).Ok());
    EXPECT_EQ(board.Data->Restarts, 1);
    EXPECT_EQ(board.Data->StarsLeft, 3);
    EXPECT_EQ(board.Data->GameTokensToChooseFrom, (std::vector<Type>{Type::Square, Type::Penta}));
}

// Here Load runs with its default, so the animation has finished: every token has moved from half
// a cell above to 0 and from transparent to opaque. The depth does not change, and the B at (1, 1)
// keeps its -0.8.
TEST(LevelLoaderTest, TheStartAnimationPlacesEveryToken) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HBH", "HHH"}).Ok());
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 3; ++x) {
            auto p = board.At(x, z)->Transform().LocalPosition;
            EXPECT_FLOAT_EQ(p.X, 0);
            EXPECT_FLOAT_EQ(p.Y, 0);
            EXPECT_FLOAT_EQ(board.At(x, z)->SpriteRenderer()->Color.A, 1);
        }
    EXPECT_FLOAT_EQ(board.At(1, 1)->Transform().LocalPosition.Z, -0.8f);
    EXPECT_FLOAT_EQ(board.At(0, 0)->StarMark->SceneObject().Transform().LocalScale.X, 0.33f);
}

// Builds a file from whole integers, so wrong values can be written in place; files cut in the
// middle of an integer come from truncated below.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> out;
    for (int32_t v : values) PutInt(out, v);
    return out;
}

TEST(LevelLoaderTest, BrokenFilesAreRefusedWithOneClearErrorAndTouchNothing) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // One row of three columns with kinds 0, 1 and 2, a star on each cell and one kind to choose
    // from. The 13 integers take 52 bytes: cells start at byte 8, star records at 20, 28 and 36,
    // the count is at 44 and the last kind at 48. The positions in the messages follow from this.
    auto good = Ints({3, 1, 0, 1, 2, 0, 0, 0, 1, 0, 2, 1, 5});
    // Cutting at 30, for example, leaves 2 bytes of the second star record, so the error names its
    // start, byte 28. Star records hold the row before the column, while messages give the column
    // first: the record 1, 2 is reported as cell (2, 1).
    auto truncated = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    const std::vector<Case> cases = {
        {"empty", {}, "ends early: the number of columns missing at byte 0 of 0"},
        {"no rows", truncated(6), "ends early: the number of rows missing at byte 4 of 6"},
        {"no columns", Ints({0, 1}), "has 0 columns; a level has 1 to 8"},
        {"too many columns", Ints({9, 1}), "has 9 columns"},
        {"negative rows", Ints({3, -2}), "has -2 rows"},
        {"too many rows", Ints({1, 9}), "has 9 rows"},
        {"huge size", Ints({0x7fffffff, 0x7fffffff}), "has 2147483647 columns"},
        {"kind too big", Ints({3, 1, 0, 11, 2}), "kind 11 in cell (1, 0); kinds are 0 to 10"},
        {"negative kind", Ints({3, 1, -1, 1, 2}), "kind -1 in cell (0, 0)"},
        {"kinds cut", truncated(14), "ends early: the kind of cell (1, 0) missing at byte 12 of 14"},
        {"stars cut", truncated(30), "ends early: star record 2 missing at byte 28 of 30"},
        {"star outside", Ints({3, 1, 0, 1, 2, 0, 0, 0, 1, 1, 2, 0, 0}),
         "star record 3 names cell (2, 1) outside the 3 by 1 board"},
        {"star negative", Ints({3, 1, 0, 1, 2, 0, -1, 0, 1, 0, 2, 1, 5}),
         "star record 1 names cell (-1, 0) outside"},
        {"star twice", Ints({3, 1, 0, 1, 2, 0, 0, 0, 1, 0, 0, 1, 5}),
         "star records 1 and 3 both name cell (0, 0)"},
        {"no count", truncated(44),
         "ends early: the number of kinds to choose from missing at byte 44 of 44"},
        {"no kinds", Ints({3, 1, 0, 1, 2, 0, 0, 0, 1, 0, 2, 0}),
         "has 0 kinds to choose from; it needs at least 1"},
        {"negative count", Ints({3, 1, 0, 1, 2, 0, 0, 0, 1, 0, 2, -5}), "has -5 kinds to choose from"},
        {"count too big", Ints({3, 1, 0, 1, 2, 0, 0, 0, 1, 0, 2, 1000000}),
         "1000000 kinds to choose from announced, 0 present"},
        {"chosen kind bad", Ints({3, 1, 0, 1, 2, 0, 0, 0, 1, 0, 2, 1, 12}),
         "kind 12 in its kinds to choose from"},
    };
    for (const auto& c : cases) {
        // Each case gets its own board, so damage done by one broken file cannot hide in the next
        // case. Its 4 x 2 size and Diamond set differ from what the broken files hold, which makes
        // a partial load visible.
        TestBoard board;
        ASSERT_TRUE(board.Load({"SSHH", "HHSS"}, {}, {Type::Diamond}, false).Ok());
        const auto rows = board.Rows();
        board.Data->LoadLevel();
        // For the empty case the size is 0 and data() may be null.
        auto result = board.Loader->LoadFromBytes(*board.Data, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(result.Status, LevelLoader::Result::StatusEnum::Broken) << c.name;
        // Looks for a part of the message only, so the loader may add text around it, but the
        // message has to stay on one line.
        EXPECT_NE(result.Error.find(c.error), std::string::npos) << c.name << ": " << result.Error;
        EXPECT_EQ(result.Error.find('\n'), std::string::npos) << c.name;
        // Nothing was touched: the previous board, its size and the choose-from set are as they were.
        EXPECT_EQ(board.Rows(), rows) << c.name;
        EXPECT_EQ(board.Data->LevelSizeX, 4) << c.name;
        EXPECT_EQ(board.Data->GameTokensToChooseFrom, std::vector<Type>{Type::Diamond}) << c.name;
    }
    TestBoard board;
    board.Data->LoadLevel();
    EXPECT_TRUE(board.Loader->LoadFromBytes(*board.Data, good.data(), good.size()).Ok());
    // Bytes after the last kind are never read.
    good.push_back(0xff);
    // An extra byte is no error: the count of kinds decides where reading stops.
    EXPECT_TRUE(board.Loader->LoadFromBytes(*board.Data, good.data(), good.size()).Ok());
}

// The file is looked up by the level's name. A missing file has its own status, apart from Broken,
// and the error names the path so that it can be found.
TEST(LevelLoaderTest, AMissingPackagedFileIsReportedAsNotFound) {
    TestBoard board;
    board.Data->Name = "no-such-level";
    auto result = board.Loader->Load(*board.Data);
    EXPECT_EQ(result.Status, LevelLoader::Result::StatusEnum::FileNotFound);
    EXPECT_NE(result.Error.find("Levels/no-such-level"), std::string::npos);
}

}  // namespace
