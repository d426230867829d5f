/*
 * Checks the sprite manager without any bundle files: reading the location table, composing sprite
 * names, importing sprites and keeping track of the scene's downloader. WriteTable puts a table
 * into a temporary Resources folder and LoadAssetBundles reads it, so a test writes first and
 * loads second. With no bundle to open, a lookup ends in a log message that carries the requested
 * name, and most tests read their answer from there. The last test needs scenes instead of a table
 * and so does without the fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "board/GameToken.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/TempFolder.h"
#include "services/AssetBundleDownloader.h"
#include "services/Settings.h"
#include "services/SpriteManager.h"
#include "ui/level/GameOver.h"

namespace {

using Type = GameToken::TypeEnum;
using Face = GameToken::FaceType;

// A Resources folder holding a location table with the given sprite → bundle pairs.
struct SpriteManagerTest : testing::Test {
    // Resources and preferences share one folder. Both are global to the process, hence TearDown,
    // which keeps a later test from reading this one's folder.
    void SetUp() override {
        engine::Resources::SetRoot(folder.Path());
        engine::Prefs::Load(folder.Path());
    }
    void TearDown() override {
        engine::Resources::SetRoot("");
        engine::Prefs::Reset();
    }
    // Writes the number of pairs, then sprite and bundle name in turn: {{"a", "gui"}} gives 1,
    // "a", "gui". An empty list gives a valid table with count 0, which is not the same as a
    // missing one.
    void WriteTable(const std::vector<std::pair<std::string, std::string>>& entries) {
        engine::BinaryWriter writer;
        writer.WriteInt32(int32_t(entries.size()));
        for (const auto& [sprite, bundle] : entries) {
            writer.WriteString(sprite);
            writer.WriteString(bundle);
        }
        engine::Files::WriteFileAtomic(folder / "assetBundlesOfAssets.bytes", writer.Bytes());
    }
    TempFolder folder;
    // Declared after folder and so destroyed before it.
    SpriteManager sprites;
};

TEST_F(SpriteManagerTest, AMissingLocationTableStopsTheStartUp) {
    engine::LogCapture log;
    // WriteTable was not called. A missing table is the case that returns false; a damaged one
    // still returns true, as a test below shows.
    EXPECT_FALSE(sprites.LoadAssetBundles());
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "assetBundlesOfAssets not found!!!"));
}

TEST_F(SpriteManagerTest, AnUnknownNameIsNoneWithOneWarningEveryTime) {
    WriteTable({});
    ASSERT_TRUE(sprites.LoadAssetBundles());
    engine::LogCapture log;
    // The name is folded to lower case before the lookup, so the warning says "nothing". A miss
    // isn't remembered: two requests give two warnings.
    EXPECT_EQ(sprites.GetSprite("Nothing"), nullptr);
    EXPECT_EQ(sprites.GetSprite("Nothing"), nullptr);
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 2);
    EXPECT_TRUE(
        log.Contains(engine::Log::Level::Warning, "Requested sprite \"nothing\" location not known..."));
}

TEST_F(SpriteManagerTest, ADamagedLocationTableKeepsTheLocationsBeforeTheDamage) {
    engine::BinaryWriter writer;
    // Counts 3 pairs but holds one and a half: "a" with "gui", then "b" without a bundle. The half
    // pair must not become a location.
    writer.WriteInt32(3);
    writer.WriteString("a");
    writer.WriteString("gui");
    writer.WriteString("b");
    engine::Files::WriteFileAtomic(folder / "assetBundlesOfAssets.bytes", writer.Bytes());
    engine::LogCapture log;
    EXPECT_TRUE(sprites.LoadAssetBundles());
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "assetBundlesOfAssets is damaged"));
    // Cleared before each request, so that a message can be tied to the one sprite just asked for.
    log.Clear();
    sprites.GetSprite("b");
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "location not known"));
    log.Clear();
    sprites.GetSprite("a");  // known; its bundle is not shipped here
    EXPECT_FALSE(log.Contains(engine::Log::Level::Warning, "location not known"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Requested AssetBundle \"gui\" not available"));
}

// Every getter asks for the name it composes: with an empty location table the warning names it.
TEST_F(SpriteManagerTest, GettersComposeTheirSpriteNames) {
    WriteTable({});
    ASSERT_TRUE(sprites.LoadAssetBundles());
    Settings::SetLang("Czech");
    // One getter call and the sprite names it must ask for, in order. An empty list means that the
    // getter must return without asking at all, as for a score of 0 or a skipped game.
    struct Case {
        std::function<void()> ask;
        std::vector<const char*> names;
    };
    // Some names are chosen rather than just joined. Token types and faces become two-digit
    // numbers, so type 3 with face 1 gives t_03_01. Counter values 0 and 4 share counternormal
    // while 2 has a picture of its own. For the star, the first flag adds "faded" and the second
    // "empty". The backgrounds at the end are assemblies, so one call may ask for several numbered
    // parts.
    const std::vector<Case> cases = {
        {[&] { sprites.GetTokenSprite(Type::EliminationBlocker); }, {"t_10"}},
        {[&] { sprites.GetTokenSprite(Type::Hexa); }, {"t_00"}},
        {[&] { sprites.GetTokenFace(Type::Penta, Face::Isolated3); }, {"t_03_01"}},
        {[&] { sprites.GetTokenFace(Type::Circle, Face::SpeakingIsolating); }, {"t_05_12"}},
        {[&] { sprites.GetIsolatedMarkSprite(); }, {"bruises3"}},
        {[&] { sprites.GetStarMarkSprite(); }, {"star_mark"}},
        {[&] { sprites.GetStarMarkFrameSprite(4); }, {"star_mark_frame_04"}},
        {[&] { sprites.GetFrameBackground(); }, {"bg_frame"}},
        {[&] { sprites.GetCounterSprite(0); }, {"counternormal"}},
        {[&] { sprites.GetCounterSprite(4); }, {"counternormal"}},
        {[&] { sprites.GetCounterSprite(2); }, {"counter2"}},
        {[&] { sprites.GetGUIStarSprite(true, true); }, {"starfadedempty"}},
        {[&] { sprites.GetGUIStarSprite(false, true); }, {"starempty"}},
        {[&] { sprites.GetGUIStarSprite(false, false); }, {"star"}},
        {[&] { sprites.GetGUIButtonSprite("Restart"); }, {"restart"}},
        {[&] { sprites.GetGameOverReason(UI::GameOver::Reason::Rounds); }, {"gameoverrounds"}},
        {[&] { sprites.GetGameOverReason(UI::GameOver::Reason::Skip); }, {}},
        {[&] { sprites.GetScoreStatus(2); }, {"status_2_czech"}},
        {[&] { sprites.GetScoreStatus(0); }, {}},
        {[&] {
             // The language is read at each call, not when the table was loaded. It is put back
             // afterwards so that the cases don't depend on their order.
             Settings::SetLang("Russian");
             sprites.GetScoreStatus(2);
             Settings::SetLang("Czech");
         },
         {"status_2_russian"}},
        {[&] { sprites.GetStorySegment("level01", "intro", 2); }, {"level01_intro2"}},
        {[&] { sprites.GetLevelBackground("Meadow"); }, {"meadow"}},
        {[&] { sprites.GetMapButtonHalo(true); }, {"chapter_halo"}},
        {[&] { sprites.GetMapButtonOutline(false); }, {"level_outline"}},
        {[&] { sprites.GetMapButtonBg(true, "opened"); }, {"chapter_opened"}},
        {[&] { sprites.GetMapButtonLock(false); }, {"level_lock"}},
        {[&] { sprites.GetMapStar(true); }, {"map_star_filled"}},
        {[&] { sprites.GetMapPwywButton(false); }, {"pwyw_not_paid"}},
        {[&] { sprites.GetMenuNavArrowLeft(); }, {"menu_arrow_left"}},
        {[&] { sprites.GetMenuNavArrowRight(); }, {"menu_arrow_right"}},
        {[&] { sprites.GetIcon("music", "on"); }, {"icon_music_on"}},
        {[&] { sprites.GetSeparator(); }, {"separator"}},
        {[&] { sprites.GetPwywScreenImage("playing"); }, {"playing"}},
        {[&] { sprites.GetBubbleSprite(); }, {"bubble_bubble"}},
        {[&] { sprites.GetBubbleSymbolSprite(7); }, {"bubble_symbol7"}},
        {[&] { sprites.GetTutorialIcon("drag"); }, {"tut_drag"}},
        {[&] { sprites.GetTutorialOverlay("drag"); }, {"tut_drag"}},
        {[&] { sprites.GetChatBubbleBorder(); }, {"chatbubble"}},
        {[&] { sprites.GetChatBubbleBackground(); }, {"chatbubblebackground"}},
        {[&] { sprites.GetChatIcon(); }, {"chaticon"}},
        {[&] { sprites.GetChatCounter(); }, {"chatcounter"}},
        {[&] { sprites.GetChatBackground(); }, {"chatbackground"}},
        {[&] { sprites.GetUHDDownloadPaper(); }, {"uhd_download_paper"}},
        {[&] { sprites.GetUHDDownloadButton(); }, {"uhd_download_button"}},
        {[&] { sprites.GetIpadBackground(); }, {"3x4_ipad_01", "3x4_ipad_02"}},
        {[&] { sprites.GetIphoneBackground(); }, {"9x16_iphone_01"}},
        {[&] { sprites.GetSplashScreen(); }, {"splash_01", "splash_02"}},
        {[&] { sprites.GetPwywBackground(); }, {"pwyw_01", "pwyw_02"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A new capture for each case, so that names asked for by an earlier one are not counted
        // again.
        engine::LogCapture log;
        cases[i].ask();
        std::vector<std::string> asked;
        // The name is what stands between this prefix and the next quote: a message starting with
        // Requested sprite "t_10" yields t_10. Messages that begin differently are passed over.
        const std::string prefix = "Requested sprite \"";
        for (const auto& entry : log.Entries())
            if (entry.Message.rfind(prefix, 0) == 0)
                asked.push_back(entry.Message.substr(prefix.size(),
                                                     entry.Message.find('"', prefix.size()) - prefix.size()));
        // Compares whole lists, so a surplus request, a missing one or a changed order fails as
        // well as a wrong name.
        EXPECT_EQ(asked, std::vector<std::string>(cases[i].names.begin(), cases[i].names.end()))
            << "case " << i;
    }
}

// Two digits are a minimum: 2 is padded to 02, while 12 stays as it is.
TEST_F(SpriteManagerTest, AssemblyPartsHaveAtLeastTwoDigits) {
    EXPECT_EQ(SpriteManager::Names::AssemblyPart("3x4_ipad", 2), "3x4_ipad_02");
    EXPECT_EQ(SpriteManager::Names::AssemblyPart("splash", 12), "splash_12");
    WriteTable({});
    ASSERT_TRUE(sprites.LoadAssetBundles());
    auto parts = sprites.LoadSpriteAssembly("splash", 3);
    // Parts that can't be found keep their places as nulls, so the index of a part still matches
    // its number.
    EXPECT_EQ(parts.size(), 3u);
    for (const auto& part : parts) EXPECT_EQ(part, nullptr);
}

TEST_F(SpriteManagerTest, ImportedSpritesAreFoundUnderTheirOwnNames) {
    auto a = std::make_shared<engine::Sprite>();
    a->Name = "Custom";
    auto b = std::make_shared<engine::Sprite>();
    b->Name = "Custom";
    // No location table is loaded: imported sprites go straight into the cache under their own
    // names. Of two with the same name the first one stays.
    sprites.Import({a, b});
    EXPECT_EQ(sprites.GetSprite("Custom"), a);
    EXPECT_TRUE(sprites.UnloadSprite("Custom"));
    // The second unload finds nothing, so the duplicate b was not waiting behind a.
    EXPECT_FALSE(sprites.UnloadSprite("Custom"));
}

}  // namespace

namespace {

TEST(SpriteManagerDownloader, TheSceneDownloaderIsKeptUntilItGoesWithItsScene) {
    // Outlives both scenes, as the manager must not hold on to a component of a scene that is
    // gone.
    SpriteManager sprites;
    engine::SceneManager::CreateEmptyScene("First");
    auto* first = engine::SceneObject::Create("Main Camera")->AddComponent<AssetBundleDownloader>();
    auto* second = engine::SceneObject::Create("Other")->AddComponent<AssetBundleDownloader>();
    sprites.SetRemoteAssetBundlesDownloader(first);
    // Ignored, since the first downloader is still alive; a later call can't take over within the
    // scene.
    sprites.SetRemoteAssetBundlesDownloader(second);
    EXPECT_EQ(sprites.RemoteAssetBundlesDownloader(), first);
    // Replacing the scene destroys its objects, and the manager must then answer null instead of a
    // dangling pointer. That also frees the place for the next scene's downloader.
    engine::SceneManager::CreateEmptyScene("Next");
    EXPECT_EQ(sprites.RemoteAssetBundlesDownloader(), nullptr);
    auto* next = engine::SceneObject::Create("Main Camera")->AddComponent<AssetBundleDownloader>();
    sprites.SetRemoteAssetBundlesDownloader(next);
    EXPECT_EQ(sprites.RemoteAssetBundlesDownloader(), next);
}

}  // namespace
