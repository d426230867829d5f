/*
 * Downloads picture bundles into the web cache and opens them from there. A bundle's address is
 * built from the base URL, version, platform, name and resolution, and a new download needs the
 * size and sum listed for it. DownloadBundlesInList and FetchAssetBundleFromURL download in the
 * background through DownloadAndCache, while FetchAssetBundleCached waits for its request. They
 * share the list of names in progress and the set of failed names, which keep a bundle from being
 * requested again needlessly.
 */
#include "services/AssetBundleDownloader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Resources.h"
#include "engine/io/WebCache.h"
#include "services/SpriteManager.h"

// Shared by the routine that downloads and the list walk that waits for it. The request stays null
// when no size and sum are known, so finished is the only sign that the work is over.
struct AssetBundleDownloader::Download {
    std::shared_ptr<engine::WebCache::Request> request;
    bool finished = false;
};

std::string AssetBundleDownloader::AssetBundlesVersion() {
    std::string text;
    for (uint32_t word : AssetBundlesVersionWords) {
        char buffer[9];
        // Eight digits with leading zeros keep the text's length fixed, so 0x1a becomes
        // "0000001a". The ninth byte of the buffer holds the terminator.
        std::snprintf(buffer, sizeof buffer, "%08x", word);
        text += buffer;
    }
    return text;
}

// Reads lines of file name, size in bytes and 64 lowercase hex digits, separated by tabs. A
// malformed line is skipped without affecting the others, and a repeated file name keeps the later
// line.
std::map<std::string, engine::WebCache::Expected> AssetBundleDownloader::ParseSums(std::string_view text) {
    std::map<std::string, engine::WebCache::Expected> sums;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const size_t tab1 = line.find('\t');
        // A missing first tab is passed on as npos, so the test below catches either missing tab.
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos || tab1 == 0) continue;
        const std::string_view size = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string_view sum = line.substr(tab2 + 1);
        uint64_t bytes = 0;
        const auto [end2, ec] = std::from_chars(size.data(), size.data() + size.size(), bytes);
        // Comparing end2 with the end of the field rejects a size such as "12x", and ec catches
        // one too large for 64 bits. A carriage return at the line end makes the sum 65 characters
        // long, so that line is dropped too.
        if (ec != std::errc() || end2 != size.data() + size.size() || size.empty() || sum.size() != 64 ||
            sum.find_first_not_of("0123456789abcdef") != std::string_view::npos)
            continue;
        sums[std::string(line.substr(0, tab1))] = {bytes, std::string(sum)};
    }
    return sums;
}

std::optional<engine::WebCache::Expected> AssetBundleDownloader::ExpectedFor(const std::string& name,
                                                                             const std::string& resolution) {
    const std::string file = name + "." + resolution;
    // Values set for tests win over the sums file, which is otherwise loaded and parsed again at
    // each call.
    if (auto it = _expectedForTests.find(file); it != _expectedForTests.end()) return it->second;
    auto text = engine::Resources::LoadText(SumsFile);
    if (!text) return std::nullopt;
    auto sums = ParseSums(*text);
    auto it = sums.find(file);
    if (it == sums.end()) return std::nullopt;
    return it->second;
}

// A value sets the entry for file. Without one, a file name removes just that entry and an empty
// name removes them all.
void AssetBundleDownloader::SetExpectedForTests(const std::string& file,
                                                std::optional<engine::WebCache::Expected> sum) {
    if (sum)
        _expectedForTests[file] = *sum;
    else if (file.empty())
        _expectedForTests.clear();
    else
        _expectedForTests.erase(file);
}

void AssetBundleDownloader::ReportFailure(const std::string& address, const std::string& name,
                                          const std::string& error) {
    // Besides marking this bundle, a name in _failed makes a running list walk stop starting
    // downloads.
    _failed.insert(name);
    // Once per bundle and run, with the reason; the standard pictures stay in use meanwhile.
    engine::Log::Error("WWW download had an error:" + error + " (" + address + ")");
}

engine::WebCache* AssetBundleDownloader::Cache() {
    return _cacheOverride ? _cacheOverride : engine::WebCache::Shared();
}

std::string AssetBundleDownloader::GetBundleURL(const std::string& URL, const std::string& platform,
                                                const std::string& name, const std::string& resolution) {
    // Nothing is put between URL and the version, so URL has to bring its own closing slash. The
    // rest reads like "/android/name.resolution".
    return URL + AssetBundlesVersion() + "/" + platform + "/" + name + "." + resolution;
}

std::string AssetBundleDownloader::GetPlatformFolder() {
#ifdef _WIN32
    return "windows";
#else
    const engine::Application* app = engine::Application::Get();
    if (app && app->Platform() == engine::Application::PlatformEnum::IPhone) return "ios";
    return "android";
#endif
}

bool AssetBundleDownloader::IsCached(const std::string& URL, const std::string& name,
                                     const std::string& resolution) const {
    engine::WebCache* cache = Cache();
    return cache &&
           cache->IsCached(GetBundleURL(URL, GetPlatformFolder(), name, resolution), AssetBundlesVersion());
}

bool AssetBundleDownloader::IsBeingDownloaded(const std::string& name) const {
    return std::find(_assetsBeingDownloaded.begin(), _assetsBeingDownloaded.end(), name) !=
           _assetsBeingDownloaded.end();
}

// Removes a single occurrence. Names are added without a check for duplicates, so each addition
// needs its own Forget.
void AssetBundleDownloader::Forget(const std::string& name) {
    auto found = std::find(_assetsBeingDownloaded.begin(), _assetsBeingDownloaded.end(), name);
    if (found != _assetsBeingDownloaded.end()) _assetsBeingDownloaded.erase(found);
}

void AssetBundleDownloader::DownloadBundlesInList(const std::string& URL,
                                                  const std::vector<std::string>& names,
                                                  const std::string& resolution) {
    // One missing bundle is enough to set the flag. If everything is cached it is not set here,
    // and the walk below merely forgets the names.
    for (const std::string& name : names)
        if (!IsCached(URL, name, resolution)) _downloadingAssets = true;

    // One bundle after the other, each started only when the previous one has finished.
    struct Walk {
        // next is the index of the name to look at next. The walk is held by a shared pointer
        // because the condition below runs many times and must keep its place.
        size_t next = 0;
        std::shared_ptr<Download> current;
    };
    auto walk = std::make_shared<Walk>();
    engine::SceneManager::StartRoutine(&SceneObject())
        .WaitSeconds(10)
        .WaitUntil([this, walk, URL, names, resolution] {
            // The loop passes over names that need no download in one go and returns false only
            // while a download is running. With A cached and B missing, it skips A, starts B and
            // waits; once B is finished it runs out of names, clears the flag and returns true.
            while (true) {
                if (walk->current && !walk->current->finished) return false;
                walk->current.reset();
                if (walk->next >= names.size()) break;
                const std::string& name = names[walk->next++];
                // A failed download ends the list: the rest waits for the next start.
                if (_downloadingAssets && !_failed.empty()) _downloadingAssets = false;
                if (_downloadingAssets) {
                    if (!IsCached(URL, name, resolution) && !IsBeingDownloaded(name) && !DownloadFailed(name))
                        walk->current = DownloadAndCache(URL, name, resolution);
                } else {
                    Forget(name);
                }
            }
            _downloadingAssets = false;
            return true;
        });
}

std::shared_ptr<AssetBundleDownloader::Download> AssetBundleDownloader::DownloadAndCache(
    const std::string& URL, const std::string& name, const std::string& resolution) {
    auto download = std::make_shared<Download>();
    std::string address = GetBundleURL(URL, GetPlatformFolder(), name, resolution);
    engine::SceneManager::StartRoutine(&SceneObject())
        .WaitUntil([] { return Cache() && Cache()->Ready(); })
        .Do([this, download, address, name, resolution] {
            _assetsBeingDownloaded.push_back(name);
            // With no expected size and sum nothing is requested. The next wait then passes at
            // once and the step after it reports the failure.
            if (auto expected = ExpectedFor(name, resolution))
                download->request = Cache()->Start(address, AssetBundlesVersion(), expected);
        })
        .WaitUntil([download] { return !download->request || download->request->IsDone(); })
        .Do([this, download, address, name] {
            if (!download->request)
                ReportFailure(address, name, "the game knows no size and sum for this bundle");
            else if (!download->request->Succeeded())
                ReportFailure(address, name, download->request->Error());
        })
        .WaitFrame()
        .Do([this, download, address, name] {
            download->request.reset();
            Forget(name);
            // The log goes by what the cache now holds, not by the request, which has been
            // released.
            if (Cache()->IsCached(address, AssetBundlesVersion()))
                engine::Log::Info(address + " was successfully cached.");
            else
                engine::Log::Error(address + " was not successfully cached.");
            // Set last and after failures as well: the list walk starts its next bundle on this
            // flag and would wait forever without it.
            download->finished = true;
        });
    return download;
}

// Gives a bundle only when it is already cached. Otherwise it starts a download, unless one is
// running or has failed, and returns null at once, so the caller has to ask again later.
std::unique_ptr<engine::AssetBundle> AssetBundleDownloader::FetchAssetBundleFromURL(
    const std::string& URL, const std::string& name, const std::string& resolution) {
    if (IsCached(URL, name, resolution)) return FetchAssetBundleCached(URL, name, resolution, true);
    if (!IsBeingDownloaded(name) && !DownloadFailed(name)) DownloadAndCache(URL, name, resolution);
    return nullptr;
}

// Blocks until the request is done. With load false it only makes sure of the cache entry and
// returns null even on success, so null alone does not mean failure.
std::unique_ptr<engine::AssetBundle> AssetBundleDownloader::FetchAssetBundleCached(
    const std::string& URL, const std::string& name, const std::string& resolution, bool load) {
    engine::WebCache* cache = Cache();
    if (!cache) return nullptr;
    std::string address = GetBundleURL(URL, GetPlatformFolder(), name, resolution);
    std::unique_ptr<engine::AssetBundle> bundle;
    auto expected = ExpectedFor(name, resolution);
    // An entry already in the cache can be used without a listed size and sum; only a bundle that
    // would have to be downloaded is refused here.
    if (!cache->IsCached(address, AssetBundlesVersion()) && !expected) {
        if (!DownloadFailed(name))
            ReportFailure(address, name, "the game knows no size and sum for this bundle");
        return nullptr;
    }
    _assetsBeingDownloaded.push_back(name);
    auto request = cache->Start(address, AssetBundlesVersion(), expected);
    cache->Wait(*request);
    if (!request->Succeeded()) {
        ReportFailure(address, name, request->Error());
    } else if (load) {
        // Opened in place: the bundle reads its pictures from the cache entry when it needs them.
        if (auto offset = cache->CachedBodyOffset(address, AssetBundlesVersion()))
            bundle =
                engine::AssetBundle::LoadFromFile(cache->EntryPath(address, AssetBundlesVersion()), *offset);
        if (!bundle) {
            engine::Log::Error("Remote bundle with name:" + address + " does not exist.");
            // A cached file that is no bundle would be served again at every scene start; drop it so
            // the next download can replace it.
            cache->Remove(address);
        }
    }
    request.reset();
    // Reached after success and failure alike, so the name added before the request does not stay
    // behind and block later downloads.
    Forget(name);
    return bundle;
}

void AssetBundleDownloader::OnDestroy() {
    SpriteManager::ForgetRemoteAssetBundlesDownloader(this);
}
