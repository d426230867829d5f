#include <gtest/gtest.h>

#include <iterator>
#include <list>

#include "board/GameController.h"
#include "services/LevelMap.h"

namespace {

using Flag = CustomSceneManager::Flag;
using Departure = GameController::Departure;

// After the last level of each chapter of a four-chapter game: the donation scene before chapters 2 and 3
// and after the last level, never for a player who paid; the menu at the very end for one who did.
TEST(GameControllerTest, TheDonationSceneComesAtItsMomentsOnlyForAPlayerWhoHasNotPaid) {
    std::list<LevelMap::Chapter> chapters;
    for (int c = 1; c <= 4; ++c) {
        LevelMap::Chapter chapter;
        chapter.Name = "chapter" + std::to_string(c);
        for (int l = 1; l <= 2; ++l) {
            LevelMap::Level level;
            level.Name = "c" + std::to_string(c) + "l" + std::to_string(l);
            chapter.Levels.push_back(level);
        }
        chapters.push_back(chapter);
    }
    struct Case {
        int chapter;  // the last level of this chapter was finished
        bool paid;
        std::optional<Departure> expected;
    };
    const Case cases[] = {
        {1, false, Departure{"Pwyw", Flag::ShowFirstPwyw}},
        {1, true, std::nullopt},
        {2, false, Departure{"Pwyw", Flag::None}},
        {2, true, std::nullopt},
        {3, false, std::nullopt},
        {3, true, std::nullopt},
        {4, false, Departure{"Pwyw", Flag::ShowFinalPwyw}},
        {4, true, Departure{"Menu", Flag::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << (c.paid ? ", paid" : ", not paid"));
        LevelMap map{std::list<LevelMap::Chapter>(chapters)};
        auto chapter = std::next(map.Chapters().begin(), c.chapter - 1);
        map.SetCurrentLevel(chapter, std::next(chapter->Levels.begin()));
        bool advanced = map.AdvanceLevel();
        EXPECT_EQ(advanced, c.chapter < 4);
        EXPECT_EQ(GameController::DepartureAfterLevel(map, advanced, c.paid), c.expected);
    }
    // Within a chapter the game goes on whatever was paid.
    LevelMap map{std::list<LevelMap::Chapter>(chapters)};
    auto second = std::next(map.Chapters().begin());
    map.SetCurrentLevel(second, second->Levels.begin());
    ASSERT_TRUE(map.AdvanceLevel());
    EXPECT_EQ(GameController::DepartureAfterLevel(map, true, false), std::nullopt);
}

}  // namespace
