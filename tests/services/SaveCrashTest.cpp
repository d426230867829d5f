// kill -9 while the game saves: at the moments that matter (just before and just after the rename of
// each saved file) and at random ones. After every kill the next start must find every result that was
// saved before the kill, no temporary file of the killed process, and the achievements that follow from
// the results up to date; both when the files are written as they are saved and when the save queue
// writes them, as in the game. CI runs a short round; VEXMOOR_CRASH_KILLS=1000 (scripts/crash-test.sh) the
// long one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/SaveQueue.h"
#include "engine/io/TempFolder.h"
#include "services/Achievements.h"
#include "services/LevelMap.h"
#include "services/Player.h"
#include "services/Settings.h"

namespace {

namespace fs = std::filesystem;

constexpr int Chapters = 3, LevelsPerChapter = 4;

LevelMap MakeMap() {
    std::list<LevelMap::Chapter> chapters(Chapters);
    int n = 0;
    for (auto& chapter : chapters)
        for (int i = 0; i < LevelsPerChapter; ++i)
            chapter.Levels.emplace_back().Name = "level" + std::to_string(++n);
    return LevelMap(std::move(chapters));
}

// Where a child stops itself: at the Nth step of this kind on this file.
struct Aim {
    std::string file;
    engine::Files::WriteStep step;
    int occurrence;
};

// One start of the game that wins level after level as a level's end does (result, then its
// achievements, then a preference), telling the parent on fd after each result is saved: with queued,
// the player's files go through the save queue as in the game, and a result counts as saved once the
// queue has written it. Never returns.
[[noreturn]] void PlayUntilKilled(const std::string& folder, const Aim* aim, int fd, bool queued) {
    engine::Log::SetEchoToStderr(false);
    if (aim) {
        engine::Files::SetWriteStepHook(
            [aim, seen = 0](engine::Files::WriteStep step, const std::string& path) mutable {
                if (step == aim->step && fs::path(path).filename() == aim->file && ++seen == aim->occurrence)
                    ::raise(SIGKILL);
            });
    }
    if (queued) engine::SaveQueue::Enable(true);
    engine::Prefs::Load(folder);
    Settings::RecordOpen();
    LevelMap map = MakeMap();
    Player player(nullptr, folder);
    player.Achievements().FollowProgress(map, player.Progress());
    int levelNo = 0;
    for (const auto& chapter : map.Chapters())
        for (const auto& level : chapter.Levels) {
            ++levelNo;
            if (player.Progress().LevelResult(level.Name) == 3) continue;
            player.Progress().SaveProgress(level.Name, 3);
            if (queued) engine::SaveQueue::Finish();
            if (::write(fd, &levelNo, sizeof levelNo) != sizeof levelNo) ::_exit(3);
            map.CurrentChapterNumber = int16_t((levelNo - 1) / LevelsPerChapter + 1);
            player.Achievements().ProgressChapterAchievement(
                map.CurrentChapterNumber, 100.0 * ((levelNo - 1) % LevelsPerChapter + 1) / LevelsPerChapter);
            player.Achievements().ProgressPuzzleAchievement(100.0 * levelNo / (Chapters * LevelsPerChapter));
            engine::Prefs::SetInt("LastWon", levelNo);
        }
    // As the game does when it ends: what is queued is written.
    if (queued) engine::SaveQueue::Enable(false);
    ::_exit(0);
}

struct Figures {
    int kills = 0, lost = 0, staleTemporaries = 0, behindAchievements = 0, damaged = 0;
};

// The next start after a kill: what it must find.
void CheckNextStart(const std::string& folder, const std::vector<int>& saved, Figures& figures) {
    engine::LogCapture log;
    engine::Prefs::Load(folder);
    LevelMap map = MakeMap();
    Player player(nullptr, folder);
    player.Achievements().FollowProgress(map, player.Progress());
    for (int levelNo : saved)
        if (player.Progress().LevelResult("level" + std::to_string(levelNo)) != 3) ++figures.lost;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++figures.staleTemporaries;
    Achievements reread(nullptr, folder + "/.ach");
    const char* chapterIds[] = {Achievements::FindingFriends, Achievements::MeAndMyFriends,
                                Achievements::WeAndOurGame};
    int chapterNo = 0, allDone = 0;
    for (const auto& chapter : map.Chapters()) {
        int done = 0;
        for (const auto& level : chapter.Levels) done += player.Progress().LevelResult(level.Name) == 3;
        allDone += done;
        if (reread.Progress(chapterIds[chapterNo++]) < 100.0 * done / LevelsPerChapter - 1e-3)
            ++figures.behindAchievements;
    }
    if (reread.Progress(Achievements::PuzzleAchievement) <
        100.0 * allDone / (Chapters * LevelsPerChapter) - 1e-3)
        ++figures.behindAchievements;
    if (log.Contains("is damaged") || log.Contains("are damaged")) ++figures.damaged;
    engine::Prefs::Reset();
}

int KillsWanted() {
    const char* wanted = std::getenv("VEXMOOR_CRASH_KILLS");
    return wanted ? std::max(1, std::atoi(wanted)) : 60;
}

void KillDuringSaves(bool queued) {
    const int wanted = KillsWanted();
    std::mt19937 random(20);
    const char* files[] = {".progress", ".ach", "prefs.txt"};
    const engine::Files::WriteStep steps[] = {engine::Files::WriteStep::Flushed,
                                              engine::Files::WriteStep::Renamed};
    TempFolder folder;
    Figures figures;
    int round = 0, aimedKills = 0;
    std::vector<int> saved;
    while (figures.kills < wanted) {
        ASSERT_LT(round, wanted * 4) << "too few of the rounds ended in a kill";
        // Half aimed at a rename, half at a random moment.
        const bool aimed = round++ % 2 == 0;
        Aim aim{files[random() % 3], steps[random() % 2], int(random() % 3) + 1};
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            PlayUntilKilled(folder.Path(), aimed ? &aim : nullptr, pipeFds[1], queued);
        }
        ::close(pipeFds[1]);
        if (!aimed) {
            ::usleep(useconds_t(random() % 4000));
            ::kill(child, SIGKILL);
        }
        int levelNo = 0;
        while (::read(pipeFds[0], &levelNo, sizeof levelNo) == sizeof levelNo) saved.push_back(levelNo);
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        figures.kills += killed;
        aimedKills += killed && aimed;
        CheckNextStart(folder.Path(), saved, figures);
        // A start that ran to its end won every level: the next rounds start over with a new player.
        if (!killed) {
            for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
            saved.clear();
        }
    }
    std::printf(
        "save crash%s: %d kills (%d aimed at a rename), %d results lost, %d stale temporary files, "
        "%d achievements behind, %d damaged starts\n",
        queued ? " (save queue)" : "", figures.kills, aimedKills, figures.lost, figures.staleTemporaries,
        figures.behindAchievements, figures.damaged);
    EXPECT_EQ(figures.lost, 0);
    EXPECT_EQ(figures.staleTemporaries, 0);
    EXPECT_EQ(figures.behindAchievements, 0);
    EXPECT_EQ(figures.damaged, 0);
    EXPECT_GT(aimedKills, 0);
}

TEST(SaveCrash, EveryKillLeavesEverySavedResultAndNothingStale) {
    KillDuringSaves(false);
}

TEST(SaveCrash, EveryKillDuringQueuedSavesLeavesEverySavedResultAndNothingStale) {
    KillDuringSaves(true);
}

}  // namespace
