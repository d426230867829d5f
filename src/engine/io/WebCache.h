#pragma once
// The versioned download cache: fetches http://, https:// and file:// addresses with libcurl's multi
// interface, polled once per frame on the main thread (no threads), and keeps each download on disk
// under a version so "is this address cached at this version" is a quick check. A download goes into
// a temporary file that becomes the cache entry only when it completed, so a failed, interrupted or
// cancelled request leaves nothing half cached. One version per address is kept: a completed download
// removes the address's other versions. Cache file names are derived from a hash of the address, never
// from the address itself.
//
// Shared() is the engine's cache in <persistent data folder>/WebCache; tests make their own over a
// temporary folder and call Poll() themselves.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WebCacheCallbacks;

class WebCache {
public:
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
    std::shared_ptr<Request> Start(std::string_view url, std::string_view version);
    // The cached bytes; none when not cached (or the entry is damaged, which removes it).
    std::optional<std::vector<uint8_t>> ReadCached(std::string_view url, std::string_view version) const;
    // Removes every cached version of url.
    void Remove(std::string_view url);

    // Advances every running download and finishes those that ended. Called once per frame.
    void Poll();
    // Polls, sleeping in curl's own wait, until request is no longer pending.
    void Wait(const Request& request);
    int ActiveCount() const { return int(_active.size()); }

private:
    std::string EntryPath(std::string_view url, std::string_view version) const;
    std::string UrlPrefix(std::string_view url) const;
    void Finish(Request& request, int curlResult);
    void Discard(Request& request, Request::StateEnum state, std::string error);
    void RemoveOtherVersions(const Request& request);

    std::string _folder;
    bool _ready = false;
    void* _multi = nullptr;  // CURLM*
    std::vector<std::shared_ptr<Request>> _active;
    int _frameHook = -1;
    // Held by the frame hook: expires when the Application that polls this cache is gone.
    std::weak_ptr<int> _hookAlive;
};

}  // namespace engine
