#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/io/Files.h"
#include "engine/io/SaveQueue.h"
#include "engine/io/TempFolder.h"
#include "engine/platform/LocalGameServices.h"
#include "services/Achievements.h"
#include "services/Progress.h"

// The frame that ends a level saves its result and the achievements it raises, and the local game
// services write theirs on the next frame: neither may allocate once the files have been loaded, the
// first result and first achievements of a new player included. What was saved reaches the disk.
TEST(EndOfLevelSave, ResultsAndAchievementsAreSavedWithoutAllocatingOnTheFrame) {
    TempFolder folder;
    engine::SaveQueue::Enable(true);
    {
        engine::LocalGameServices services(folder.Path());
        engine::IGameServicesClient::Configuration configuration;
        for (const auto& info : Achievements::All()) configuration.AchievementIds.push_back(info.Id);
        services.Initialize(configuration);
        services.Authenticate(nullptr);
        services.Update();
        Progress progress(folder / ".progress");
        Achievements achievements(&services, folder / ".ach");
        achievements.Load();
        services.Update();
        for (int level = 1; level <= 3; ++level) {
            const std::string name = "level0" + std::to_string(level);
            {
                CountAllocations frame;
                progress.SaveProgress(name, 3);
                achievements.ProgressChapterAchievement(1, 10.0 * level);
                achievements.ProgressPuzzleAchievement(level);
                if (level == 3) achievements.UnlockStoryAchievement();
                EXPECT_EQ(frame.Count(), 0u) << name;
            }
            CountAllocations next;
            services.Update();
            EXPECT_EQ(next.Count(), 0u) << name;
        }
        engine::SaveQueue::Finish();
    }
    engine::SaveQueue::Enable(false);
    Progress progress(folder / ".progress");
    EXPECT_EQ(progress.Entries().size(), 3u);
    EXPECT_EQ(progress.LevelResult("level03"), 3);
    Achievements achievements(nullptr, folder / ".ach");
    EXPECT_EQ(achievements.Progress(Achievements::FindingFriends), 30);
    EXPECT_EQ(achievements.Progress(Achievements::StoryAchievement), 100);
    EXPECT_EQ(engine::Files::ReadTextFile(folder / engine::LocalGameServices::FileName),
              std::string(Achievements::FindingFriends) + "\t30\n" + Achievements::PuzzleAchievement +
                  "\t3\n" + Achievements::StoryAchievement + "\t100\n");
}
