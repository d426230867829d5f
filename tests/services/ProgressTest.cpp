/*
 * Pins down the bytes of the .progress file and what a Progress object makes of them when it
 * loads. The tests save through one object and look at the file directly, or write a file by hand
 * and construct an object on it; a second object on the same path stands for the next start. The
 * file holds a count, then a name and a two-byte result per entry, so damage can be placed
 * exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include "engine/io/TempFolder.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "services/Progress.h"

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(uint8_t(v));
    return out;
}

TEST(Progress, OneLevelIsThirteenBytes) {
    TempFolder folder;
    Progress progress(folder / ".progress");
    progress.SaveProgress("level1", 3);
    // 4 count bytes, 1 length byte, 6 letters and 2 result bytes make 13; both numbers have their
    // low byte first.
    EXPECT_EQ(engine::Files::ReadFile(folder / ".progress"),
              Bytes({1, 0, 0, 0, 6, 'l', 'e', 'v', 'e', 'l', '1', 3, 0}));
    Progress reread(folder / ".progress");
    EXPECT_EQ(reread.LevelResult("level1"), 3);
    EXPECT_EQ(reread.LevelResult("level2"), 0);
}

TEST(Progress, ResultsOnlyImprove) {
    TempFolder folder;
    Progress progress(folder / ".progress");
    progress.SaveProgress("a", 2);
    auto afterTwo = engine::Files::ReadFile(folder / ".progress");
    // With the file gone, any write would bring it back. The object still holds the 2 in memory,
    // so the 1 below must not.
    engine::Files::Remove(folder / ".progress");
    progress.SaveProgress("a", 1);  // not better: nothing written
    EXPECT_FALSE(engine::Files::Exists(folder / ".progress"));
    progress.SaveProgress("a", 3);
    EXPECT_EQ(progress.LevelResult("a"), 3);
    // Results outside 1 to 3 leave no entry behind, so the size stays 1, for "a".
    for (int16_t stars : {0, 4, -1}) progress.SaveProgress("b", stars);
    EXPECT_EQ(progress.LevelResult("b"), 0);
    EXPECT_EQ(progress.Entries().size(), 1u);
}

TEST(Progress, ADamagedFileKeepsWhatItHeldAndACopyOfItself) {
    TempFolder folder;
    // Three counted entries; the file ends inside the second.
    auto damaged = Bytes({3, 0, 0, 0, 2, 'l', '1', 2, 0, 2, 'l', '2'});
    engine::Files::WriteFileAtomic(folder / ".progress", damaged);
    engine::LogCapture log;
    Progress progress(folder / ".progress");
    // "l1" is complete and kept; "l2" has a name but no result and is dropped.
    EXPECT_EQ(progress.LevelResult("l1"), 2);
    EXPECT_EQ(progress.Entries().size(), 1u);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "is damaged"));

    progress.SaveProgress("l3", 1);
    // This save replaces the damaged file, so its old bytes must have been set aside by now.
    EXPECT_EQ(engine::Files::ReadFile(folder / ".progress.damaged"), damaged);
    Progress reread(folder / ".progress");
    EXPECT_EQ(reread.LevelResult("l1"), 2);
    EXPECT_EQ(reread.LevelResult("l3"), 1);

    // Only the damaged file is kept, once: later writes leave the copy alone.
    progress.SaveProgress("l4", 1);
    EXPECT_EQ(engine::Files::ReadFile(folder / ".progress.damaged"), damaged);
    EXPECT_FALSE(engine::Files::Exists(folder / ".progress.damaged.1"));
}

TEST(Progress, DamagedCountsAreDamage) {
    struct Case {
        std::vector<uint8_t> bytes;
        // Complete entries before the damage: in the third case 16 are counted and the one present
        // is kept.
        size_t kept;
    };
    const Case cases[] = {
        {Bytes({0xff, 0xff, 0xff, 0xff}), 0},                    // negative count
        {Bytes({1, 0}), 0},                                      // count cut short
        {Bytes({0x10, 0, 0, 0, 1, 'x', 1, 0}), 1},               // fewer entries than counted
        {Bytes({1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff}), 0},  // a broken name length
    };
    for (const Case& c : cases) {
        TempFolder folder;
        engine::Files::WriteFileAtomic(folder / ".progress", c.bytes);
        engine::LogCapture log;
        Progress progress(folder / ".progress");
        EXPECT_EQ(progress.Entries().size(), c.kept);
        EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "is damaged"));
    }
}

}  // namespace

namespace {

TEST(Progress, WithoutADataFolderResultsAreKeptInMemoryOnly) {
    ASSERT_EQ(engine::Application::Get(), nullptr);
    const auto before = std::filesystem::current_path();
    TempFolder folder;
    // In an empty working folder a stray write to a relative path would show. The checks below
    // don't return on failure, so the old folder is put back before this one goes out of scope.
    std::filesystem::current_path(folder.Path());
    Progress progress;
    progress.SaveProgress("level1", 2);
    EXPECT_EQ(progress.LevelResult("level1"), 2);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    std::filesystem::current_path(before);
}

}  // namespace
