/*
 * Drives the achievement store and the player object against a fake game-services client, and
 * against the local desktop client at the end. Progress is reported into the store, which writes
 * it to a file and, once signed in, passes it to the client. The tests compare the client's list
 * of reports with what a second store reads from that same file. Work happens in temporary
 * folders, and tests that load the global preferences reset them before they finish.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "engine/io/Hash.h"
#include "engine/io/Prefs.h"
#include "engine/io/TempFolder.h"
#include "engine/platform/IGameServicesClient.h"
#include "engine/platform/LocalGameServices.h"
#include "services/Achievements.h"
#include "services/AchievementsScreen.h"
#include "services/Player.h"

namespace {

// A game-services client that answers at once and remembers what it was told.
class FakeClient : public engine::IGameServicesClient {
public:
    void Initialize(const Configuration& configuration) override { this->configuration = configuration; }
    void Activate() override { active = true; }
    // Unlike loading and reporting, sign-in is held back until the test calls
    // FinishAuthentication, so the state before it can be checked.
    void Authenticate(AuthenticateCallback callback) override { pendingAuthentication = std::move(callback); }
    bool IsAuthenticated() const override { return authenticated; }
    void LoadAchievements(AchievementsCallback callback) override { callback(remote); }
    void ReportProgress(std::string_view id, double percent, ReportCallback callback) override {
        reports.emplace_back(std::string(id), percent);
        callback(true);
    }
    void ShowAchievementsUI() override {}
    void Update() override {}

    void FinishAuthentication(bool success) {
        // The flag is set before the callback runs, because code in the callback may ask whether
        // the client is signed in.
        authenticated = success;
        if (pendingAuthentication) pendingAuthentication(success);
    }

    Configuration configuration;
    bool active = false;
    bool authenticated = false;
    AuthenticateCallback pendingAuthentication;
    std::vector<Achievement> remote;
    std::vector<std::pair<std::string, double>> reports;
};

// Reads the file through a fresh store without a client while the first store is still alive, so
// it sees what Report has already written and not what is merely in memory.
double StoredValue(const std::string& path, const std::string& id) {
    Achievements reread(nullptr, path);
    return reread.Progress(id);
}

TEST(Achievements, ReportsOnlyRiseAndTheClientGetsThemWithinZeroToHundred) {
    TempFolder folder;
    FakeClient client;
    client.authenticated = true;
    Achievements achievements(&client, folder / ".ach");
    achievements.Report("x", 40);
    achievements.Report("x", 30);
    achievements.Report("x", 40);
    achievements.Report("x", 150);
    achievements.Report("y", -5);
    // The 30 is dropped for being below the stored 40, while the repeated 40 is sent again. The
    // client gets 100 for 150 and 0 for -5, but the file keeps the raw values.
    EXPECT_EQ(client.reports,
              (std::vector<std::pair<std::string, double>>{{"x", 40}, {"x", 40}, {"x", 100}, {"y", 0}}));
    EXPECT_EQ(StoredValue(folder / ".ach", "x"), 150);
    EXPECT_EQ(StoredValue(folder / ".ach", "y"), -5);
}

TEST(Achievements, TheFileHoldsIdentifiersAndDoubles) {
    TempFolder folder;
    Achievements achievements(nullptr, folder / ".ach");
    achievements.Report("ab", 12.5);
    engine::BinaryWriter expected;
    expected.WriteInt32(1);
    expected.WriteString("ab");
    expected.WriteDouble(12.5);
    // The checksum covers the count and the entries alone, so it is taken before the marker and
    // the checksum itself are appended.
    const uint32_t check = engine::Crc32(expected.Bytes());
    expected.WriteUInt32(PlayerFile::CheckMagic);
    expected.WriteUInt32(check);
    EXPECT_EQ(engine::Files::ReadFile(folder / ".ach"), expected.Bytes());
}

TEST(Achievements, LevelAndChapterAchievementsFollowTheirTables) {
    TempFolder folder;
    FakeClient client;
    client.authenticated = true;
    Achievements achievements(&client, folder / ".ach");
    achievements.UnlockLevelAchievement(53, 9);
    achievements.UnlockLevelAchievement(53, 10);
    achievements.UnlockLevelAchievement(29, 5);
    achievements.UnlockLevelAchievement(29, 4);
    achievements.UnlockLevelAchievement(12, 0);
    achievements.ProgressChapterAchievement(0, 50);
    achievements.ProgressChapterAchievement(10, 50);
    achievements.ProgressChapterAchievement(9, 50);
    achievements.UnlockStoryAchievement();
    achievements.ProgressPuzzleAchievement(20);
    // Ten calls leave five reports. Level 53 needs 10 and gets nothing for 9, level 29 reports at
    // 5 but not at 4, and level 12 has no achievement. Chapters 0 and 10 report nothing, while
    // chapter 9 does.
    EXPECT_EQ(client.reports,
              (std::vector<std::pair<std::string, double>>{{Achievements::MastermindLvl53, 100},
                                                           {Achievements::MastermindLvl29, 100},
                                                           {Achievements::Restoration, 50},
                                                           {Achievements::StoryAchievement, 100},
                                                           {Achievements::PuzzleAchievement, 20}}));
    for (const auto& info : Achievements::All()) EXPECT_EQ(std::strlen(info.Id), 16u) << info.Title;
}

TEST(Achievements, NothingIsReportedBeforeSignInAndLoadReconciles) {
    TempFolder folder;
    FakeClient client;
    Achievements achievements(&client, folder / ".ach");
    const std::string localHigher = Achievements::WeAndThem, remoteHigher = Achievements::EvilForces,
                      remoteOnly = Achievements::StrikeBack;
    achievements.Report(localHigher, 60);
    achievements.Report(remoteHigher, 10);
    EXPECT_TRUE(client.reports.empty());
    client.authenticated = true;
    client.remote = {{localHigher, 20}, {remoteHigher, 70}, {remoteOnly, 30}, {"junk-from-the-client", 90}};
    achievements.Load();
    // The larger value wins on both sides. The local 60 beats the client's 20 and is sent up,
    // while the 70 and the 30 are taken over without being reported back. An identifier outside
    // the known table is ignored.
    EXPECT_EQ(client.reports, (std::vector<std::pair<std::string, double>>{{localHigher, 60}}));
    EXPECT_EQ(achievements.Progress(remoteHigher), 70);
    EXPECT_EQ(achievements.Progress(remoteOnly), 30);
    EXPECT_FALSE(achievements.IsKnown("junk-from-the-client"));
    EXPECT_EQ(StoredValue(folder / ".ach", remoteHigher), 10);  // the platform's values stay in memory
}

TEST(Achievements, ADamagedFileKeepsItsSoundEntries) {
    TempFolder folder;
    engine::BinaryWriter writer;
    // The count promises two entries, but the data stops inside the second one and has no checksum
    // after it.
    writer.WriteInt32(2);
    writer.WriteString("a");
    writer.WriteDouble(30);
    writer.WriteString("b");
    std::vector<uint8_t> damaged = writer.Bytes();
    damaged.push_back(0);  // half of b's value
    engine::Files::WriteFileAtomic(folder / ".ach", damaged);
    // The capture has to start before the store is built, because the file is read in the
    // constructor.
    engine::LogCapture log;
    Achievements achievements(nullptr, folder / ".ach");
    EXPECT_EQ(achievements.Progress("a"), 30);
    EXPECT_FALSE(achievements.IsKnown("b"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "is damaged"));
    // Saving would overwrite the damaged file, so its original bytes must have been set aside by
    // the time this report is written.
    achievements.Report("c", 1);
    EXPECT_EQ(engine::Files::ReadFile(folder / ".ach.damaged"), damaged);
}

TEST(Player, SetsTheClientUpAndReconcilesAfterSignIn) {
    TempFolder folder;
    engine::Prefs::Load(folder.Path());
    FakeClient client;
    client.remote = {{Achievements::Restoration, 80}};
    // The client is declared before the player, and so destroyed after it, because the player is
    // given a pointer to it.
    Player player(&client, folder.Path());
    EXPECT_TRUE(client.configuration.EnableSavedGames);
    EXPECT_FALSE(client.configuration.DebugLog);
    EXPECT_EQ(client.configuration.AchievementIds.size(), Achievements::All().size());
    EXPECT_TRUE(client.active);
    // The constructor has asked for sign-in but has no answer yet, so the client's 80 is still
    // unknown. The successful answer below makes the player load and merge it.
    EXPECT_FALSE(player.Achievements().IsKnown(Achievements::Restoration));
    client.FinishAuthentication(true);
    EXPECT_EQ(player.Achievements().Progress(Achievements::Restoration), 80);
    engine::Prefs::Reset();
}

}  // namespace

namespace {

TEST(Player, TheDesktopClientShowsOurAchievementsScreenWithWhatItWasTold) {
    TempFolder folder;
    engine::Prefs::Load(folder.Path());
    engine::SceneManager::CreateEmptyScene("Test");
    engine::LocalGameServices client(folder.Path());
    Player player(&client, folder.Path());
    // This client does its work in Update, so a few rounds are run after each request before its
    // effect is checked.
    for (int frame = 0; frame < 3; ++frame) client.Update();
    ASSERT_TRUE(client.IsAuthenticated());
    player.Achievements().ProgressChapterAchievement(1, 50);
    for (int frame = 0; frame < 3; ++frame) client.Update();

    client.ShowAchievementsUI();
    for (int frame = 0; frame < 3; ++frame) client.Update();
    ASSERT_NE(AchievementsScreen::Current(), nullptr);
    auto rows = AchievementsScreen::Current()->ShownRows();
    // The screen lists the whole table, including achievements without progress, which is why the
    // last row reads 0 %. Progress for chapter 1 shows in the first row.
    ASSERT_EQ(rows.size(), Achievements::All().size());
    EXPECT_EQ(rows.front(), (std::pair<std::string, std::string>{"Finding Friends", "50 %"}));
    EXPECT_EQ(rows.back().second, "0 %");
    AchievementsScreen::Current()->Close();
    // The screen is closed and the frame ended so that no current screen is left for another test.
    engine::SceneManager::EndFrame();
    engine::Prefs::Reset();
}

}  // namespace
