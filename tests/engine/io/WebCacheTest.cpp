#include "engine/io/WebCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

#include "TempFolder.h"
#include "TestHttpServer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Hash.h"

using engine::Files;
using engine::Log;
using engine::LogCapture;
using engine::WebCache;
using State = engine::WebCache::Request::StateEnum;

namespace {

std::vector<uint8_t> Bytes(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(seed + i * 31 + (i >> 8));
    return bytes;
}

}  // namespace

class WebCacheTest : public ::testing::Test {
protected:
    std::string CacheFolder() const { return data / "WebCache"; }

    TempFolder data;
    TestHttpServer server;
};

TEST_F(WebCacheTest, DownloadsOnceAndThenServesFromTheCache) {
    const auto body = Bytes(300 * 1024, 7);
    server.Serve("/bundles/0001/android/story/chapter1.hd", body);
    const std::string url = server.Url("/bundles/0001/android/story/chapter1.hd");
    {
        WebCache cache(CacheFolder());
        EXPECT_FALSE(cache.IsCached(url, "v1"));
        auto request = cache.Start(url, "v1");
        EXPECT_EQ(request->State(), State::Pending);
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
    EXPECT_FALSE(cache.IsCached(url, "v1"));
    EXPECT_EQ(cache.ReadCached(url, "v1"), std::nullopt);
    EXPECT_EQ(TempFolder::List(CacheFolder()).size(), 1u);
}

TEST_F(WebCacheTest, FailedDownloadsLeaveNothingCached) {
    server.ServeCut("/cut.hd", Bytes(4000, 5), 100000);
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/gui.hd";
    struct Case {
        std::string url;
        std::string error;
    };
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
        LogCapture log;
        auto request = cache.Start(c.url, "v1");
        cache.Wait(*request);
        EXPECT_EQ(request->State(), State::Failed) << c.url;
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << c.url << ": " << request->Error();
        // The request's owner reports the failure, once: the cache itself says nothing.
        EXPECT_FALSE(log.Contains(c.url)) << c.url;
        EXPECT_FALSE(cache.IsCached(c.url, "v1")) << c.url;
        EXPECT_EQ(cache.ReadCached(c.url, "v1"), std::nullopt) << c.url;
    }
    EXPECT_TRUE(TempFolder::List(CacheFolder()).empty());
}

TEST_F(WebCacheTest, CancelStopsTheDownloadAndDiscardsIt) {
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
    EXPECT_EQ(request->State(), State::Cancelled);
    EXPECT_EQ(cache.ActiveCount(), 0);
    EXPECT_FALSE(cache.IsCached(url, "v1"));
    EXPECT_TRUE(TempFolder::List(CacheFolder()).empty());
    request->Cancel();  // a second cancel changes nothing
    EXPECT_EQ(request->State(), State::Cancelled);

    // A fresh start of the same address downloads again.
    server.Serve("/splash.hd", Bytes(100, 4));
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

    const std::string entry = CacheFolder() + "/" + TempFolder::List(CacheFolder()).at(0);
    auto bytes = *Files::ReadFile(entry);
    bytes.resize(bytes.size() - 10);
    ASSERT_TRUE(Files::WriteFileAtomic(entry, bytes));

    LogCapture log;
    EXPECT_FALSE(cache.IsCached(url, "v1"));
    EXPECT_EQ(cache.ReadCached(url, "v1"), std::nullopt);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Damaged download cache entry"));
    auto again = cache.Start(url, "v1");
    cache.Wait(*again);
    EXPECT_EQ(cache.ReadCached(url, "v1"), body);
    EXPECT_EQ(server.Hits("/menu.hd"), 2);
}

TEST_F(WebCacheTest, TheEnginesCacheIsPolledByTheFrameLoop) {
    server.Serve("/backgrounds.hd", Bytes(2000, 17));
    const std::string url = server.Url("/backgrounds.hd");
    for (int run = 0; run < 2; ++run) {
        engine::ApplicationOptions options;
        options.Headless = true;
        options.DataDir = data / ("run" + std::to_string(run));
        options.ShippedDir = data.Path();
        engine::Application app(options);
        ASSERT_TRUE(app.Init());
        WebCache* cache = WebCache::Shared();
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->Folder(), options.DataDir + "/WebCache");
        auto request = cache->Start(url, "v1");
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
    ASSERT_TRUE(Files::CreateFolders(CacheFolder()));
    const std::string leftover = CacheFolder() + "/0123456789abcdef-0123456789abcdef.part999999999-0";
    ASSERT_TRUE(Files::WriteFileAtomic(leftover, std::string_view("half a bundle")));
    WebCache cache(CacheFolder());
    EXPECT_FALSE(Files::Exists(leftover));
}

namespace {

WebCache::Expected SumsOf(const std::vector<uint8_t>& body) {
    return {body.size(), engine::Sha256::Hex(engine::Sha256::Of(body))};
}

}  // namespace

// Every way a server can fail a download whose size and sum are known: nothing wrong is ever cached, an
// endless body stops at the expected size, and a later good download (resuming what came) works.
TEST_F(WebCacheTest, DownloadFaultsNeverCacheAnythingWrongAndALaterGoodDownloadWorks) {
    const auto body = Bytes(200 * 1024, 3);
    auto wrong = body;
    wrong[1000] ^= 0x10;
    const std::vector<uint8_t> half(body.begin(), body.begin() + 100 * 1024);
    struct Case {
        const char* what;
        std::function<std::string()> serve;  // the address
        std::string error;
    };
    const Case cases[] = {
        {"refused",
         [&] { return "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/a.hd"; },
         "connect"},
        {"stalled", [&] { return server.ServeStalled("/b.hd", half, body.size()), server.Url("/b.hd"); },
         "Operation too slow"},
        {"truncated with a length",
         [&] { return server.ServeCut("/c.hd", half, body.size()), server.Url("/c.hd"); }, "transfer closed"},
        {"truncated without a length",
         [&] { return server.ServeWithoutLength("/d.hd", half), server.Url("/d.hd"); },
         "ended after 102400 of"},
        {"wrong bytes", [&] { return server.Serve("/e.hd", wrong), server.Url("/e.hd"); }, "SHA-256"},
        {"a length beyond the expected",
         [&] { return server.Serve("/f.hd", Bytes(300 * 1024, 3)), server.Url("/f.hd"); },
         "more than the expected"},
        {"endless", [&] { return server.ServeEndless("/g.hd"), server.Url("/g.hd"); },
         "more than the expected"},
        {"not found", [&] { return server.Url("/h.hd"); }, "HTTP 404"},
        {"server error", [&] { return server.ServeStatus("/i.hd", 500), server.Url("/i.hd"); }, "HTTP 500"},
    };
    WebCache cache(CacheFolder());
    cache.StallSeconds = 1;
    for (const Case& c : cases) {
        const std::string url = c.serve();
        auto request = cache.Start(url, "v1", SumsOf(body));
        cache.Wait(*request);
        EXPECT_EQ(request->State(), State::Failed) << c.what;
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << c.what << ": " << request->Error();
        EXPECT_FALSE(cache.IsCached(url, "v1")) << c.what;
        EXPECT_EQ(cache.ReadCached(url, "v1"), std::nullopt) << c.what;
        for (const auto& name : TempFolder::List(CacheFolder())) {
            EXPECT_LE(std::filesystem::file_size(CacheFolder() + "/" + name), body.size() + 1024) << c.what;
        }
        const std::string path = url.substr(url.rfind('/'));
        if (std::string(c.what) == "endless") {
            EXPECT_LT(server.BytesSent(path), body.size() + 8 * 1024 * 1024);
        }

        if (std::string(c.what) == "refused") continue;
        server.Serve(path, body);
        auto again = cache.Start(url, "v1", SumsOf(body));
        cache.Wait(*again);
        EXPECT_EQ(again->State(), State::Done) << c.what << ": " << again->Error();
        EXPECT_EQ(cache.ReadCached(url, "v1"), body) << c.what;
        // What a cut left is asked for no more: the good download goes on from there.
        if (std::string(c.what).starts_with("truncated") || std::string(c.what) == "stalled") {
            EXPECT_EQ(server.LastRangeStart(path), half.size()) << c.what;
        }
    }
    EXPECT_EQ(TempFolder::List(CacheFolder()).size(), 8u);  // the eight good entries, no parts
}

TEST_F(WebCacheTest, ASlowDownloadResumesAtTheNextStartAlsoFromAServerThatIgnoresRanges) {
    const auto body = Bytes(64 * 1024, 11);
    for (bool ignoreRanges : {false, true}) {
        TempFolder folder;
        const std::string url = server.Url(ignoreRanges ? "/slow-ignoring.hd" : "/slow.hd");
        server.ServeCut(url.substr(url.rfind('/')), std::vector<uint8_t>(body.begin(), body.begin() + 20000),
                        body.size());
        {
            WebCache firstRun(folder.Path());
            auto request = firstRun.Start(url, "v1", SumsOf(body));
            firstRun.Wait(*request);
            ASSERT_EQ(request->State(), State::Failed);
        }
        server.IgnoreRanges(ignoreRanges);
        server.Serve(url.substr(url.rfind('/')), body);
        WebCache nextRun(folder.Path());
        auto request = nextRun.Start(url, "v1", SumsOf(body));
        nextRun.Wait(*request);
        ASSERT_EQ(request->State(), State::Done) << request->Error();
        EXPECT_EQ(nextRun.ReadCached(url, "v1"), body);
        // Asked for the rest; a server that cannot send it alone is asked once more for all of it.
        EXPECT_EQ(server.LastRangeStart(url.substr(url.rfind('/'))), ignoreRanges ? 0u : 20000u);
        EXPECT_EQ(server.Hits(url.substr(url.rfind('/'))), ignoreRanges ? 3 : 2);
        EXPECT_EQ(TempFolder::List(folder.Path()).size(), 1u);
        server.IgnoreRanges(false);
    }
}
