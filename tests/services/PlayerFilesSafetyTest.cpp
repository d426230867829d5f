// What the player has is never lost or silently changed: a file that cannot be read is never written
// over, damage is caught (also a single flipped byte) and kept beside the file before it is rewritten,
// interrupted saves leave nothing behind, and files are written only when their contents change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/TempFolder.h"
#include "engine/platform/LocalGameServices.h"
#include "services/Achievements.h"
#include "services/LevelMap.h"
#include "services/Player.h"
#include "services/Progress.h"
#include "services/Settings.h"

namespace {

namespace fs = std::filesystem;

// Every file the player owns, each made unreadable by a folder in its place, and a way to ask the game
// to save into it.
TEST(PlayerFilesSafety, AFileThatCannotBeReadIsLoggedAndNeverWrittenOver) {
    // One player file and the calls that read it and then try to save into it. The callbacks also
    // check that the new value is still held in memory, or that the caller is told the save
    // failed.
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> useAndSave;
    };
    const Case cases[] = {
        {".progress",
         [](const std::string& folder) {
             Progress progress(folder + "/.progress");
             progress.SaveProgress("level01", 3);
             EXPECT_EQ(progress.LevelResult("level01"), 3);  // play goes on from memory
         }},
        {".ach",
         [](const std::string& folder) {
             Achievements achievements(nullptr, folder + "/.ach");
             achievements.Report(Achievements::Restoration, 50);
             EXPECT_EQ(achievements.Progress(Achievements::Restoration), 50);
         }},
        {engine::Prefs::FileName,
         [](const std::string& folder) {
             engine::Prefs::Load(folder);
             engine::Prefs::SetInt("Music", 0);
             EXPECT_EQ(engine::Prefs::GetInt("Music", 1), 0);
             EXPECT_FALSE(engine::Prefs::Save());
             // Preferences are shared by the whole process, so they are reset before the temporary
             // folder goes away and later tests load their own.
             engine::Prefs::Reset();
         }},
        {engine::LocalGameServices::FileName,
         [](const std::string& folder) {
             engine::LocalGameServices services(folder);
             services.Initialize({});
             services.Authenticate(nullptr);
             services.Update();
             // Starts as true so that the check fails both when success is reported and when the
             // callback is not called by the following Update.
             bool reported = true;
             services.ReportProgress(Achievements::Restoration, 50, [&](bool ok) { reported = ok; });
             services.Update();
             EXPECT_FALSE(reported);
         }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder / c.name;
        // The inner folder is the witness: if a save removed or replaced what stands at the path,
        // it would be gone.
        fs::create_directories(path + "/inside");
        engine::LogCapture log;
        c.useAndSave(folder.Path());
        EXPECT_TRUE(fs::is_directory(path + "/inside")) << c.name;
        // Nothing else may appear in the folder, neither a leftover temporary file nor a
        // ".damaged" copy.
        EXPECT_EQ(folder.FileNames(), std::vector<std::string>{c.name}) << c.name;
        EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "could not be read")) << c.name;
        EXPECT_TRUE(log.Contains("a folder is in its place")) << c.name;
    }
}

// Has Progress write a real file in a folder of its own and returns the bytes, so the damage below
// is done to the format as it is actually saved.
std::vector<uint8_t> ProgressFile(const std::vector<std::pair<std::string, int16_t>>& entries) {
    TempFolder folder;
    Progress progress(folder / ".progress");
    for (const auto& [name, stars] : entries) progress.SaveProgress(name, stars);
    return *engine::Files::ReadFile(folder / ".progress");
}

TEST(PlayerFilesSafety, DamageIsCaughtAndKeptBesideTheFileBeforeItIsRewritten) {
    // The file is a 4-byte count, three entries of 10 bytes (name length, 7 letters, 2 bytes of
    // stars) and a check word in the last 8 bytes. The offsets in the cases depend on these names
    // all being 7 letters long.
    const std::vector<uint8_t> sound = ProgressFile({{"level01", 3}, {"level02", 2}, {"level03", 1}});
    // level01 is 4 + 1 + 7 bytes in, its stars 2 more; level03's 'v' at 4 + 2 * 10 + 3.
    struct Case {
        // The field kept is the number of entries that must survive. An entry that is itself
        // unreadable is dropped, but when only the check word disagrees all three stay, since it
        // cannot tell which one is wrong.
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        size_t kept;
    };
    // The first case turns 3 into 0xfd, or 253 stars, which the range check catches. The flipped
    // result turns level02's 2 into 3, a possible value, so only the check word reveals it. With
    // the count lowered to 2, the third entry is left over as unexpected bytes and is not read.
    const Case cases[] = {
        {"stars no level can hold", [](auto& b) { b[12] = 0x03 ^ 0xfe; }, 2},
        {"a name that is not text", [](auto& b) { b[4 + 20 + 3] = 0xf6; }, 2},
        {"bytes after the last entry",
         [](auto& b) {
             b.insert(b.end() - 8, {1, 2, 3});
         },
         3},
        {"a flipped result that is still in range", [](auto& b) { b[4 + 10 + 8] ^= 0x01; }, 3},
        {"a flipped check word", [](auto& b) { b.back() ^= 0x40; }, 3},
        {"a lowered count", [](auto& b) { b[0] = 2; }, 2},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::vector<uint8_t> damaged = sound;
        c.damage(damaged);
        engine::Files::WriteFileAtomic(folder / ".progress", damaged);
        engine::LogCapture log;
        Progress progress(folder / ".progress");
        EXPECT_EQ(progress.Entries().size(), c.kept) << c.what;
        EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "is damaged")) << c.what;
        for (const auto& [name, stars] : progress.Entries()) {
            EXPECT_TRUE(stars >= 1 && stars <= 3) << c.what;
            EXPECT_EQ(name.substr(0, 5), "level") << c.what;
        }
        // A new result forces a rewrite. The damaged bytes must by then be in the ".damaged" file
        // exactly as they were, including the entries that were not kept.
        progress.SaveProgress("level09", 1);
        EXPECT_EQ(engine::Files::ReadFile(folder / ".progress.damaged"), damaged) << c.what;
        log.Clear();
        // Reading again without an error shows that the rewrite produced a sound file and that the
        // damage is not reported at each start.
        Progress reread(folder / ".progress");
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 0) << c.what;
        EXPECT_EQ(reread.LevelResult("level09"), 1) << c.what;
    }
}

TEST(PlayerFilesSafety, AchievementEntriesThatAreNotTextOrNumbersAreDamage) {
    TempFolder folder;
    // Written by hand, because Achievements itself would not save such entries: a count, then a
    // name and a double for each. The first has a name that is not UTF-8, the second a value that
    // is not a number, and only the third is usable.
    engine::BinaryWriter writer;
    writer.WriteInt32(3);
    writer.WriteString("\xff\xfe");
    writer.WriteDouble(10);
    writer.WriteString(Achievements::Restoration);
    // Comparisons with NaN are false, so a check that only asks whether a value is below the
    // minimum or above the maximum would let it through.
    writer.WriteDouble(std::nan(""));
    writer.WriteString(Achievements::StrikeBack);
    writer.WriteDouble(40);
    engine::Files::WriteFileAtomic(folder / ".ach", writer.Bytes());
    engine::LogCapture log;
    Achievements achievements(nullptr, folder / ".ach");
    EXPECT_EQ(achievements.Entries().size(), 1u);
    EXPECT_EQ(achievements.Progress(Achievements::StrikeBack), 40);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "2 entries out of range"));
}

TEST(PlayerFilesSafety, StaleTemporariesOfDeadProcessesAreRemovedOthersStay) {
    TempFolder folder;
    // Carries this process's own number, so it stands for a save that is still going on.
    const std::string ours = ".progress.tmp-" + std::to_string(::getpid()) + "-3";
    // Process 1 (init) is always alive; 999999999 is past any process number.
    const std::vector<std::string> stale = {".progress.tmp-999999999-0", "prefs.txt.tmp-999999999-12",
                                            ".ach.tmp-999999998-1"};
    // The last three are no temporaries by their names: "x" is not a process number,
    // "level.tmp-12" lacks the second number, and ".progress" is the player's file itself.
    const std::vector<std::string> kept = {ours, ".progress.tmp-1-0", "notes.tmp-x-1", "level.tmp-12",
                                           ".progress"};
    for (const auto& name : stale) engine::Files::WriteFileAtomic(folder / name, std::string_view("x"));
    for (const auto& name : kept) engine::Files::WriteFileAtomic(folder / name, std::string_view("x"));
    EXPECT_EQ(engine::Files::RemoveStaleTemporaries(folder.Path()), 3);
    std::vector<std::string> expected = kept;
    // FileNames is compared as a whole list, so the expected names have to be in sorted order too.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.FileNames(), expected);
}

TEST(PlayerFilesSafety, AchievementsThatFollowFromResultsAreBroughtUpToDateOnce) {
    TempFolder folder;
    std::list<LevelMap::Chapter> chapters(2);
    for (int i = 0; i < 4; ++i) {
        chapters.front().Levels.emplace_back().Name = "a" + std::to_string(i);
        chapters.back().Levels.emplace_back().Name = "b" + std::to_string(i);
    }
    LevelMap map(std::move(chapters));
    Progress progress(folder / ".progress");
    // Three stars in 2 of 4 levels of the first chapter make 50 percent, 1 of 4 in the second
    // makes 25, and 3 of all 8 make 37.5. The two stars for a2 add nothing to any of them.
    for (const char* name : {"a0", "a1", "b0"}) progress.SaveProgress(name, 3);
    progress.SaveProgress("a2", 2);
    Achievements achievements(nullptr, folder / ".ach");
    // Already at the value that follows from the results, so FollowProgress has to leave it at 25
    // and not add to it.
    achievements.Report(Achievements::MeAndMyFriends, 25);
    achievements.FollowProgress(map, progress);
    EXPECT_EQ(achievements.Progress(Achievements::FindingFriends), 50);
    EXPECT_EQ(achievements.Progress(Achievements::MeAndMyFriends), 25);
    EXPECT_EQ(achievements.Progress(Achievements::PuzzleAchievement), 37.5);
    // The map has no third chapter, so this achievement must not get an entry at all, not even one
    // at 0.
    EXPECT_FALSE(achievements.IsKnown(Achievements::WeAndOurGame));

    // Up to date: nothing is written again.
    Achievements again(nullptr, folder / ".ach");
    // Removed after it was loaded: if the second call wrote anything, the file would be back.
    fs::remove(folder / ".ach");
    again.FollowProgress(map, progress);
    EXPECT_FALSE(fs::exists(folder / ".ach"));
}

TEST(PlayerFilesSafety, FilesAreWrittenOnlyWhenTheirContentsChange) {
    TempFolder folder;
    Progress progress(folder / ".progress");
    progress.SaveProgress("level01", 2);
    Achievements achievements(nullptr, folder / ".ach");
    achievements.Report(Achievements::Restoration, 50);
    // With the files gone, any write would show as a new file, even one with the same contents.
    // The objects still hold what they last saved and must find nothing to do.
    fs::remove(folder / ".progress");
    fs::remove(folder / ".ach");
    progress.Persist();
    achievements.Report(Achievements::Restoration, 50);
    achievements.Persist();
    EXPECT_TRUE(folder.FileNames().empty());
    // Reading a sound file and saving the same is no write either.
    progress.SaveProgress("level02", 1);
    Progress reread(folder / ".progress");
    fs::remove(folder / ".progress");
    reread.Persist();
    EXPECT_FALSE(fs::exists(folder / ".progress"));
}

TEST(PlayerFilesSafety, AStartWritesThePreferencesOnlyForTheOpensCount) {
    TempFolder folder;
    int writes = 0;
    // Counts a write at its Renamed step only, so one file written through several steps counts
    // once.
    engine::Files::SetWriteStepHook([&](engine::Files::WriteStep step, const std::string&) {
        writes += step == engine::Files::WriteStep::Renamed;
    });
    for (int start = 1; start <= 2; ++start) {
        writes = 0;
        engine::Prefs::Load(folder.Path());
        EXPECT_EQ(Settings::RecordOpen(), start);
        engine::Prefs::SetInt("Music", 1);
        engine::Prefs::Save();
        // The first start writes the opens count and then the new Music value. The second sets
        // Music to the 1 it already has, so only the count is written.
        EXPECT_EQ(writes, start == 1 ? 2 : 1) << start;
    }
    // The hook refers to the local counter, so it must be taken out before the test returns; a
    // later write would otherwise use a variable that no longer exists.
    engine::Files::SetWriteStepHook(nullptr);
    engine::Prefs::Reset();
}

}  // namespace
