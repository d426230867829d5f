#pragma once
// Downloads the high-definition asset bundles into the engine's versioned download cache and opens
// cached ones for the sprite manager. A component on the scene's main camera object (the start-up adds
// it); its waiting routines are frame-driven and end with the scene, and downloads that were under way
// are started again by the next DownloadBundlesInList (from where they stopped). Every download is held
// to the size and SHA-256 the game was built with ("hdBundles" in the shipped resources); a bundle not
// listed there is never downloaded. A failed download is logged once, ends the list's downloads (and so
// the options' pulse) and is not tried again in this run. Bundles it opens belong to the caller.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/WebCache.h"

namespace engine {
class AssetBundle;
class WebCache;
}  // namespace engine

class AssetBundleDownloader : public engine::Behaviour {
public:
    // The cache version of every bundle, also part of every bundle address: the four 32-bit words
    // 0, 0, 0, 1, written as 32 hexadecimal digits.
    static constexpr std::array<uint32_t, 4> AssetBundlesVersionWords{0, 0, 0, 1};
    static std::string AssetBundlesVersion();

    // Starts the background download of every listed bundle not yet cached, after a 10 second wait.
    void DownloadBundlesInList(const std::string& URL, const std::vector<std::string>& names,
                               const std::string& resolution = "hd");
    // The cached bundle, opened; when it is not cached yet its download starts and the result is none.
    std::unique_ptr<engine::AssetBundle> FetchAssetBundleFromURL(const std::string& URL,
                                                                 const std::string& name,
                                                                 const std::string& resolution = "hd");
    std::unique_ptr<engine::AssetBundle> FetchAssetBundleCached(const std::string& URL,
                                                                const std::string& name,
                                                                const std::string& resolution = "hd",
                                                                bool load = true);

    // U + version + "/" + P + "/" + B + "." + R.
    static std::string GetBundleURL(const std::string& URL, const std::string& platform,
                                    const std::string& name, const std::string& resolution);
    // "windows" on Windows, "ios" on iPhone and iPad, "android" everywhere else.
    static std::string GetPlatformFolder();

    bool DownloadingAssets() const { return _downloadingAssets; }
    void SetDownloadingAssets(bool downloading) { _downloadingAssets = downloading; }
    bool IsBeingDownloaded(const std::string& name) const;

    // The cache the downloader uses: the engine's shared one unless a test gives its own.
    static engine::WebCache* Cache();
    static void SetCacheForTests(engine::WebCache* cache) { _cacheOverride = cache; }

    static constexpr const char* SumsFile = "hdBundles";
    // The size and sum a bundle file ("story/chapter1.hd") must have; none when the game does not know it.
    static std::optional<engine::WebCache::Expected> ExpectedFor(const std::string& name,
                                                                 const std::string& resolution);
    // The lines of the sums file: "<bundle file> TAB <size> TAB <SHA-256>"; damaged lines are skipped.
    static std::map<std::string, engine::WebCache::Expected> ParseSums(std::string_view text);
    // Sums tests give for bundles of their own (empty: the shipped file alone).
    static void SetExpectedForTests(const std::string& file, std::optional<engine::WebCache::Expected> sum);
    bool DownloadFailed(const std::string& name) const { return _failed.count(name) > 0; }

    void OnDestroy() override;

private:
    bool IsCached(const std::string& URL, const std::string& name, const std::string& resolution) const;
    // Runs the single download routine (DownloadAndCache); finished() tells when it has ended.
    struct Download;
    std::shared_ptr<Download> DownloadAndCache(const std::string& URL, const std::string& name,
                                               const std::string& resolution);
    void Forget(const std::string& name);

    // Starts the download of address held to its sums; a request that failed at once without them.
    std::shared_ptr<engine::WebCache::Request> StartDownload(const std::string& address,
                                                             const std::string& name,
                                                             const std::string& resolution);
    void ReportFailure(const std::string& address, const std::string& name, const std::string& error);

    std::vector<std::string> _assetsBeingDownloaded;
    std::set<std::string> _failed;
    static inline std::map<std::string, engine::WebCache::Expected> _expectedForTests;
    bool _downloadingAssets = false;
    static inline engine::WebCache* _cacheOverride = nullptr;
};
