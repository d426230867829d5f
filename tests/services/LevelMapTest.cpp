/*
 * Covers the path from map XML to the level being played. LevelMapLoader turns the text into a
 * list of chapters, leaving out what it cannot use and logging why; LevelMap takes over such a
 * list and keeps the current position in it. The loader tests go through Load, and most of the
 * LevelMap tests build their chapters with MapOf instead, so they don't depend on the XML.
 * Progress comes in only for the completion ratios.
 */
#include <gtest/gtest.h>

#include "board/LevelData.h"
#include "engine/core/Log.h"
#include "engine/io/TempFolder.h"
#include "services/LevelMap.h"
#include "services/LevelMapLoader.h"
#include "services/Progress.h"

namespace {

using Level = engine::Log::Level;

std::list<LevelMap::Chapter> Load(const std::string& xml) {
    LevelMapLoader loader;
    return loader.LoadFromText(xml);
}

// Chapters of the given sizes; levels are named c<chapter>l<level>.
LevelMap MapOf(std::initializer_list<int> sizes) {
    // MapOf({2, 1}) gives "Chapter 1" with c1l1 and c1l2, and "Chapter 2" with c2l1. The tests
    // rely on these names to recognise a position and to save results for a level.
    std::list<LevelMap::Chapter> chapters;
    int c = 0;
    for (int size : sizes) {
        LevelMap::Chapter chapter{"Chapter " + std::to_string(++c), {}};
        for (int l = 1; l <= size; ++l)
            chapter.Levels.push_back(
                {"c" + std::to_string(c) + "l" + std::to_string(l), false, 20, {}, "menu"});
        chapters.push_back(chapter);
    }
    return LevelMap(std::move(chapters));
}

TEST(LevelMapLoader, ReadsLevelsWithTheirSettings) {
    // Level b holds the odd but accepted values: "yes" does not switch isolation on, the spaces
    // around 7 are dropped, and an empty bg counts as none, just like the absent one of level c.
    // Negative rounds and unknown attributes do not reject a level either.
    auto chapters = Load(R"(<map>
        <chapter name="Meadow">
          <level name="a" isolated="0" rounds="20" music="m1" bg="meadow"/>
          <level name="b" isolated="yes" rounds=" 7 " music="m1" bg=""/>
          <level name="c" isolated="1" rounds="-3" music="m2" extra="ignored"/>
        </chapter></map>)");
    ASSERT_EQ(chapters.size(), 1u);
    const auto& levels = chapters.front().Levels;
    ASSERT_EQ(levels.size(), 3u);
    auto it = levels.begin();
    EXPECT_EQ(it->Name, "a");
    EXPECT_FALSE(it->Isolated);
    EXPECT_EQ(it->Rounds, 20);
    EXPECT_EQ(it->BgName, "meadow");
    EXPECT_EQ(it->MusicName, "m1");
    ++it;
    EXPECT_FALSE(it->Isolated);
    EXPECT_EQ(it->Rounds, 7);
    EXPECT_FALSE(it->BgName.has_value());
    ++it;
    EXPECT_TRUE(it->Isolated);
    EXPECT_EQ(it->Rounds, -3);
    EXPECT_FALSE(it->BgName.has_value());
}

TEST(LevelMapLoader, RejectsBadChaptersAndLevelsWithTheirMessages) {
    struct Case {
        const char* xml;
        const char* message;
        Level level;
    };
    // The first four cases each spoil a single required attribute: name, isolated, rounds and
    // music. A level or chapter with no attributes at all gets a different message from one with a
    // bad value. Those are logged as Info, but broken XML and a number out of range are Errors:
    // 40000 is above 32767, the largest signed 16-bit value.
    const Case cases[] = {
        {"<map><chapter name='A'><level isolated='0' rounds='5' music='m'/></chapter></map>",
         "Missing or incorrect level attributes", Level::Info},
        {"<map><chapter name='A'><level name='x' rounds='5' music='m'/></chapter></map>",
         "Missing or incorrect level attributes", Level::Info},
        {"<map><chapter name='A'><level name='x' isolated='0' rounds='' music='m'/></chapter></map>",
         "Missing or incorrect level attributes", Level::Info},
        {"<map><chapter name='A'><level name='x' isolated='0' rounds='5'/></chapter></map>",
         "Missing or incorrect level attributes", Level::Info},
        {"<map><chapter name='A'><level/></chapter></map>", "Invalid level definition", Level::Info},
        {"<map><chapter name=''><level name='x' isolated='0' rounds='5' music='m'/></chapter></map>",
         "Empty chapter name", Level::Info},
        {"<map><chapter><level name='x' isolated='0' rounds='5' music='m'/></chapter></map>",
         "Invalid chapter definition", Level::Info},
        {"<map></map>", "No chapter found", Level::Info},
        {"<levels/>", "No chapter found", Level::Info},
        {"<map><chapter name='A'>", "Level xml file not properly formatted ", Level::Error},
        {"<map><chapter name='A'><level name='x' isolated='0' rounds='40000' music='m'/></chapter></map>",
         "are not a 16-bit number", Level::Error},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // Each case has at most one level, so rejecting it must leave no chapter behind either.
        EXPECT_TRUE(Load(c.xml).empty()) << c.xml;
        EXPECT_TRUE(log.Contains(c.level, c.message)) << c.xml;
    }
}

TEST(LevelMapLoader, AChapterWhoseOnlyLevelIsRejectedIsLeftOut) {
    engine::LogCapture log;
    auto chapters = Load(R"(<map>
        <chapter name="Empty"><level name="x" isolated="0" rounds="5"/></chapter>
        <chapter name="Full"><level name="y" isolated="0" rounds="5" music="m"/></chapter></map>)");
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_EQ(chapters.front().Name, "Full");
    // Two messages for one cause: first the level without music is rejected, then its chapter is
    // found to be empty.
    EXPECT_TRUE(log.Contains("Missing or incorrect level attributes"));
    EXPECT_TRUE(log.Contains("Chapter Empty has no levels"));
}

TEST(LevelMapLoader, ABrokenRoundsValueStopsTheRestOfTheMap) {
    auto chapters = Load(R"(<map>
        <chapter name="A"><level name="a1" isolated="0" rounds="5" music="m"/></chapter>
        <chapter name="B"><level name="b1" isolated="0" rounds="5" music="m"/>
                          <level name="b2" isolated="0" rounds="5x" music="m"/>
                          <level name="b3" isolated="0" rounds="5" music="m"/></chapter>
        <chapter name="C"><level name="c1" isolated="0" rounds="5" music="m"/></chapter></map>)");
    // Chapter A and level b1 were read before "5x" and are kept. Level b3 and chapter C are lost
    // although they are well formed, unlike after a missing attribute, where reading goes on with
    // the next chapter.
    ASSERT_EQ(chapters.size(), 2u);
    EXPECT_EQ(chapters.back().Levels.size(), 1u);
}

TEST(LevelMap, NumbersCountAcrossChapters) {
    LevelMap map = MapOf({5, 7, 4});
    // Both numbers stay 0 until SetCurrentLevel is called, even though CurrentLevel already gives
    // the first level.
    EXPECT_EQ(map.CurrentChapterNumber, 0);
    EXPECT_EQ(map.CurrentLevelNumber, 0);
    EXPECT_EQ(map.CurrentLevel()->Name, "c1l1");
    auto chapter = std::next(map.Chapters().begin());
    // The third level of the second chapter: 5 levels before the chapter plus 3 gives level number
    // 8. The level number counts through the whole map, while GetLevelsInCurrentChapter counts
    // only this chapter's 7.
    map.SetCurrentLevel(chapter, std::next(chapter->Levels.begin(), 2));
    EXPECT_EQ(map.CurrentChapterNumber, 2);
    EXPECT_EQ(map.CurrentLevelNumber, 8);
    EXPECT_EQ(map.GetLevelCount(), 16);
    EXPECT_EQ(map.GetLevelsInCurrentChapter(), 7);
}

TEST(LevelMap, AdvancingCrossesChaptersAndStopsAtTheEnd) {
    LevelMap map = MapOf({2, 1});
    auto first = map.Chapters().begin();
    // Starts on c1l2, the last level of its chapter, so a single step has to cross into the next
    // one.
    map.SetCurrentLevel(first, std::next(first->Levels.begin()));
    EXPECT_FALSE(map.IsNewChapter());
    EXPECT_TRUE(map.AdvanceLevel());
    EXPECT_TRUE(map.IsNewChapter());
    EXPECT_EQ(map.CurrentChapterNumber, 2);
    EXPECT_EQ(map.CurrentLevelNumber, 3);
    EXPECT_TRUE(map.IsLastLevel());
    // At the end the call reports false and leaves the position where it was, so the current level
    // stays valid.
    EXPECT_FALSE(map.AdvanceLevel());
    EXPECT_EQ(map.CurrentChapterNumber, 2);
    EXPECT_EQ(map.CurrentLevelNumber, 3);
    EXPECT_EQ(map.CurrentLevel()->Name, "c2l1");
}

TEST(LevelMap, DonationScreensPrecedeChaptersTwoAndThree) {
    LevelMap map = MapOf({1, 1, 1, 1});
    // One entry per chapter, in order. Chapter 3 is preceded by the donation screen but has no
    // flag, so the flag alone cannot tell whether the screen is due.
    const std::pair<bool, CustomSceneManager::Flag> expected[] = {
        {false, CustomSceneManager::Flag::None},
        {true, CustomSceneManager::Flag::ShowFirstPwyw},
        {true, CustomSceneManager::Flag::None},
        {false, CustomSceneManager::Flag::None}};
    auto chapter = map.Chapters().begin();
    for (const auto& [preceded, flag] : expected) {
        map.SetCurrentLevel(chapter, chapter->Levels.begin());
        EXPECT_EQ(map.PrecededByPwyw(), preceded) << map.CurrentChapterNumber;
        EXPECT_EQ(map.GetPwywScreenFlag(), flag) << map.CurrentChapterNumber;
        ++chapter;
    }
}

TEST(LevelMap, RatiosCountThreeStarResultsInThirtyTwoBitFloats) {
    TempFolder folder;
    Progress progress(folder / ".progress");
    // Two of the three results have three stars; the 2 for c1l2 must not count as done. That makes
    // 2 of 3 levels in the chapter and 2 of 10 in the map, or 20 percent.
    progress.SaveProgress("c1l1", 3);
    progress.SaveProgress("c1l2", 2);
    progress.SaveProgress("c1l3", 3);
    LevelMap map = MapOf({3, 7});
    auto first = map.Chapters().begin();
    map.SetCurrentLevel(first, first->Levels.begin());
    // An exact comparison on purpose: the expected value is computed in float in the same order,
    // so a calculation in double or in another order could differ in the last digit.
    EXPECT_EQ(map.GetDoneChapterLevelsRatio(progress), 2.0f / 3.0f * 100.0f);
    EXPECT_FLOAT_EQ(map.GetDoneChapterLevelsRatio(progress), 66.66667f);
    EXPECT_EQ(map.GetDoneLevelsRatio(progress), 20.0f);
}

TEST(LevelMap, TheCurrentLevelBecomesANewLevelState) {
    std::list<LevelMap::Chapter> chapters{{"Moor", {{"level01", true, 12, {}, "moor"}}}};
    LevelMap map(std::move(chapters));
    auto data = map.GetCurrentLevelData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Name, "level01");
    EXPECT_EQ(data->Rounds, 12);
    EXPECT_TRUE(data->IsolatedTokensEnabled);
    EXPECT_EQ(data->LevelBackground, nullptr);
    EXPECT_EQ(data->MusicName, "moor");
    // A new state starts at -1 restarts, not at 0.
    EXPECT_EQ(data->Restarts, -1);
    EXPECT_NE(map.GetCurrentLevelData(), data);  // a new one every time
}

TEST(LevelMap, AnEmptyMapHasNoCurrentLevel) {
    engine::LogCapture log;
    // With no chapters there is no level to point at, so the pointers are null and the questions
    // about position answer false or 0 instead of reaching into an empty list.
    LevelMap map{{}};
    EXPECT_EQ(map.GetCurrentLevelData(), nullptr);
    EXPECT_EQ(map.CurrentLevel(), nullptr);
    EXPECT_FALSE(map.AdvanceLevel());
    EXPECT_FALSE(map.IsNewChapter());
    EXPECT_EQ(map.GetLevelCount(), 0);
}

}  // namespace
