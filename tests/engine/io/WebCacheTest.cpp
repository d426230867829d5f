/*
 * Runs the download cache against a local server and checks what it keeps on disk after success,
 * failure, cancellation, damage and restart. A test registers a body, calls Start with an address
 * and a version, and drives the request with Wait, Poll or the application's frames until it is
 * done. It then compares IsCached and ReadCached with the files in the cache folder, and in places
 * with the server's hit count, which tells a cached answer from a second download.
 */
#include "engine/io/WebCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "TempFolder.h"
#include "TestHttpServer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

using engine::Files;
using engine::Log;
using engine::LogCapture;
using engine::WebCache;
using State = engine::WebCache::Request::StateEnum;

namespace {

// Repeatable test data that differs by seed. The i >> 8 term shifts the pattern in each block of
// 256: with seed 7, byte 0 is 7 and byte 256 is 8, so a block stored in the wrong place does not
// compare equal to its neighbour.
std::vector<uint8_t> Bytes(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(seed + i * 31 + (i >> 8));
    return bytes;
}

}  // namespace

class WebCacheTest : public ::testing::Test {
protected:
    std::string CacheFolder() const { return data / "WebCache"; }

    // Members are destroyed in reverse order, after the test's own locals: first the caches, then
    // the server, then the folder they wrote to.
    TempFolder data;
    TestHttpServer server;
};

TEST_F(WebCacheTest, DownloadsOnceAndThenServesFromTheCache) {
    const auto body = Bytes(300 * 1024, 7);
    server.Serve("/bundles/0001/android/story/chapter1.hd", body);
    const std::string url = server.Url("/bundles/0001/android/story/chapter1.hd");
    {
        // Destroyed at the end of this block, so the second cache below can know about the entry
        // only from the disk.
        WebCache cache(CacheFolder());
        EXPECT_FALSE(cache.IsCached(url, "v1"));
        auto request = cache.Start(url, "v1");
        EXPECT_EQ(request->State(), State::Pending);
        // Start hands back the running request for the same address and version; the single hit
        // counted at the end confirms it.
        EXPECT_EQ(cache.Start(url, "v1"), request);  // the same download, not a second one
        cache.Wait(*request);
        ASSERT_EQ(request->State(), State::Done) << request->Error();
        EXPECT_EQ(request->Progress(), 1.0f);
        EXPECT_TRUE(request->Error().empty());
        EXPECT_TRUE(cache.IsCached(url, "v1"));
        EXPECT_EQ(cache.ReadCached(url, "v1"), body);
        EXPECT_EQ(cache.ActiveCount(), 0);
    }
    // A later run finds it without asking the server again.
    WebCache cache(CacheFolder());
    EXPECT_TRUE(cache.IsCached(url, "v1"));
    auto again = cache.Start(url, "v1");
    // Done straight from Start, with no Wait or Poll in between.
    EXPECT_EQ(again->State(), State::Done);
    EXPECT_EQ(cache.ReadCached(url, "v1"), body);
    EXPECT_EQ(server.Hits("/bundles/0001/android/story/chapter1.hd"), 1);

    // Entries are named by hashes, never by the address.
    const std::vector<std::string> names = TempFolder::List(CacheFolder());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex("[0-9a-f]{16}-[0-9a-f]{16}\\.entry"))) << names[0];
}

TEST_F(WebCacheTest, ANewVersionReplacesTheOldOneOnlyWhenItArrives) {
    WebCache cache(CacheFolder());
    const std::string url = server.Url("/tokens.hd");
    const auto oldBody = Bytes(1000, 1), newBody = Bytes(2000, 2);
    server.Serve("/tokens.hd", oldBody);
    auto first = cache.Start(url, "v1");
    cache.Wait(*first);
    ASSERT_EQ(first->State(), State::Done) << first->Error();

    // A failed download of the next version keeps the old one.
    server.ServeCut("/tokens.hd", Bytes(500, 3), 2000);
    auto failed = cache.Start(url, "v2");
    cache.Wait(*failed);
    EXPECT_EQ(failed->State(), State::Failed);
    EXPECT_EQ(cache.ReadCached(url, "v1"), oldBody);
    EXPECT_FALSE(cache.IsCached(url, "v2"));

    server.Serve("/tokens.hd", newBody);
    auto second = cache.Start(url, "v2");
    cache.Wait(*second);
    ASSERT_EQ(second->State(), State::Done) << second->Error();
    EXPECT_EQ(cache.ReadCached(url, "v2"), newBody);
    // There is one entry for each address, so storing v2 removes v1; the folder listing below
    // still has a single file.
    EXPECT_FALSE(cache.IsCached(url, "v1"));
    EXPECT_EQ(cache.ReadCached(url, "v1"), std::nullopt);
    EXPECT_EQ(TempFolder::List(CacheFolder()).size(), 1u);
}

TEST_F(WebCacheTest, FailedDownloadsLeaveNothingCached) {
    // Sends 4000 of 100000 bytes, which makes the download fail midway instead of at the start.
    server.ServeCut("/cut.hd", Bytes(4000, 5), 100000);
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/gui.hd";
    struct Case {
        std::string url;
        std::string error;
    };
    // The first four fail during the transfer, each in its own way: an unregistered path, a port
    // that refuses, a body cut short and a file that does not exist. The last two are turned down
    // for their scheme, and a bare path counts as having none of the accepted ones.
    const Case cases[] = {
        {server.Url("/missing.hd"), "HTTP 404"},
        {refused, "connect"},
        {server.Url("/cut.hd"), "transfer closed"},
        {"file://" + (data / "no-such-file.hd"), "Couldn't"},
        {"ftp://127.0.0.1/tokens.hd", "only http, https and file"},
        {"/etc/passwd", "only http, https and file"},
    };
    WebCache cache(CacheFolder());
    for (const auto& c : cases) {
        // One capture per case, so each failure has to log its own warning.
        LogCapture log;
        auto request = cache.Start(c.url, "v1");
        cache.Wait(*request);
        EXPECT_EQ(request->State(), State::Failed) << c.url;
        // Compared as a part of the message, so the wording around it may differ.
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << c.url << ": " << request->Error();
        EXPECT_TRUE(log.Contains(Log::Level::Warning, "Download of " + c.url + " failed")) << c.url;
        EXPECT_FALSE(cache.IsCached(c.url, "v1")) << c.url;
        EXPECT_EQ(cache.ReadCached(c.url, "v1"), std::nullopt) << c.url;
    }
    // Neither entries nor partly written files may remain after all six failures.
    EXPECT_TRUE(TempFolder::List(CacheFolder()).empty());
}

TEST_F(WebCacheTest, CancelStopsTheDownloadAndDiscardsIt) {
    // The server sends a sixteenth of what it promises and then waits, so the request stays
    // unfinished for as long as the test needs. The frame limit below keeps a broken download from
    // looping forever.
    server.ServeStalled("/splash.hd", Bytes(64 * 1024, 9), 1024 * 1024);
    const std::string url = server.Url("/splash.hd");
    WebCache cache(CacheFolder());
    auto request = cache.Start(url, "v1");
    // Run frames until part of it has arrived.
    for (int frame = 0; frame < 100000 && request->Progress() == 0 && !request->IsDone(); ++frame)
        cache.Poll();
    ASSERT_EQ(request->State(), State::Pending) << request->Error();
    EXPECT_GT(request->Progress(), 0.0f);
    EXPECT_LT(request->Progress(), 1.0f);

    request->Cancel();
    // Cancel takes effect at once: the state, the active count and the folder are checked without
    // another Poll.
    EXPECT_EQ(request->State(), State::Cancelled);
    EXPECT_EQ(cache.ActiveCount(), 0);
    EXPECT_FALSE(cache.IsCached(url, "v1"));
    EXPECT_TRUE(TempFolder::List(CacheFolder()).empty());
    request->Cancel();  // a second cancel changes nothing
    EXPECT_EQ(request->State(), State::Cancelled);

    // A fresh start of the same address downloads again.
    server.Serve("/splash.hd", Bytes(100, 4));
    // The cancelled request must not be handed back for the same address and version, or this one
    // could never reach Done.
    auto retry = cache.Start(url, "v1");
    cache.Wait(*retry);
    EXPECT_EQ(retry->State(), State::Done) << retry->Error();
}

TEST_F(WebCacheTest, FileAddressesAreDownloadedToo) {
    const auto body = Bytes(5000, 11);
    ASSERT_TRUE(Files::CreateFolders(data / "bundle-server/00000000000000000000000000000001/android"));
    const std::string file = data / "bundle-server/00000000000000000000000000000001/android/pwyw.hd";
    ASSERT_TRUE(Files::WriteFileAtomic(file, body));
    const std::string url = "file://" + file;
    WebCache cache(CacheFolder());
    // The version here is the same string as the folder in the address, but the cache is given it
    // separately.
    auto request = cache.Start(url, "00000000000000000000000000000001");
    cache.Wait(*request);
    ASSERT_EQ(request->State(), State::Done) << request->Error();
    EXPECT_EQ(cache.ReadCached(url, "00000000000000000000000000000001"), body);
}

TEST_F(WebCacheTest, ADamagedEntryIsAMissAndIsFetchedAgain) {
    const auto body = Bytes(3000, 13);
    server.Serve("/menu.hd", body);
    const std::string url = server.Url("/menu.hd");
    WebCache cache(CacheFolder());
    auto request = cache.Start(url, "v1");
    cache.Wait(*request);
    ASSERT_EQ(request->State(), State::Done);

    // The folder holds exactly the one entry just downloaded; at() would throw if it were empty.
    const std::string entry = CacheFolder() + "/" + TempFolder::List(CacheFolder()).at(0);
    auto bytes = *Files::ReadFile(entry);
    // Cuts off the last 10 bytes, as if the entry had been stored incompletely.
    bytes.resize(bytes.size() - 10);
    ASSERT_TRUE(Files::WriteFileAtomic(entry, bytes));

    LogCapture log;
    // The damage is already noticed here, not only when the body is read.
    EXPECT_FALSE(cache.IsCached(url, "v1"));
    EXPECT_EQ(cache.ReadCached(url, "v1"), std::nullopt);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Damaged download cache entry"));
    auto again = cache.Start(url, "v1");
    cache.Wait(*again);
    EXPECT_EQ(cache.ReadCached(url, "v1"), body);
    // One hit for the first download and one for the repair, so Start did not accept the damaged
    // entry.
    EXPECT_EQ(server.Hits("/menu.hd"), 2);
}

TEST_F(WebCacheTest, TheEnginesCacheIsPolledByTheFrameLoop) {
    server.Serve("/backgrounds.hd", Bytes(2000, 17));
    const std::string url = server.Url("/backgrounds.hd");
    for (int run = 0; run < 2; ++run) {
        engine::ApplicationOptions options;
        options.Headless = true;
        // Each run has its own data folder and therefore an empty cache, which is why the server
        // counts two hits at the end.
        options.DataDir = data / ("run" + std::to_string(run));
        options.ShippedDir = data.Path();
        engine::Application app(options);
        ASSERT_TRUE(app.Init());
        // Belongs to this run's Application and must be fetched again for each one; after the
        // loop, Shared() is null.
        WebCache* cache = WebCache::Shared();
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->Folder(), options.DataDir + "/WebCache");
        auto request = cache->Start(url, "v1");
        // Nothing calls Wait or Poll here, so only RunFrame can move the download on. With at
        // least 1 ms per frame, the loop gives up after 20 seconds or more.
        for (int frame = 0; frame < 20000 && !request->IsDone(); ++frame) {
            app.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(request->State(), State::Done) << request->Error();
        EXPECT_TRUE(cache->IsCached(url, "v1"));
    }
    EXPECT_EQ(WebCache::Shared(), nullptr);
    EXPECT_EQ(server.Hits("/backgrounds.hd"), 2);
}

TEST_F(WebCacheTest, PartsLeftByAnInterruptedRunAreRemoved) {
    // Created by hand because the leftover has to be there before the cache is first opened.
    ASSERT_TRUE(Files::CreateFolders(CacheFolder()));
    const std::string leftover = CacheFolder() + "/0123456789abcdef-0123456789abcdef.part999999999-0";
    ASSERT_TRUE(Files::WriteFileAtomic(leftover, std::string_view("half a bundle")));
    // Constructing the cache is what clears the leftover; no download is started.
    WebCache cache(CacheFolder());
    EXPECT_FALSE(Files::Exists(leftover));
}
