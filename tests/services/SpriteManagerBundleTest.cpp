/*
 * Runs the sprite manager against real bundle files and a bundle server set up by the BundleScene
 * fixture. A request goes from sprite name to the location table, then to the bundle, which is
 * opened at most once per scene; LoadAssetBundles stands for the start of the next scene and drops
 * what the last one cached or opened. The tests therefore call it again whenever they change the
 * table or expect a bundle to be reopened.
 */
#include "BundleScene.h"
#include "engine/core/Log.h"

namespace {

using SpriteManagerBundles = BundleScene;

// Nothing draws here: the next scene closes the bundle, which keeps nothing decoded.
TEST_F(SpriteManagerBundles, ShippedBundlesServeEachSpriteOncePerScene) {
    engine::SpritePtr star = sprites.GetSprite("Star");
    ASSERT_NE(star, nullptr);
    // At 50 pixels per unit, 8 pixels cover 0.16 units, as 16 pixels do at 100, so the layout size
    // stays 16.
    EXPECT_EQ(star->PixelsPerUnit, 50);
    EXPECT_EQ(star->NativeSize(), engine::Vector2(16, 16));  // half-resolution pixels, full layout size
    EXPECT_EQ(sprites.GetSprite("Star"), star);
    // Names are looked up in lower case: "Star" was asked for and "star" is cached.
    EXPECT_TRUE(sprites.IsCached("star"));
    EXPECT_TRUE(sprites.IsBundleOpen("gui"));

    ASSERT_TRUE(sprites.LoadAssetBundles());
    // The cache lets go even though the test still holds the sprite in star.
    EXPECT_FALSE(sprites.IsCached("star"));
    EXPECT_FALSE(sprites.IsBundleOpen("gui"));
}

TEST_F(SpriteManagerBundles, MissingPicturesAndBundlesAreLoggedAndNone) {
    // The table is replaced before LoadAssetBundles reads it. "ghost" points to a bundle that
    // exists but lacks the picture, "playing" to one that has no file, so each takes its own error
    // path.
    fixture::WriteFile(data / "Resources/assetBundlesOfAssets.bytes",
                       fixture::LocationTable({{"ghost", "gui"}, {"playing", "pwyw"}}));
    ASSERT_TRUE(sprites.LoadAssetBundles());
    engine::LogCapture log;
    EXPECT_EQ(sprites.GetSprite("ghost"), nullptr);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             "Requested sprite \"ghost\" not available in the asset bundle gui..."));
    EXPECT_EQ(sprites.GetPwywScreenImage("playing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             "Missing compulsory SD version of the assetBundle pwyw !!!!!"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             "Requested AssetBundle \"pwyw\" not available in the asset bundle list..."));
}

TEST_F(SpriteManagerBundles, ADamagedBundleIsReadOnceAScene) {
    fixture::WriteFile(data / "Resources/assetBundlesOfAssets.bytes",
                       fixture::LocationTable({{"playing", "pwyw"}, {"waiting", "pwyw"}}));
    // A file that exists but is no bundle: opening it gets as far as reading and fails there.
    fixture::WriteFile(data / "StreamingAssets/pwyw.sd", std::vector<uint8_t>(64, 'x'));
    ASSERT_TRUE(sprites.LoadAssetBundles());
    engine::LogCapture log;
    // 40 requests for two sprites of one bundle. The failure must be remembered per bundle, not
    // per sprite, or the errors would grow with the requests.
    for (int request = 0; request < 20; ++request) {
        EXPECT_EQ(sprites.GetSprite("playing"), nullptr);
        EXPECT_EQ(sprites.GetSprite("waiting"), nullptr);
    }
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 3);  // one read: the damage, the missing SD, the bundle
    ASSERT_TRUE(sprites.LoadAssetBundles());             // the next scene tries again
    log.Clear();
    EXPECT_EQ(sprites.GetSprite("playing"), nullptr);
    EXPECT_GE(log.Count(engine::Log::Level::Error), 1);
}

TEST_F(SpriteManagerBundles, BigPicturesAreKeptOneAtATime) {
    ASSERT_NE(sprites.GetStorySegment("level01", "intro", 1), nullptr);
    ASSERT_NE(sprites.GetStorySegment("level01", "intro", 2), nullptr);
    // The second segment pushed out the first. Backgrounds and tutorial overlays follow the same
    // rule below.
    EXPECT_FALSE(sprites.IsCached("level01_intro1"));
    EXPECT_TRUE(sprites.IsCached("level01_intro2"));

    engine::SpritePtr meadow = sprites.GetLevelBackground("meadow");
    // Asking for the current background again returns the same sprite; a different name is what
    // replaces it.
    EXPECT_EQ(sprites.GetLevelBackground("meadow"), meadow);
    EXPECT_TRUE(sprites.IsCached("meadow"));
    sprites.GetLevelBackground("forest");
    EXPECT_FALSE(sprites.IsCached("meadow"));
    EXPECT_TRUE(sprites.IsCached("forest"));

    sprites.GetTutorialOverlay("drag");
    sprites.GetTutorialOverlay("swap");
    EXPECT_FALSE(sprites.IsCached("tut_drag"));
    EXPECT_TRUE(sprites.IsCached("tut_swap"));
}

TEST_F(SpriteManagerBundles, StandardDefinitionNeverDownloads) {
    // The sharp version is on offer, so the absence of a download comes from the resolution
    // setting and not from a missing file.
    WriteHdOnBundleServer("story/chapter1", {"level01_intro1"});
    Config::Resolution = Config::ResolutionSdText;
    ASSERT_NE(sprites.LoadSprite("level01_intro1"), nullptr);
    // The condition never holds, so the frames run to the limit and a late download would have
    // time to start.
    RunFramesUntil([] { return false; }, 5);
    EXPECT_FALSE(downloader->IsBeingDownloaded("story/chapter1"));
    EXPECT_EQ(cache->ActiveCount(), 0);
    EXPECT_FALSE(sprites.IsBundleHighDefinition("story/chapter1"));
}

TEST_F(SpriteManagerBundles, UltraHdUsesTheStandardBundleUntilTheDownloadHasFinished) {
    // The test puts its own files on the bundle server, which a build with a fixed address would
    // not ask.
    if (!std::string(VEXMOOR_ASSET_BUNDLES_URL).empty()) GTEST_SKIP() << "this build downloads from a server";
    WriteHdOnBundleServer("story/chapter1", {"level01_intro1", "level01_intro2"});
    Config::Resolution = Config::ResolutionHdText;
    // This request serves the standard picture at once and also sets off the download awaited
    // below.
    engine::SpritePtr first = sprites.LoadSprite("level01_intro1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PixelsPerUnit, 50);
    EXPECT_FALSE(sprites.IsBundleHighDefinition("story/chapter1"));

    engine::LogCapture log;
    // The cache is keyed by address and version, so the test has to compose the same address as
    // the downloader.
    const std::string address =
        AssetBundleDownloader::GetBundleURL(Config::AssetBundlesURL(), "android", "story/chapter1", "hd");
    RunFramesUntil([&] {
        // Both must hold: the bundle is stored, and the downloader has finished with it.
        return cache->IsCached(address, AssetBundleDownloader::AssetBundlesVersion()) &&
               !downloader->IsBeingDownloaded("story/chapter1");
    });
    EXPECT_TRUE(log.Contains(engine::Log::Level::Info, address + " was successfully cached."));
    EXPECT_EQ(sprites.LoadSprite("level01_intro1"), first);  // the scene keeps what it opened

    ASSERT_TRUE(sprites.LoadAssetBundles());  // the next scene
    engine::SpritePtr sharp = sprites.LoadSprite("level01_intro1");
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->PixelsPerUnit, 100);
    // Twice the pixels at twice the pixels per unit cancel out, so swapping bundles moves nothing
    // on screen.
    EXPECT_EQ(sharp->NativeSize(), first->NativeSize());  // sharper, same layout
    EXPECT_TRUE(sprites.IsBundleHighDefinition("story/chapter1"));
}

}  // namespace
