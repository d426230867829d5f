/*
 * Checks the level saver from both sides: the bytes it writes, including reading them back with
 * the loader, and the cases where it must refuse or fail. Each test loads a board through the
 * harness, gives its frames and a folder to a LevelSaver and compares the returned message with
 * what is on disk. Save reports by text, either "Level saved" or a message starting with "ERROR:
 * ". Serialize gives the same bytes without a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "BoardHarness.h"
#include "board/LevelSaver.h"

using namespace board_test;

namespace {

class LevelSaverTest : public ::testing::Test {
protected:
    // The test's name is part of the folder, so tests running side by side do not share one. The
    // folder is removed but not created here: Save has to create it, and a refused save can be
    // recognised by its absence.
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("vexmoor-saver-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }
    std::string Folder() const { return _folder.string() + "/"; }
    // A file that cannot be opened gives an empty vector, so comparing its bytes with a real level
    // fails instead of throwing.
    static std::vector<uint8_t> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path _folder;
};

TEST_F(LevelSaverTest, RoundTripReproducesCellsStarsAndKinds) {
    TestBoard board;
    // The eleven letters repeat without a break across the 64 cells, so each kind is written at
    // least five times and a shifted row or column would show.
    const std::vector<std::string> rows = {"HSTPDCUN", "RBEHSTPD", "CUNRBEHS", "TPDCUNRB",
                                           "EHSTPDCU", "NRBEHSTP", "DCUNRBEH", "STPDCUNR"};
    ASSERT_TRUE(board.Load(rows, {{7, 7}, {0, 3}, {4, 0}}, {Type::Penta, Type::Blocker}, false).Ok());
    LevelSaver saver(board.Frames, Folder());
    EXPECT_EQ(saver.Save(*board.Data, "round trip"), "Level saved");
    auto bytes = Read(Folder() + "Levels/round trip.bytes");
    // In order: the size, 64 cells of 4 bytes, three star records of 8 bytes, the count of kinds
    // and two kinds.
    EXPECT_EQ(bytes.size(), 300u);  // 8 + 256 + 24 + 4 + 8
    EXPECT_EQ(bytes, saver.Serialize(*board.Data));

    // A second board makes sure that the cells compared come from the bytes and not from the board
    // that was saved.
    TestBoard again;
    again.Data->LoadLevel();
    ASSERT_TRUE(again.Loader->LoadFromBytes(*again.Data, bytes.data(), bytes.size()).Ok());
    EXPECT_EQ(again.Rows(), rows);
    for (auto [x, z] : {std::pair{7, 7}, {0, 3}, {4, 0}}) EXPECT_TRUE(again.At(x, z)->IsStarGameToken);
    EXPECT_EQ(again.Data->StarsLeft, 3);
    EXPECT_EQ(again.Data->GameTokensToChooseFrom, (std::vector<Type>{Type::Penta, Type::Blocker}));
}

// The stars are given to the harness as column and row, out of order. The file must hold them
// sorted by row, then column, and with the row first: (1, 0), (0, 1) and (2, 1) become 0 1, 1 0
// and 1 2.
TEST_F(LevelSaverTest, StarRecordsAreWrittenRowByRowAsRowThenColumn) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH"}, {{2, 1}, {1, 0}, {0, 1}}, {Type::Hexa}, false).Ok());
    LevelSaver saver(board.Frames, Folder());
    auto bytes = saver.Serialize(*board.Data);
    ASSERT_EQ(bytes.size(), 8u + 24 + 24 + 4 + 4);
    // Reads only the two lower bytes of an integer, which is enough for rows and columns below 8.
    auto at = [&](size_t i) { return int(bytes[i]) | int(bytes[i + 1]) << 8; };
    const size_t stars = 8 + 24;
    EXPECT_EQ((std::vector<int>{at(stars), at(stars + 4), at(stars + 8), at(stars + 12), at(stars + 16),
                                at(stars + 20)}),
              (std::vector<int>{0, 1, 1, 0, 1, 2}));
}

TEST_F(LevelSaverTest, ChecksComeInOrderAndWriteNothing) {
    struct Case {
        const char* name;
        int stars;  // stars to leave on the board
        bool kinds;
        const char* message;
    };
    // Several cases break more than one rule to fix the order of the checks: the name first, then
    // the kinds, then the stars. The blank name also lacks kinds but gets the name error, and the
    // first "two" has 2 stars and no kinds but gets the kinds error.
    const std::vector<Case> cases = {
        {"", 3, true, "ERROR: Level name can't be empty"},
        {" \t ", 0, false, "ERROR: Level name can't be empty"},
        {"../escape", 3, true,
         "ERROR: Level name can't contain path separators, \"..\" or control characters"},
        {"sub/level", 3, true, "ERROR: Level name can't contain path separators"},
        {"back\\slash", 3, true, "ERROR: Level name can't contain path separators"},
        {"bell\a", 3, true, "ERROR: Level name can't contain path separators"},
        {"two", 2, false, "ERROR: No token type to choose from"},
        {"two", 2, true, "ERROR: Level has to have exactly 3 stars"},
        {"four", 4, true, "ERROR: Level has to have exactly 3 stars"},
    };
    for (const auto& c : cases) {
        TestBoard board;
        ASSERT_TRUE(board.Load({"HHH", "HHH"}, {}, {Type::Hexa}, false).Ok());
        if (!c.kinds) board.Data->RemoveTokenTypeToChooseFrom(Type::Hexa);
        // The harness places three stars by default, two of them on (0, 0) and (1, 0). Switching
        // (0, 0) off leaves 2; switching (2, 1) on, which has none, makes 4.
        if (c.stars < 3) board.At(0, 0)->ToggleStarToken();
        if (c.stars < 2) board.At(1, 0)->ToggleStarToken();
        if (c.stars > 3) board.At(2, 1)->ToggleStarToken();
        LevelSaver saver(board.Frames, Folder());
        // rfind with position 0 tests whether the result begins with the expected text, so a case
        // may give just the start of a message.
        EXPECT_EQ(saver.Save(*board.Data, c.name).rfind(c.message, 0), 0u) << "name \"" << c.name << "\"";
        EXPECT_FALSE(std::filesystem::exists(_folder)) << c.name;
    }
}

TEST_F(LevelSaverTest, ATrailingBlankIsKeptInTheFileNameAndAResaveReplacesTheFile) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH"}).Ok());
    LevelSaver saver(board.Frames, Folder());
    EXPECT_EQ(saver.Save(*board.Data, "level "), "Level saved");
    EXPECT_TRUE(std::filesystem::exists(Folder() + "Levels/level .bytes"));
    // Changes one cell so that the second save has different bytes; an old file left in place
    // would then fail the comparison.
    board.At(2, 1)->SetType(Type::Circle);
    EXPECT_EQ(saver.Save(*board.Data, "level "), "Level saved");
    auto bytes = Read(Folder() + "Levels/level .bytes");
    EXPECT_EQ(bytes, saver.Serialize(*board.Data));
    // The bytes go to a file ending in .tmp first, and none may remain after a successful save.
    EXPECT_FALSE(std::filesystem::exists(Folder() + "Levels/level .bytes.tmp"));
}

TEST_F(LevelSaverTest, AFailedWriteReportsAnErrorAndKeepsTheOldFile) {
    TestBoard board;
    ASSERT_TRUE(board.Load({"HHH", "HHH"}).Ok());
    LevelSaver saver(board.Frames, Folder());
    // This save must succeed before the folder below blocks the temporary name, or there would be
    // no old file to keep.
    ASSERT_EQ(saver.Save(*board.Data, "kept"), "Level saved");
    const auto before = Read(Folder() + "Levels/kept.bytes");
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directories(Folder() + "Levels/kept.bytes.tmp");
    // With the board changed, equal bytes at the end prove that the old file was not written over.
    board.At(2, 1)->SetType(Type::Circle);
    EXPECT_EQ(saver.Save(*board.Data, "kept").rfind("ERROR: ", 0), 0u);
    EXPECT_EQ(Read(Folder() + "Levels/kept.bytes"), before);
}

}  // namespace
