#pragma once
// The versioned download cache: fetches http://, https:// and file:// addresses with libcurl's multi
// interface, polled once per frame on the main thread (no threads), and keeps each download on disk
// under a version so "is this address cached at this version" is a quick check. A download goes into
// a temporary file that becomes the cache entry only when it completed, so a failed, interrupted or
// cancelled request leaves nothing half cached. One version per address is kept: a completed download
// removes the address's other versions. Cache file names are derived from a hash of the address, never
// from the address itself.
//
// A download whose size and SHA-256 are known beforehand (the game's bundles) is held to them: it stops
// as soon as the server sends more than that size, and only a body of exactly that size and sum becomes
// a cache entry. What arrived of it before a failure or the end of the run is kept (".resume") and the
// next Start asks the server for the rest only (an HTTP range request), so a slow line finishes over
// several runs. A failure is not logged here: the request's error() says why, for its owner to report.
//
// Shared() is the engine's cache in <cache folder>/WebCache (Application::CachePath()); tests make their own
// over a temporary folder and call Poll() themselves.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sha256;
struct WebCacheCallbacks;

class WebCache {
public:
    // What a download must turn out to be.
    struct Expected {
        uint64_t Size = 0;
        // 64 lower-case hexadecimal digits.
        std::string Sha256;
    };

    // One download. Owned jointly by the cache (while it runs) and by whoever started it.
    class Request {
    public:
        enum class StateEnum { Pending, Done, Failed, Cancelled };

        StateEnum State() const { return _state; }
        bool IsDone() const { return _state != StateEnum::Pending; }
        bool Succeeded() const { return _state == StateEnum::Done; }
        // 0..1 while downloading (0 while the size is unknown), 1 when done.
        float Progress() const { return _progress; }
        // Why it failed or was cancelled; empty otherwise.
        const std::string& Error() const { return _error; }
        const std::string& Url() const { return _url; }
        const std::string& Version() const { return _version; }
        // Stops the download and discards what arrived; nothing happens once it is done.
        void Cancel();

        ~Request();
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

    private:
        friend class WebCache;
        friend struct WebCacheCallbacks;
        Request(WebCache* cache, std::string url, std::string version);

        WebCache* _cache;
        std::string _url, _version;
        StateEnum _state = StateEnum::Pending;
        float _progress = 0;
        std::string _error;
        void* _easy = nullptr;       // CURL*
        std::FILE* _file = nullptr;  // the temporary file being written
        std::string _tempPath, _finalPath;
        uint64_t _written = 0;
        bool _writeFailed = false;
        char _curlError[256] = {};
        std::optional<Expected> _expected;
        std::unique_ptr<Sha256> _hash;
        uint64_t _resumeFrom = 0;
        bool _resumable = false;  // _tempPath is the kept ".resume" file
        bool _tooLong = false;
        bool _checkedStatus = false;
    };

    // folder is made if missing; a cache whose folder cannot be made reports every request as failed.
    explicit WebCache(std::string folder);
    ~WebCache();
    WebCache(const WebCache&) = delete;
    WebCache& operator=(const WebCache&) = delete;

    // The engine's cache in the running Application's persistent data folder, polled by a frame hook;
    // none when no Application runs.
    static WebCache* Shared();

    // Whether the folder is usable.
    bool Ready() const { return _ready; }
    const std::string& Folder() const { return _folder; }

    bool IsCached(std::string_view url, std::string_view version) const;
    // Starts a download of url for version, or gives the request already running for the same pair;
    // a pair that is already cached gives a request that is done at once.
    std::shared_ptr<Request> Start(std::string_view url, std::string_view version,
                                   std::optional<Expected> expected = std::nullopt);
    // The cached bytes; none when not cached (or the entry is damaged, which removes it).
    std::optional<std::vector<uint8_t>> ReadCached(std::string_view url, std::string_view version) const;
    // Where the cached bytes start in EntryPath's file; none when not cached.
    std::optional<uint64_t> CachedBodyOffset(std::string_view url, std::string_view version) const;
    // Removes every cached version of url.
    void Remove(std::string_view url);

    // Advances every running download and finishes those that ended. Called once per frame.
    void Poll();
    // Polls, sleeping in curl's own wait, until request is no longer pending.
    void Wait(const Request& request);
    int ActiveCount() const { return int(_active.size()); }
    // Seconds without a byte after which a download has failed (it may take longer overall).
    int StallSeconds = 60;

    // The file that holds url at version once cached.
    std::string EntryPath(std::string_view url, std::string_view version) const;

private:
    std::string UrlPrefix(std::string_view url) const;
    void Finish(Request& request, int curlResult);
    // keepPart: a resumable part stays for the next Start.
    void Discard(Request& request, Request::StateEnum state, std::string error, bool keepPart = false);
    void RemoveOtherVersions(const Request& request);
    std::string ResumePath(std::string_view url, std::string_view version) const;
    // Where a request with an expected body continues: the kept part's body length (0: from the start).
    uint64_t OpenResumable(Request& request);

    std::string _folder;
    bool _ready = false;
    void* _multi = nullptr;  // CURLM*
    std::vector<std::shared_ptr<Request>> _active;
    int _frameHook = -1;
    // Held by the frame hook: expires when the Application that polls this cache is gone.
    std::weak_ptr<int> _hookAlive;
};

}  // namespace engine
