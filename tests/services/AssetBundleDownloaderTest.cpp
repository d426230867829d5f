/*
 * Checks how bundles get from a server into the download cache and from there into use, for
 * downloads that succeed, fail, are already cached or hold no bundle. The first two tests need no
 * scene: one spells out the address scheme, the other drives a cache directly. The rest share a
 * fixture that adds a local HTTP server over a temporary folder. They queue a list or fetch one
 * bundle, step frames by hand until the work ends, then compare the cache, its files and the log.
 * Cache entries are looked up by address and version together.
 */
#include <filesystem>

#include "BundleScene.h"
#include "HttpFolderServer.h"
#include "engine/core/Log.h"
#include "engine/io/AssetBundle.h"

namespace {

TEST(AssetBundleDownloader, BundleAddressesCarryTheVersionAndThePlatform) {
    EXPECT_EQ(AssetBundleDownloader::AssetBundlesVersion(), "00000000000000000000000000000001");
    EXPECT_EQ(AssetBundleDownloader::GetPlatformFolder(), "android");
    // The base brings its own closing slash, while the slash inside the bundle name stays and
    // becomes a folder on the server.
    EXPECT_EQ(AssetBundleDownloader::GetBundleURL("https://cdn.example/b/", "ios", "story/chapter3", "hd"),
              "https://cdn.example/b/00000000000000000000000000000001/ios/story/chapter3.hd");
}

// The default bundle server is a folder of the shipped data, which may have any name.
TEST(AssetBundleDownloader, TheShippedBundleServerDownloadsFromAFolderWithSpacesInItsName) {
    TempFolder root, persistent;
    // In a URL a bare # starts the fragment, so an address carrying this name unescaped would end
    // at "my games ". The name therefore tests the conversion between path and address.
    const std::string data = root / "my games #1/data";
    fixture::WriteFile(
        data + "/bundle-server/" + AssetBundleDownloader::AssetBundlesVersion() + "/android/splash.hd",
        fixture::Bundle({"splash_01"}, 100, fixture::BluePng, 16));
    engine::ApplicationOptions options;
    options.DataDir = persistent.Path();
    options.ShippedDir = data;
    engine::Application app(options);
    if (!std::string(VEXMOOR_ASSET_BUNDLES_URL).empty()) GTEST_SKIP() << "this build downloads from a server";
    engine::WebCache cache(persistent / "WebCache");
    const std::string address =
        AssetBundleDownloader::GetBundleURL(Config::AssetBundlesURL(), "android", "splash", "hd");
    auto request = cache.Start(address, AssetBundleDownloader::AssetBundlesVersion());
    // No frames run in this test, so Wait brings the request to its end where the scene tests rely
    // on Poll.
    cache.Wait(*request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_TRUE(cache.IsCached(address, AssetBundleDownloader::AssetBundlesVersion()));
}

struct AssetBundleDownloads : BundleScene {
    void SetUp() override {
        BundleScene::SetUp();
        served = std::make_unique<TempFolder>();
        // Served at 100 pixels per unit, while the shipped standard bundle of the same name has
        // 50, so a loaded sprite shows which of the two it came from.
        Serve("story/chapter1", fixture::Bundle({"level01_intro1"}, 100, fixture::BluePng, 16));
        server = std::make_unique<HttpFolderServer>(served->Path());
        if (!server->Ready()) GTEST_SKIP() << "python3 -m http.server could not be started";
    }
    void Serve(const std::string& bundle, const std::vector<uint8_t>& bytes) {
        fixture::WriteFile(
            *served / (AssetBundleDownloader::AssetBundlesVersion() + "/android/" + bundle + ".hd"), bytes);
    }
    std::string Address(const std::string& base, const std::string& bundle) const {
        return AssetBundleDownloader::GetBundleURL(base, "android", bundle, "hd");
    }
    bool Cached(const std::string& address) const {
        return cache->IsCached(address, AssetBundleDownloader::AssetBundlesVersion());
    }
    // Nothing but finished entries in the cache folder: no temporary file of a failed download.
    size_t CacheFileCount() const {
        size_t count = 0;
        // The iterator throws when the folder is missing, so even a cache without entries needs
        // its folder on disk.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(cache->Folder()))
            if (entry.is_regular_file()) ++count;
        return count;
    }

    // Members are destroyed in reverse order, so the server goes before the folder it serves.
    std::unique_ptr<TempFolder> served;
    std::unique_ptr<HttpFolderServer> server;
};

TEST_F(AssetBundleDownloads, TheListDownloadsAfterItsWaitAndAFailureLeavesNothingCached) {
    const std::string url = server->Url();
    engine::LogCapture log;
    // Only the first bundle is on the server, so one list covers a success and a failure, and the
    // failure must not undo the success.
    downloader->DownloadBundlesInList(url, {"story/chapter1", "backgrounds"});
    EXPECT_TRUE(downloader->DownloadingAssets());
    RunFramesUntil([] { return false; }, 99);  // 9.9 s: still waiting
    EXPECT_EQ(cache->ActiveCount(), 0);
    // RunFramesUntil also returns, without failing, when its frame limit runs out, so the end
    // state is checked again afterwards.
    RunFramesUntil([&] { return !downloader->DownloadingAssets(); });
    EXPECT_FALSE(downloader->DownloadingAssets());

    EXPECT_TRUE(Cached(Address(url, "story/chapter1")));
    EXPECT_TRUE(
        log.Contains(engine::Log::Level::Info, Address(url, "story/chapter1") + " was successfully cached."));
    EXPECT_FALSE(Cached(Address(url, "backgrounds")));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "WWW download had an error:"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             Address(url, "backgrounds") + " was not successfully cached."));
    EXPECT_EQ(CacheFileCount(), 1u);

    auto bundle = downloader->FetchAssetBundleFromURL(url, "story/chapter1");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->LoadSprite("level01_intro1")->PixelsPerUnit, 100);
}

TEST_F(AssetBundleDownloads, AListThatIsAllCachedDownloadsNothing) {
    const std::string url = server->Url();
    downloader->DownloadBundlesInList(url, {"story/chapter1"});
    RunFramesUntil([&] { return !downloader->DownloadingAssets(); });
    ASSERT_TRUE(Cached(Address(url, "story/chapter1")));

    // Capturing starts after the first download, whose own success message would otherwise match.
    // The text "cached." ends both the success and the failure message, so its absence rules out
    // either.
    engine::LogCapture log;
    downloader->DownloadBundlesInList(url, {"story/chapter1"});
    // False without a single frame in between: cached bundles are sorted out during the call,
    // before any wait begins.
    EXPECT_FALSE(downloader->DownloadingAssets());
    // 120 frames of 0.1 s make 12 s, longer than the wait before a list starts downloading, so a
    // late start would show.
    RunFramesUntil([] { return false; }, 120);
    EXPECT_FALSE(log.Contains("cached."));
    EXPECT_EQ(cache->ActiveCount(), 0);
}

TEST_F(AssetBundleDownloads, AnUnreachableServerLeavesTheStandardBundleInUse) {
    const std::string url = "http://127.0.0.1:" + std::to_string(HttpFolderServer::FreePort()) + "/";
    engine::LogCapture log;
    // The null comes back at once, and the download behind it reports its failure in a later
    // frame. That is why the next step waits for the log message.
    EXPECT_EQ(downloader->FetchAssetBundleFromURL(url, "story/chapter1"), nullptr);
    RunFramesUntil([&] { return log.Contains("was not successfully cached."); });
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "WWW download had an error:"));
    EXPECT_FALSE(Cached(Address(url, "story/chapter1")));
    EXPECT_EQ(CacheFileCount(), 0u);
}

TEST_F(AssetBundleDownloads, ADownloadThatIsNoBundleIsDroppedFromTheCache) {
    const std::string url = server->Url();
    // The server delivers these 64 bytes without an error and the download stores them unexamined.
    // Only opening them as a bundle fails, and that removes the entry.
    Serve("backgrounds", std::vector<uint8_t>(64, 'x'));
    downloader->DownloadBundlesInList(url, {"backgrounds"});
    RunFramesUntil([&] { return !downloader->DownloadingAssets(); });
    ASSERT_TRUE(Cached(Address(url, "backgrounds")));
    engine::LogCapture log;
    EXPECT_EQ(downloader->FetchAssetBundleFromURL(url, "backgrounds"), nullptr);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             "Remote bundle with name:" + Address(url, "backgrounds") + " does not exist."));
    EXPECT_FALSE(Cached(Address(url, "backgrounds")));
}

TEST_F(AssetBundleDownloads, TheSceneEndingStopsTheWaitingDownloads) {
    const std::string url = server->Url();
    downloader->DownloadBundlesInList(url, {"story/chapter1"});
    // From here the fixture's downloader pointer is dangling, so the rest of the test goes through
    // the sprite manager and the cache alone.
    engine::SceneManager::CreateEmptyScene("Next");  // the downloader goes with its scene
    EXPECT_EQ(sprites.RemoteAssetBundlesDownloader(), nullptr);
    RunFramesUntil([] { return false; }, 150);
    EXPECT_FALSE(Cached(Address(url, "story/chapter1")));
    EXPECT_EQ(CacheFileCount(), 0u);
}

}  // namespace
