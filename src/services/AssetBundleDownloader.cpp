#include "services/AssetBundleDownloader.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/WebCache.h"
#include "services/SpriteManager.h"

struct AssetBundleDownloader::Download {
    std::shared_ptr<engine::WebCache::Request> request;
    bool finished = false;
};

std::string AssetBundleDownloader::AssetBundlesVersion() {
    std::string text;
    for (uint32_t word : AssetBundlesVersionWords) {
        char buffer[9];
        std::snprintf(buffer, sizeof buffer, "%08x", word);
        text += buffer;
    }
    return text;
}

engine::WebCache* AssetBundleDownloader::Cache() {
    return _cacheOverride ? _cacheOverride : engine::WebCache::Shared();
}

std::string AssetBundleDownloader::GetBundleURL(const std::string& URL, const std::string& platform,
                                                const std::string& name, const std::string& resolution) {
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

void AssetBundleDownloader::Forget(const std::string& name) {
    auto found = std::find(_assetsBeingDownloaded.begin(), _assetsBeingDownloaded.end(), name);
    if (found != _assetsBeingDownloaded.end()) _assetsBeingDownloaded.erase(found);
}

void AssetBundleDownloader::DownloadBundlesInList(const std::string& URL,
                                                  const std::vector<std::string>& names,
                                                  const std::string& resolution) {
    for (const std::string& name : names)
        if (!IsCached(URL, name, resolution)) _downloadingAssets = true;

    // One bundle after the other, each started only when the previous one has finished.
    struct Walk {
        size_t next = 0;
        std::shared_ptr<Download> current;
    };
    auto walk = std::make_shared<Walk>();
    engine::SceneManager::StartRoutine(&SceneObject())
        .WaitSeconds(10)
        .WaitUntil([this, walk, URL, names, resolution] {
            while (true) {
                if (walk->current && !walk->current->finished) return false;
                walk->current.reset();
                if (walk->next >= names.size()) break;
                const std::string& name = names[walk->next++];
                if (_downloadingAssets) {
                    if (!IsCached(URL, name, resolution) && !IsBeingDownloaded(name))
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
        .Do([this, download, address, name] {
            _assetsBeingDownloaded.push_back(name);
            download->request = Cache()->Start(address, AssetBundlesVersion());
        })
        .WaitUntil([download] { return download->request->IsDone(); })
        .Do([download] {
            if (!download->request->Succeeded())
                engine::Log::Error("WWW download had an error:" + download->request->Error());
        })
        .WaitFrame()
        .Do([this, download, address, name] {
            download->request.reset();
            Forget(name);
            if (Cache()->IsCached(address, AssetBundlesVersion()))
                engine::Log::Info(address + " was successfully cached.");
            else
                engine::Log::Error(address + " was not successfully cached.");
            download->finished = true;
        });
    return download;
}

std::unique_ptr<engine::AssetBundle> AssetBundleDownloader::FetchAssetBundleFromURL(
    const std::string& URL, const std::string& name, const std::string& resolution) {
    if (IsCached(URL, name, resolution)) return FetchAssetBundleCached(URL, name, resolution, true);
    if (!IsBeingDownloaded(name)) DownloadAndCache(URL, name, resolution);
    return nullptr;
}

std::unique_ptr<engine::AssetBundle> AssetBundleDownloader::FetchAssetBundleCached(
    const std::string& URL, const std::string& name, const std::string& resolution, bool load) {
    engine::WebCache* cache = Cache();
    if (!cache) return nullptr;
    std::string address = GetBundleURL(URL, GetPlatformFolder(), name, resolution);
    _assetsBeingDownloaded.push_back(name);
    std::unique_ptr<engine::AssetBundle> bundle;
    auto request = cache->Start(address, AssetBundlesVersion());
    cache->Wait(*request);
    if (!request->Succeeded()) {
        engine::Log::Error("WWW download had an error:" + request->Error());
    } else if (load) {
        auto bytes = cache->ReadCached(address, AssetBundlesVersion());
        if (bytes) bundle = engine::AssetBundle::LoadFromMemory(std::move(*bytes));
        if (!bundle) {
            engine::Log::Error("Remote bundle with name:" + address + " does not exist.");
            // A cached file that is no bundle would be served again at every scene start; drop it so
            // the next download can replace it.
            cache->Remove(address);
        }
    }
    request.reset();
    Forget(name);
    return bundle;
}

void AssetBundleDownloader::OnDestroy() {
    SpriteManager::ForgetRemoteAssetBundlesDownloader(this);
}
