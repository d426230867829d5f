/*
 * Opens the achievements screen with made-up progress values, reads back the rows it shows, then
 * replaces and closes it.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "services/AchievementsScreen.h"
#include "services/L10n.h"

namespace {

TEST(AchievementsScreen, ListsEveryRowTranslatedAndCloses) {
    engine::SceneManager::CreateEmptyScene("Test");
    L10n::Dict = {{"Finding Friends", "Hledání přátel"}};
    AchievementsScreen* screen =
        AchievementsScreen::Open({{"Finding Friends", 40.6}, {"Puzzle Master", 150}, {"Strike Back", -5}});
    EXPECT_EQ(screen->ShownRows(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Hledání přátel", "40 %"}, {"Puzzle Master", "100 %"}, {"Strike Back", "0 %"}}));
    EXPECT_EQ(AchievementsScreen::Current(), screen);

    AchievementsScreen* again = AchievementsScreen::Open({{"Finding Friends", 50}});
    engine::SceneManager::EndFrame();
    EXPECT_EQ(AchievementsScreen::Current(), again);

    again->CloseButton()->Click();
    engine::SceneManager::EndFrame();
    EXPECT_EQ(AchievementsScreen::Current(), nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveScene()->FindRoot("AchievementsScreen"), nullptr);
    // The dictionary is global, so it is emptied for later tests.
    L10n::Dict.clear();
}

}  // namespace
