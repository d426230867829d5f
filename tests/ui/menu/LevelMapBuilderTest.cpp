// The level buttons on the map in every state, as a table over a game of three chapters of six levels:
// what is finished, open, locked or current; chapter titles only where reachable; the donation buttons
// before chapters 2 and 3 working even when chapter 2 is locked. And the off-screen hiding of buttons.
#include "ui/menu/LevelMapBuilder.h"

#include <string>
#include <vector>

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/LevelMap.h"
#include "services/Progress.h"
#include "ui/PanelFixture.h"
#include "ui/menu/BezierSpline.h"
#include "ui/menu/MapIcon.h"
#include "ui/menu/MenuController.h"

using namespace engine;

namespace {

// The counter runs on across the chapters, so chapter 1 holds lvl1 to lvl6, chapter 2 lvl7 to
// lvl12 and chapter 3 lvl13 to lvl18. Build saves its results under the same names; renaming the
// levels here would leave every result unmatched.
std::list<LevelMap::Chapter> ThreeChapters() {
    std::list<LevelMap::Chapter> chapters;
    int n = 0;
    for (const char* name : {"Finding Friends", "Me and My Friends", "We and Our Game"}) {
        LevelMap::Chapter chapter{name, {}};
        for (int i = 0; i < 6; ++i)
            chapter.Levels.push_back({"lvl" + std::to_string(++n), false, 10, {}, "level1"});
        chapters.push_back(chapter);
    }
    return chapters;
}

// What a level object shows: 'o' open, 'f' finished, 'l' locked; upper case when it can be clicked.
char StateOf(SceneObject* level) {
    // The first child found decides: a lock wins over stars, and stars over a halo. A level with
    // none of the three gives '?', which no expected string contains.
    char state = level->Find("Lock") ? 'l' : level->Find("Stars") ? 'f' : level->Find("Halo") ? 'o' : '?';
    SceneObject* background = level->Find("Background");
    // A locked level has a background too, so the test is for the Button component on it and not
    // for the child.
    bool clickable = background && background->GetComponent<Button>();
    // Shifts a lower-case letter to upper case: 'f' - 'a' + 'A' is 'F'.
    return clickable ? char(state - 'a' + 'A') : state;
}

class LevelMapBuilderTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The table test runs TearDown and SetUp again on the same fixture object, so the vector
        // would otherwise still hold pointers to the texts of the scene before.
        titles.clear();
        map = &factory.CreateContainer(Root(), "Map")->SceneObject();
        auto* rect = map->GetComponent<LayoutRect>();
        rect->AnchorMin = rect->AnchorMax = rect->Pivot = {0, 0};
        rect->SizeDelta = {6000, 2732};
        SceneObject* path = SceneObject::Create("Path", map);
        auto* pathRect = path->AddComponent<LayoutRect>();
        pathRect->AnchorMin = pathRect->AnchorMax = pathRect->Pivot = {0, 0};
        pathRect->SizeDelta = {0, 0};
        spline = path->AddComponent<BezierSpline>();
        spline->SetResolution(2000);
        // The ends of this path are what the position test expects: the first button at x 300, the
        // last at x 5700 and y 1500. The x values rise from point to point, so play order is also
        // left to right.
        spline->SetPoints({{300, 1000}, {2000, 1000}, {4000, 1500}, {5700, 1500}});
        for (int i = 0; i < 3; ++i)
            titles.push_back(factory.PrepareText(&map->Transform(), "", "Chapter", 100, {0, 0, 0}, {10, 10},
                                                 {0, 0}, {0, 0}, Config::TextColor));
        menu = canvas->SceneObject().AddComponent<MenuController>();
    }

    // Builds the map for the results and the current level number; the states in play order.
    std::string Build(const std::vector<int>& stars, int currentLevelNumber,
                      SceneObject** current = nullptr) {
        Progress progress("");
        // Entry i is the result of lvl(i + 1). A zero or a missing entry saves nothing, so {3, 2,
        // 1, 3, 3} finishes lvl1 to lvl5 and leaves lvl6 without a result.
        for (size_t i = 0; i < stars.size(); ++i)
            if (stars[i] > 0) progress.SaveProgress("lvl" + std::to_string(i + 1), int16_t(stars[i]));
        levelMap.CurrentLevelNumber = int16_t(currentLevelNumber);
        // The builder and the progress end with this call, while the buttons stay and are clicked
        // later. The level map is a member of the fixture for that reason: a click still writes
        // the current level into it.
        LevelMapBuilder builder(menu, factory, &levelMap, &progress);
        SceneObject* result = builder.PopulateLevelMap(map->GetComponent<LayoutRect>(), spline, titles);
        if (current) *current = result;
        std::string states;
        // Reads the children in the order they were added. A level adds its letter, a donation
        // button '$', and the object the builder returned a '*' right after its own letter.
        // Children with other names, such as the chapter titles, add nothing.
        for (int i = 0; i < map->ChildCount(); ++i) {
            SceneObject* child = map->GetChild(i);
            if (child->Name == "Level") states += StateOf(child);
            if (child->Name == "PWYW") states += '$';
            if (child == result) states += '*';
        }
        return states;
    }

    LevelMap levelMap{ThreeChapters()};
    SceneObject* map = nullptr;
    BezierSpline* spline = nullptr;
    std::vector<Text*> titles;
    MenuController* menu = nullptr;
};

TEST_F(LevelMapBuilderTest, ButtonStatesFollowTheResults) {
    struct Case {
        const char* name;
        std::vector<int> stars;
        int current;
        const char* states;  // a '*' follows the current level, '$' is a donation button
        int titlesShown;
    };
    const std::vector<int> all(18, 3);
    bool first = true;
    // In the second case five results give five F and open lvl6, but chapter 2 stays locked
    // because lvl6 is unfinished. Current 0 names no level, so the mark goes to the first open
    // one, lvl7 once chapter 1 is done. With everything finished and 99 matching no level, it
    // falls back to lvl1.
    for (const Case& c : {
             Case{"nothing finished", {}, 0, "O*lllll$llllll$llllll", 1},
             Case{"1-5 finished, current 3", {3, 2, 1, 3, 3}, 3, "FFF*FFO$llllll$llllll", 1},
             Case{"chapter 1 done", {3, 3, 3, 3, 3, 3}, 0, "FFFFFF$O*lllll$llllll", 2},
             Case{"all finished, no current", all, 99, "F*FFFFF$FFFFFF$FFFFFF", 3},
         }) {
        // The framework has set up the scene for the first case and tears down that of the last.
        // Between cases it is done by hand, otherwise the buttons of the earlier map would be
        // counted in the next string.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        EXPECT_EQ(Build(c.stars, c.current), c.states) << c.name;
        int shown = 0;
        // Each comparison counts as 0 or 1; a title must be both active and filled to count as
        // shown.
        for (Text* title : titles) shown += title->SceneObject().ActiveSelf() && !title->Content.empty();
        EXPECT_EQ(shown, c.titlesShown) << c.name;
    }
}

// Clicking a level makes it current; the donation buttons work although the chapter after them is
// locked: they ask the menu to fade out for the donation scene.
TEST_F(LevelMapBuilderTest, ButtonsChooseTheirLevelAndTheDonationButtonsWorkWhenLocked) {
    // Two results leave lvl3 open and chapters 2 and 3 locked, so both donation buttons stand
    // before a locked chapter.
    Build({3, 3}, 0);
    std::vector<SceneObject*> levels, pwyw;
    for (int i = 0; i < map->ChildCount(); ++i) {
        if (map->GetChild(i)->Name == "Level") levels.push_back(map->GetChild(i));
        if (map->GetChild(i)->Name == "PWYW") pwyw.push_back(map->GetChild(i));
    }
    // These counts are asserted because the indexes used below would otherwise read past the
    // vectors.
    ASSERT_EQ(levels.size(), 18u);
    ASSERT_EQ(pwyw.size(), 2u);
    // Index 1 is lvl2, a finished level, and level numbers start at 1, hence the 2 expected next.
    levels[1]->Find("Background")->GetComponent<Button>()->Click();
    EXPECT_EQ(levelMap.CurrentLevelNumber, 2);
    SceneManager::Register("Pwyw", [] {});
    // Clears whatever the build or the level click may have started, so that an animation seen
    // after the next click comes from the donation button.
    AnimationManager::DefaultAnimator()->CancelAllAnimations();
    pwyw[0]->GetComponent<Button>()->Click();
    CustomAnimator* animator = AnimationManager::DefaultAnimator();
    EXPECT_TRUE(animator->Animates());
    // At most 120 steps of 1/60 s, two seconds of game time. The bound keeps a fade that never
    // ends from hanging the test.
    for (int i = 0; i < 120 && animator->Animates(); ++i) {
        Time::Advance(1.0f / 60);
        animator->Step();
    }
    EXPECT_TRUE(SceneManager::HasPendingLoad());
    // Locked levels never got a click.
    EXPECT_EQ(levels[7]->Find("Background")->GetComponent<Button>(), nullptr);
}

TEST_F(LevelMapBuilderTest, AFinishedLevelShowsItsStarsFromTheLeft) {
    Build({2}, 0);
    SceneObject* stars = map->Find("Level/Stars");
    ASSERT_NE(stars, nullptr);
    ASSERT_EQ(stars->ChildCount(), 3);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        const auto& sprite = stars->GetChild(i)->GetComponent<Image>()->Sprite;
        // A missing sprite becomes a word in the list, so it shows up as a failed comparison and
        // not as a null access.
        shown.push_back(sprite ? sprite->Name : "none");
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"map_star_filled", "map_star_filled", "map_star_empty"}));
    EXPECT_LT(stars->GetChild(0)->GetComponent<LayoutRect>()->AnchoredPosition.X, 0);
    EXPECT_GT(stars->GetChild(2)->GetComponent<LayoutRect>()->AnchoredPosition.X, 0);
}

// The buttons lie at the path's evenly spaced points, in play order, the donation buttons among them.
TEST_F(LevelMapBuilderTest, ButtonsStandOnThePathInPlayOrder) {
    Build({}, 0);
    std::vector<float> xs;
    for (int i = 0; i < map->ChildCount(); ++i)
        if (map->GetChild(i)->Name == "Level" || map->GetChild(i)->Name == "PWYW")
            xs.push_back(map->GetChild(i)->GetComponent<LayoutRect>()->AnchoredPosition.X);
    // 18 levels and 2 donation buttons: each donation button takes a point of its own on the path.
    ASSERT_EQ(xs.size(), 20u);
    EXPECT_NEAR(xs.front(), 300, 1);
    EXPECT_NEAR(xs.back(), 5700, 1);
    // The titles were added to the map in SetUp, before the buttons, so the last child is the last
    // level.
    EXPECT_NEAR(map->GetChild(map->ChildCount() - 1)->GetComponent<LayoutRect>()->AnchoredPosition.Y, 1500,
                1);
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]) << i;
}

TEST_F(LevelMapBuilderTest, AMapWithoutLevelsOrPathStillBuilds) {
    LogCapture log;
    levelMap.Chapters().clear();
    // The builder gets neither a path nor any progress here; without levels it has to return null
    // before it needs either. The log capture starts earlier so that the error is caught.
    LevelMapBuilder builder(menu, factory, &levelMap, nullptr);
    EXPECT_EQ(builder.PopulateLevelMap(map->GetComponent<LayoutRect>(), nullptr, titles), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "The level map has no level"));
}

TEST_F(LevelMapBuilderTest, ButtonsFarOffScreenAreHidden) {
    // Built by hand with the background as child 0 and the lock as child 1, the two indexes
    // checked in the loop.
    SceneObject* level = SceneObject::Create("Level", map);
    level->AddComponent<LayoutRect>()->AnchoredPosition = {1000, 500};
    factory.PrepareImage(&level->Transform(), "Background", {0, 0, 0});
    factory.PrepareImage(&level->Transform(), "Lock", {0, 0, 0});
    auto* icon = level->AddComponent<MapIcon>(1537.0f);
    // No frames run in this test, so Start and Update are called directly.
    icon->Start();
    auto* mapRect = map->GetComponent<LayoutRect>();
    struct Case {
        float mapX;
        bool visible;
    };
    // The level lies at 1000 plus the map's x. It still shows at -150 and 1736 and is hidden at
    // -200 and 1737, which is 200 beyond 0 and beyond the 1537 given to the icon. The visible
    // cases after hidden ones check that the children are switched on again.
    for (Case c : {Case{0, true}, Case{-1150, true}, Case{-1200, false}, Case{736, true}, Case{737, false},
                   Case{-100, true}}) {
        mapRect->AnchoredPosition = {c.mapX, 0};
        icon->Update();
        EXPECT_EQ(level->GetChild(0)->ActiveSelf(), c.visible) << c.mapX;
        EXPECT_EQ(level->GetChild(1)->ActiveSelf(), c.visible) << c.mapX;
    }
}

}  // namespace
