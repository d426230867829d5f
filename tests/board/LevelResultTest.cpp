/*
 * Checks what a finished level leaves behind in the player's progress and achievements. The
 * fixture joins a Player that stores into a temporary folder and a small LevelMap to the services
 * of a SimSession; a test then plays or skips level "four" and reads the Player back. The name of
 * the level links all three: the map entry, the session's options and the stored result must use
 * the same one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "board/FrameController.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "board/LevelFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "services/LevelMap.h"
#include "services/Player.h"
#include "tools/sim/RecordingLevelUI.h"
#include "tools/sim/SimSession.h"

namespace {

namespace fs = std::filesystem;
using Reason = UI::GameOver::Reason;
using Dir = SimSession::Direction;

const std::vector<std::string> FourColumns = {"P T P T", "T P T* P", "S H* S H", "H* S H S"};
const std::vector<std::string> Surrounded = {"H S S S H", "H S S S H", "N* S C S N*", "H S S S H",
                                             "T T N* T T"};

// A two-level chapter whose second level, "four", is the last of the game; results go to a fresh folder.
class LevelResultTest : public ::testing::Test {
protected:
    // Map and player have to exist before the session is built, since the services carry plain
    // pointers to both.
    void SetUp() override {
        engine::Time::Reset();
        engine::Random::Seed(11);
        folder = fs::temp_directory_path() / ("vexmoor_results_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        player = std::make_unique<Player>(nullptr, folder.string());
        LevelMap::Chapter chapter{"First", {}};
        chapter.Levels.push_back({"other", false, 10, std::nullopt, "level1"});
        chapter.Levels.push_back({"four", false, 10, std::nullopt, "level1"});
        map = std::make_unique<LevelMap>(std::list<LevelMap::Chapter>{chapter});
        auto c = map->Chapters().begin();
        // The iterators come from the map's own chapters, because the map was built from a copy
        // and positions in the local chapter would not belong to it. The step by one selects
        // "four", the last level.
        map->SetCurrentLevel(c, std::next(c->Levels.begin()));
        LevelController::Services services = SimSession::NoServices();
        services.Map = map.get();
        services.PlayerData = player.get();
        session = std::make_unique<SimSession>(services);
    }
    void TearDown() override {
        // The session goes first because it works with the player, whose files lie in the folder
        // removed next.
        session.reset();
        fs::remove_all(folder);
    }
    void Start(const std::vector<std::string>& rows, bool isolated = false) {
        SimSession::Options options;
        options.Name = "four";
        options.Rounds = 10;
        options.Isolated = isolated;
        std::string error;
        ASSERT_TRUE(session->Start(fixture::Level(rows, "HST"), options, error)) << error;
    }
    LevelData& Data() { return *session->Levels().GetLevelData(); }

    // Members are destroyed in reverse order, so with the session declared last it also goes
    // before the map and the player it points to when TearDown has not reset it.
    fs::path folder;
    std::unique_ptr<Player> player;
    std::unique_ptr<LevelMap> map;
    std::unique_ptr<SimSession> session;
};

TEST_F(LevelResultTest, AThreeStarWinIsSavedAndReportedAfterTheResult) {
    Start(FourColumns);
    session->Play({0, 0, Dir::North});
    ASSERT_EQ(session->Reason(), Reason::Stars);
    // The result is stored under the level's name and equals the number of stars collected, here
    // all three.
    EXPECT_EQ(player->Progress().LevelResult("four"), 3);
    EXPECT_TRUE(fs::exists(folder / ".progress"));
    // The ratios already count the level just won: one of the chapter's two levels.
    EXPECT_DOUBLE_EQ(player->Achievements().Progress(Achievements::FindingFriends), 50);
    // "other" has no result, so one of two levels gives 50 percent. A ratio taken before saving
    // the result would give 0.
    EXPECT_DOUBLE_EQ(player->Achievements().Progress(Achievements::PuzzleAchievement), 50);
    // The last level of the game with a star and the story on.
    EXPECT_DOUBLE_EQ(player->Achievements().Progress(Achievements::StoryAchievement), 100);
}

// The reason is Stars here too, because no star is left on the board. A win therefore cannot be
// told from the reason alone; Data().Stars is 0 and nothing may be stored.
TEST_F(LevelResultTest, StarsLostByConversionEndTheLevelWithoutAResultOrAchievement) {
    Start(Surrounded, true);
    for (int i = 0; i < 3; ++i) session->Play({0, 3, Dir::North});
    ASSERT_EQ(session->Reason(), Reason::Stars);
    EXPECT_EQ(Data().Stars, 0);
    EXPECT_EQ(player->Progress().LevelResult("four"), 0);
    EXPECT_FALSE(player->Achievements().IsKnown(Achievements::FindingFriends));
    EXPECT_FALSE(player->Achievements().IsKnown(Achievements::StoryAchievement));
}

// Skipping takes the stars from the stored result and sets StarsLeft to the rest of three: a
// stored 2 gives 2 and 1.
TEST_F(LevelResultTest, SkippingShowsTheStoredResultAndStoresNothingNew) {
    struct Case {
        int16_t stored;
        int16_t stars, starsLeft;
    };
    // The cases share one player, so the order matters: the case without a result must come first,
    // and the stored values then rise from 2 to 3.
    for (const Case& c : {Case{0, 0, 3}, Case{2, 2, 1}, Case{3, 3, 0}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored) player->Progress().SaveProgress("four", c.stored);
        Start(FourColumns);
        session->Levels().SkipLevel();
        EXPECT_EQ(session->Reason(), Reason::Skip);
        EXPECT_FALSE(session->Levels().InGame());
        EXPECT_EQ(Data().Stars, c.stars);
        EXPECT_EQ(Data().StarsLeft, c.starsLeft);
        // Reading the stored value again shows that the skip itself did not change it.
        EXPECT_EQ(player->Progress().LevelResult("four"), c.stored);
    }
}

}  // namespace
