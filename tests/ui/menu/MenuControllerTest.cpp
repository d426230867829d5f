// The menu's ring of screens in the real "Menu" scene: index arithmetic and titles, slides, flicks
// against slow drags, presses while something animates, the splash of the first scene and the menu
// reopened on the options.
#include "ui/menu/MenuController.h"

#include "MenuFixture.h"
#include "animation/CustomAnimator.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/LevelMap.h"
#include "ui/menu/IMenuScreen.h"
#include "ui/menu/Map.h"

using namespace engine;

namespace {

class MenuControllerTest : public MenuFixture {};

TEST_F(MenuControllerTest, TheRingWrapsBothWaysAndTheBarNamesTheNeighbours) {
    MenuController* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Screens().size(), 4u);
    EXPECT_EQ(menu->CurrentScreenIndex(), 0);
    struct Case {
        int offset, index;
    };
    for (Case c : {Case{-1, 3}, Case{1, 1}, Case{2, 2}, Case{-5, 3}, Case{4, 0}})
        EXPECT_EQ(menu->GetScreenIndex(c.offset), c.index) << c.offset;
    EXPECT_EQ(menu->NavLeft()->Content, "Options");
    EXPECT_EQ(menu->NavMiddle()->Content, "Your Story");
    EXPECT_EQ(menu->NavRight()->Content, "Credits");

    // Three screens on: the options, whose next screen is the map again.
    for (int i = 0; i < 3; ++i) {
        menu->NextScreenClick();
        Seconds(1.5f);
    }
    EXPECT_EQ(menu->CurrentScreenIndex(), 3);
    EXPECT_EQ(menu->GetScreenIndex(1), 0);
    EXPECT_EQ(menu->NavMiddle()->Content, "Options");
    EXPECT_EQ(menu->NavRight()->Content, "Your Story");
    // Only the shown screen stays active once the slide is over.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(menu->GetScreen(i + 1)->GetRectTransfrom()->SceneObject().ActiveSelf()) << i;
    EXPECT_EQ(menu->GetScreen(0)->GetRectTransfrom()->AnchorMin, (Vector2{0, 0}));
}

// On a text screen only the last movement before the release counts: a flick of 30 pixels changes the
// screen, a long drag that ends slowly does not.
TEST_F(MenuControllerTest, AFlickChangesTheScreenASlowDragDoesNot) {
    MenuController* menu = OpenMenu();
    menu->NextScreen();
    Seconds(1.5f);
    ASSERT_EQ(menu->CurrentScreenIndex(), 1);
    Drag(*menu, {100, 400, 700, 720});
    Seconds(1.5f);
    EXPECT_EQ(menu->CurrentScreenIndex(), 1);
    Drag(*menu, {100, 130});
    Seconds(1.5f);
    EXPECT_EQ(menu->CurrentScreenIndex(), 0);
}

// A drag on the map scrolls it; only a flick outward at its end changes the screen.
TEST_F(MenuControllerTest, TheMapScrollsAndGivesWayOnlyAtItsEnds) {
    MenuController* menu = OpenMenu();
    auto* map = dynamic_cast<UI::Map*>(menu->GetScreen(0));
    ASSERT_NE(map, nullptr);
    LayoutRect* rect = map->GetRectTransfrom();
    ASSERT_LT(map->RightmostPosition(), 0);
    Seconds(1);
    // A flick in the middle of the map only scrolls it.
    rect->AnchoredPosition = {map->RightmostPosition() / 2, 0};
    Drag(*menu, {500, 530});
    Frames(1);
    EXPECT_EQ(menu->CurrentScreenIndex(), 0);
    EXPECT_GT(rect->AnchoredPosition.X, map->RightmostPosition() / 2);
    // A short drag from the left end: the release glides on and slows to a stop within two seconds.
    Seconds(2.5f);
    rect->AnchoredPosition = {0, 0};
    Drag(*menu, {500, 490});
    float afterRelease = rect->AnchoredPosition.X;
    EXPECT_LT(afterRelease, 0);
    Seconds(2.5f);
    float stopped = rect->AnchoredPosition.X;
    EXPECT_LT(stopped, afterRelease);
    Seconds(1);
    EXPECT_EQ(rect->AnchoredPosition.X, stopped);

    rect->AnchoredPosition = {0, 0};
    Drag(*menu, {500, 530});
    Seconds(1.5f);
    EXPECT_EQ(menu->CurrentScreenIndex(), 3);
}

TEST_F(MenuControllerTest, PressesWhileSomethingAnimatesStartNoDrag) {
    MenuController* menu = OpenMenu();
    menu->NextScreen();
    ASSERT_TRUE(menu->Animator()->Animates());
    Drag(*menu, {100, 200});
    Seconds(1.5f);
    EXPECT_EQ(menu->CurrentScreenIndex(), 1);
    // A level button does nothing either while a job runs.
    menu->NextScreen();
    menu->SelectLevel();
    menu->Pwyw();
    EXPECT_FALSE(SceneManager::HasPendingLoad());
}

TEST_F(MenuControllerTest, TheSplashOfTheFirstSceneHoldsInputUntilItHasSlidAway) {
    MenuController* menu = OpenMenu(true);
    ASSERT_NE(SceneObject::FindGlobal("Menu/Splash"), nullptr);
    EXPECT_FALSE(menu->AllowDrag());
    Drag(*menu, {100, 400});
    Seconds(0.5f);
    EXPECT_EQ(menu->CurrentScreenIndex(), 0);
    Seconds(3.5f);
    EXPECT_TRUE(menu->AllowDrag());
    EXPECT_EQ(SceneObject::FindGlobal("Menu/Splash"), nullptr);
}

TEST_F(MenuControllerTest, ShowOptionsOpensOnTheOptionsWithoutASlide) {
    MenuController* menu = OpenMenu(false, CustomSceneManager::Flag::ShowOptions);
    EXPECT_EQ(menu->CurrentScreenIndex(), 3);
    EXPECT_EQ(menu->NavMiddle()->Content, "Options");
    IMenuScreen* options = menu->GetScreen(0);
    EXPECT_EQ(options->GetRectTransfrom()->AnchorMin, (Vector2{0, 0}));
    EXPECT_FALSE(menu->GetScreen(1)->GetRectTransfrom()->SceneObject().ActiveSelf());
    EXPECT_EQ(CustomSceneManager::PopFlag(), CustomSceneManager::Flag::None);
}

}  // namespace

namespace {

// A level map without a level (a broken map file): the menu still opens, says what is wrong, and the
// map has no button to click.
TEST_F(MenuControllerTest, AGameWithoutLevelsStillOpensTheMenu) {
    std::list<LevelMap::Chapter> chapters;
    chapters.swap(LevelMap::GetInstance().Chapters());
    LogCapture log;
    MenuController* menu = OpenMenu();
    Seconds(1);
    chapters.swap(LevelMap::GetInstance().Chapters());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Screens().size(), 4u);
    EXPECT_EQ(SceneObject::FindGlobal("Menu/Map/Level"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "The level map has no level"));
}

}  // namespace
