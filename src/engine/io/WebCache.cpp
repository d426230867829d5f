/*
 * Downloads addresses into a folder of files, one file per address and version, with libcurl
 * opened at run time. Start makes a request, gives it a file that begins with a header, and hands
 * a curl handle to the shared multi handle; Poll drives the transfers, whose callbacks append to
 * that file, and passes ended ones to Finish. Finish checks the result, writes the body length
 * into the header and renames the file into place, while failures and cancellations go through
 * Discard. A request sits in _active while its handle belongs to the multi handle, which keeps
 * alive the raw pointers given to curl.
 */
#include "engine/io/WebCache.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "engine/io/Hash.h"

namespace engine {

namespace {

// A cache entry is a header naming what it holds, then the downloaded bytes:
//   "VXWC", u32 format, text url, text version, u64 body length, body.
// The header makes a hash collision between two addresses a cache miss instead of wrong data, and
// the length makes a damaged entry detectable.
constexpr uint32_t EntryFormat = 1;
// The suffix decides what a folder scan touches: Remove and RemoveOtherVersions delete only
// ".entry" files, and the constructor sweeps only ".part" files, so ".resume" files outlive both.
constexpr const char* EntrySuffix = ".entry";
constexpr const char* PartSuffix = ".part";
constexpr const char* ResumeSuffix = ".resume";

// The body length comes last and has a fixed width, so the header's size depends on url and
// version alone. Callers rely on this: they build a header with length 0 to learn the size, and
// compare all of it but the last 8 bytes.
std::vector<uint8_t> MakeHeader(std::string_view url, std::string_view version, uint64_t bodyLength) {
    BinaryWriter w;
    w.WriteUInt32(0x43575856);  // "VXWC"
    w.WriteUInt32(EntryFormat);
    w.WriteString(url);
    w.WriteString(version);
    w.WriteUInt64(bodyLength);
    return w.TakeBytes();
}

uint64_t Fnv1a64(std::string_view text) {
    uint64_t hash = 14695981039346656037ULL;
    for (char c : text) {
        // The cast matters where char is signed: a byte such as 0xE9 would otherwise be widened
        // with leading one bits and give another hash, and so another file name.
        hash ^= uint8_t(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// Fills the digits from the right and keeps leading zeros, so 0x1f becomes "000000000000001f". The
// fixed 16 digits keep the address part of a file name the same length for each address.
std::string Hex64(uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) out[size_t(i)] = digits[value & 15];
    return out;
}

bool HasSupportedScheme(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://") || starts("file://");
}

// Counts across the whole process, not per cache, so two caches over one folder never pick the
// same part name; the process id in the name separates other processes.
unsigned NextPartNumber() {
    static std::atomic<unsigned> next{0};
    return next.fetch_add(1);
}

// libcurl and the few dozen libraries it brings (TLS, Kerberos, LDAP, ...) are opened with the first
// download cache, seconds into the game, rather than by the loader before the game starts.
struct CurlLibrary {
    CURLcode (*GlobalInit)(long);
    CURLM* (*MultiInit)();
    CURLMcode (*MultiCleanup)(CURLM*);
    CURLMcode (*MultiAddHandle)(CURLM*, CURL*);
    CURLMcode (*MultiRemoveHandle)(CURLM*, CURL*);
    CURLMcode (*MultiPerform)(CURLM*, int*);
    CURLMsg* (*MultiInfoRead)(CURLM*, int*);
    CURLMcode (*MultiPoll)(CURLM*, curl_waitfd*, unsigned, int, int*);
    CURL* (*EasyInit)();
    void (*EasyCleanup)(CURL*);
    CURLcode (*EasySetopt)(CURL*, CURLoption, ...);
    CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...);
    const char* (*EasyStrerror)(CURLcode);
};
// Set once by InitCurlOnce and null if that failed. A cache then has no multi handle and is not
// ready, so Start fails before it reaches a call through this pointer.
const CurlLibrary* gCurl = nullptr;

// Null when libcurl cannot be opened: the cache then says it cannot download.
const CurlLibrary* OpenCurl() {
    // The library handle is never closed: the function pointers stored below stay in use until the
    // process ends.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static CurlLibrary curl;
    bool found = true;
    auto bind = [&](auto& function, const char* name) {
        void* symbol = dlsym(library, name);
        // One missing symbol makes found false for good, and the test after the bindings then
        // skips GlobalInit, whose pointer may itself be null.
        found = found && symbol;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
    bind(curl.GlobalInit, "curl_global_init");
    bind(curl.MultiInit, "curl_multi_init");
    bind(curl.MultiCleanup, "curl_multi_cleanup");
    bind(curl.MultiAddHandle, "curl_multi_add_handle");
    bind(curl.MultiRemoveHandle, "curl_multi_remove_handle");
    bind(curl.MultiPerform, "curl_multi_perform");
    bind(curl.MultiInfoRead, "curl_multi_info_read");
    bind(curl.MultiPoll, "curl_multi_poll");
    bind(curl.EasyInit, "curl_easy_init");
    bind(curl.EasyCleanup, "curl_easy_cleanup");
    bind(curl.EasySetopt, "curl_easy_setopt");
    bind(curl.EasyGetinfo, "curl_easy_getinfo");
    bind(curl.EasyStrerror, "curl_easy_strerror");
    if (!found || curl.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &curl;
}

// libcurl is tried once per process. If it could not be opened, later caches see the same null
// pointer and do not try again.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { gCurl = OpenCurl(); });
}

size_t OnData(char* data, size_t size, size_t count, void* user);
int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);

}  // namespace

// Request names this struct as a friend, which lets the curl callbacks in the unnamed namespace
// reach its private fields through it.
struct WebCacheCallbacks {
    static size_t Write(WebCache::Request& r, const char* data, size_t n) {
        // The response code is known once the first body bytes arrive, so it is looked at on the
        // first call only. This has to come before the size check, because StartOver sets _written
        // back to 0.
        if (!r._checkedStatus) {
            r._checkedStatus = true;
            long status = 0;
            gCurl->EasyGetinfo(static_cast<CURL*>(r._easy), CURLINFO_RESPONSE_CODE, &status);
            // A server that ignores the range sends the whole body again: start the part over.
            if (r._resumeFrom > 0 && status == 200 && !StartOver(r)) {
                r._writeFailed = true;
                return 0;
            }
        }
        // _written includes bytes kept from an earlier run. With 1000 expected and 900 written, a
        // chunk of 200 would make 1100, so nothing of it is stored and Finish reports the excess
        // through _tooLong.
        if (r._expected && r._written + n > r._expected->Size) {
            r._tooLong = true;
            return 0;  // stops the transfer: no more than the expected size is ever stored
        }
        if (std::fwrite(data, 1, n, r._file) != n) {
            r._writeFailed = true;
            return 0;  // makes curl stop with a write error
        }
        // Hash and count move on only after the whole chunk was written, so file, hash and
        // _written describe the same bytes.
        if (r._hash) r._hash->Update(std::span(reinterpret_cast<const uint8_t*>(data), n));
        r._written += n;
        return n;
    }
    // Cuts the part back to its header and forgets the body. The flush comes first, so that bytes
    // still in the stream's buffer cannot land in the file after the cut; the seek then puts the
    // next write right behind the header. The hash is made anew because the old one has already
    // taken in the dropped bytes.
    static bool StartOver(WebCache::Request& r) {
        const long headerSize = long(MakeHeader(r._url, r._version, 0).size());
        if (std::fflush(r._file) != 0 || ::ftruncate(fileno(r._file), headerSize) != 0 ||
            std::fseek(r._file, headerSize, SEEK_SET) != 0)
            return false;
        r._resumeFrom = 0;
        r._written = 0;
        r._hash = std::make_unique<Sha256>();
        return true;
    }
    // Measures against the expected size when there is one, so a download resumed at 400 of 1000
    // bytes starts at 0.4 and not at 0. The cap of 0.999 leaves 1 to Finish, which still has
    // checks to make after the last byte. With no size known the value stays as it was.
    static void Progress(WebCache::Request& r, curl_off_t total, curl_off_t now) {
        if (r._expected && r._expected->Size > 0)
            r._progress = std::clamp(float(double(r._written) / double(r._expected->Size)), 0.0f, 0.999f);
        else if (total > 0)
            r._progress = std::clamp(float(double(now) / double(total)), 0.0f, 0.999f);
    }
};

namespace {
size_t OnData(char* data, size_t size, size_t count, void* user) {
    return WebCacheCallbacks::Write(*static_cast<WebCache::Request*>(user), data, size * count);
}
int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    WebCacheCallbacks::Progress(*static_cast<WebCache::Request*>(user), total, now);
    // Any other value than 0 would make curl abort the transfer.
    return 0;
}
}  // namespace

WebCache::Request::Request(WebCache* cache, std::string url, std::string version)
    : _cache(cache), _url(std::move(url)), _version(std::move(version)) {}

// Finish and Discard leave nothing to release here. What remains is a request that failed inside
// Start, whose curl handle never joined the multi handle and so needs no removal from it, or one
// whose cache was closed while it ran.
WebCache::Request::~Request() {
    if (_easy) gCurl->EasyCleanup(static_cast<CURL*>(_easy));
    if (_file) std::fclose(_file);
    // A part that can be resumed stays for the next run.
    if (!_tempPath.empty() && !_resumable) ::unlink(_tempPath.c_str());
}

// _cache is null once a request has ended or its cache is gone, so a late call does nothing.
// Discard runs without keepPart, so a resumable part is deleted too.
void WebCache::Request::Cancel() {
    if (_state != StateEnum::Pending || !_cache) return;
    _cache->Discard(*this, StateEnum::Cancelled, "cancelled");
}

WebCache::WebCache(std::string folder) : _folder(std::move(folder)) {
    InitCurlOnce();
    _ready = !_folder.empty() && Files::CreateFolders(_folder);
    if (_ready) {
        // Parts left by a run that ended mid-download are never finished; this process's own belong to
        // another cache over the same folder that may still be downloading.
        const std::string ours = std::string(PartSuffix) + std::to_string(::getpid()) + "-";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
            const std::string name = entry.path().filename().string();
            // The dash that ends the process id keeps ids apart: ".part12-" is not found in
            // ".part123-4".
            if (name.find(PartSuffix) != std::string::npos && name.find(ours) == std::string::npos)
                std::filesystem::remove(entry.path(), ec);
        }
    }
    _multi = gCurl ? gCurl->MultiInit() : nullptr;
    if (!_multi) {
        Log::Error("The download cache could not start libcurl");
        _ready = false;
    }
    if (auto* app = Application::Get()) {
        // After the constructor the hook's copy is the only strong reference, so _hookAlive
        // expires together with the hook. The hook also captures this, so the destructor must
        // remove it while the Application still runs.
        auto alive = std::make_shared<int>(0);
        _hookAlive = alive;
        _frameHook = app->AddFrameHook([this, alive] { Poll(); });
    }
}

WebCache::~WebCache() {
    // The hook id means something only to the Application that gave it, so it is not passed to a
    // later one once _hookAlive has expired.
    if (!_hookAlive.expired() && Application::Get()) Application::Get()->RemoveFrameHook(_frameHook);
    auto active = std::move(_active);
    _active.clear();
    // Callers may hold these requests longer than the cache lives. They are marked as cancelled
    // and lose their _cache pointer, so a later Cancel() does not reach into a destroyed cache.
    // Unlike Cancel, this leaves _resumable set, and the part stays for the next run.
    for (auto& request : active) {
        if (request->_state == Request::StateEnum::Pending) {
            request->_state = Request::StateEnum::Cancelled;
            request->_error = "the download cache was closed";
        }
        if (request->_easy) {
            gCurl->MultiRemoveHandle(static_cast<CURLM*>(_multi), static_cast<CURL*>(request->_easy));
            gCurl->EasyCleanup(static_cast<CURL*>(request->_easy));
            request->_easy = nullptr;
        }
        request->_cache = nullptr;
    }
    active.clear();
    // Comes last: the handles have to be out of the multi handle before it is cleaned up.
    if (_multi) gCurl->MultiCleanup(static_cast<CURLM*>(_multi));
}

WebCache* WebCache::Shared() {
    static std::unique_ptr<WebCache> shared;
    auto* app = Application::Get();
    if (!app) return nullptr;
    const std::string folder = app->CachePath() + "/WebCache";
    // A changed folder or an expired hook means that another Application runs now, so the cache is
    // built again. A pointer from an earlier call is then invalid and must not be kept by callers.
    if (!shared || shared->_folder != folder || shared->_hookAlive.expired()) {
        // The old cache goes first, so that its destructor has finished with its hook and
        // transfers before the new one opens the folder.
        shared.reset();
        shared = std::make_unique<WebCache>(folder);
    }
    return shared.get();
}

// Starts the names of an address's entries, whatever their version: the folder, 16 hex digits and
// a dash. Removing versions relies on this, as it finds them by prefix alone.
std::string WebCache::UrlPrefix(std::string_view url) const {
    return _folder + "/" + Hex64(Fnv1a64(url)) + "-";
}

std::string WebCache::EntryPath(std::string_view url, std::string_view version) const {
    return UrlPrefix(url) + Hex64(Fnv1a64(version)) + EntrySuffix;
}

// Reads only the header and the file's size, so it stays quick for a large body but does not look
// at the body's bytes. With a header of 80 bytes and a stored length of 1000 the file must have
// exactly 1080 bytes; a shorter or longer one counts as not cached.
bool WebCache::IsCached(std::string_view url, std::string_view version) const {
    if (!_ready) return false;
    const std::string path = EntryPath(url, version);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<uint8_t> expected = MakeHeader(url, version, 0);
    std::vector<uint8_t> actual(expected.size());
    const bool read = std::fread(actual.data(), 1, actual.size(), file) == actual.size();
    std::fseek(file, 0, SEEK_END);
    const long fileSize = std::ftell(file);
    std::fclose(file);
    // The last 8 bytes are left out of the comparison because they hold the real length, while the
    // header built here has 0 there.
    if (!read || !std::equal(expected.begin(), expected.end() - 8, actual.begin())) return false;
    BinaryReader lengthReader(std::span<const uint8_t>(actual).last(8));
    const uint64_t bodyLength = lengthReader.ReadUInt64();
    return fileSize >= 0 && uint64_t(fileSize) == expected.size() + bodyLength;
}

std::optional<uint64_t> WebCache::CachedBodyOffset(std::string_view url, std::string_view version) const {
    if (!IsCached(url, version)) return std::nullopt;
    return MakeHeader(url, version, 0).size();
}

std::optional<std::vector<uint8_t>> WebCache::ReadCached(std::string_view url,
                                                         std::string_view version) const {
    if (!_ready) return std::nullopt;
    const std::string path = EntryPath(url, version);
    auto bytes = Files::ReadFile(path);
    if (!bytes) return std::nullopt;
    const std::vector<uint8_t> expected = MakeHeader(url, version, 0);
    bool sound =
        bytes->size() >= expected.size() && std::equal(expected.begin(), expected.end() - 8, bytes->begin());
    if (sound) {
        BinaryReader r(*bytes);
        r.Skip(expected.size() - 8);
        // The subtraction cannot wrap below zero, since sound already says that the file is at
        // least as long as the header.
        sound = r.ReadUInt64() == bytes->size() - expected.size();
    }
    if (!sound) {
        // Another address with the same hash is a plain miss; anything else is a damaged entry.
        BinaryReader r(*bytes);
        // Skips the mark and the format number, 4 bytes each, to reach the stored address and
        // version.
        r.Skip(8);
        const std::string storedUrl = r.ReadString();
        const std::string storedVersion = r.ReadString();
        // A header too broken to read counts as damage as well, so that file is removed; only a
        // readable header naming another pair is left alone.
        if (!r.Ok() || (storedUrl == url && storedVersion == version)) {
            Log::Warning("Damaged download cache entry for " + std::string(url) + " removed");
            Files::Remove(path);
        }
        return std::nullopt;
    }
    // Drops the header in place, so the returned vector holds the body alone.
    bytes->erase(bytes->begin(), bytes->begin() + std::ptrdiff_t(expected.size()));
    return bytes;
}

void WebCache::Remove(std::string_view url) {
    if (!_ready) return;
    const std::string prefix = UrlPrefix(url);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
        const std::string path = entry.path().string();
        if (path.starts_with(prefix) && path.ends_with(EntrySuffix)) Files::Remove(path);
    }
}

// Carries no process id, unlike a ".part" name, so that a later run finds the same file. That is
// also why OpenResumable has to lock it.
std::string WebCache::ResumePath(std::string_view url, std::string_view version) const {
    return UrlPrefix(url) + Hex64(Fnv1a64(version)) + ResumeSuffix;
}

// Needs _expected and _hash to be set already. On success the request owns the open, locked file,
// placed at its end; on failure _file stays null and Start falls back to an ordinary part.
uint64_t WebCache::OpenResumable(Request& request) {
    const std::string path = ResumePath(request._url, request._version);
    const std::vector<uint8_t> header = MakeHeader(request._url, request._version, 0);
    // "r+b" keeps what is there, while "w+b" would empty the file, so it is used only when the
    // first open fails.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file) file = std::fopen(path.c_str(), "w+b");
    if (!file) return 0;
    // Two runs over one cache folder must not write into the same part.
    if (::flock(fileno(file), LOCK_EX | LOCK_NB) != 0) {
        std::fclose(file);
        return 0;
    }
    // The lock belongs to this open file and lasts until it is closed, so the request holds it for
    // the whole download.
    request._file = file;
    request._tempPath = path;
    request._resumable = true;
    std::vector<uint8_t> stored(header.size());
    // The whole header is compared, including the length of 0, which stays in a part until Finish
    // fills it in.
    const bool sound = std::fread(stored.data(), 1, stored.size(), file) == stored.size() && stored == header;
    uint64_t body = 0;
    // The state of the hash is not stored with the part, so the kept bytes are read through it
    // again; otherwise the final sum would cover only the new bytes. With 400 of 1000 bytes kept,
    // body ends at 400 and the server is asked for the rest from there.
    if (sound) {
        uint8_t chunk[64 * 1024];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            request._hash->Update(std::span<const uint8_t>(chunk, n));
            body += n;
        }
    }
    // A part that is not ours, or that already holds all it should and was not taken, starts over.
    if (!sound || body >= request._expected->Size) {
        body = 0;
        request._hash = std::make_unique<Sha256>();
        if (::ftruncate(fileno(file), 0) != 0 || std::fseek(file, 0, SEEK_SET) != 0 ||
            std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
            std::fclose(file);
            request._file = nullptr;
            return 0;
        }
    }
    // Moving from reading to writing on one stream needs a seek in between, and new bytes must go
    // behind the kept ones.
    std::fseek(file, 0, SEEK_END);
    request._written = body;
    request._resumeFrom = body;
    return body;
}

// The order matters: a running request for the pair is shared first, so that two transfers never
// write for it in this cache, then come the refusals and the cached case, and only then are files
// and handles made. The result is never null; a failure is a request that is already in the Failed
// state.
std::shared_ptr<WebCache::Request> WebCache::Start(std::string_view url, std::string_view version,
                                                   std::optional<Expected> expected) {
    for (auto& running : _active)
        if (running->_url == url && running->_version == version) return running;

    std::shared_ptr<Request> request(new Request(this, std::string(url), std::string(version)));
    // For requests not yet in _active, so Discard is not needed: ~Request releases the file and
    // the curl handle when the caller lets go.
    auto fail = [&](std::string error) {
        request->_state = Request::StateEnum::Failed;
        request->_error = std::move(error);
        request->_cache = nullptr;
        return request;
    };
    if (!_ready) return fail("the download cache folder is not available");
    if (!HasSupportedScheme(url)) return fail("only http, https and file addresses can be downloaded");
    if (IsCached(url, version)) {
        request->_state = Request::StateEnum::Done;
        request->_progress = 1;
        request->_cache = nullptr;
        return request;
    }

    request->_finalPath = EntryPath(url, version);
    if (expected) {
        request->_expected = std::move(expected);
        request->_hash = std::make_unique<Sha256>();
        OpenResumable(*request);
    }
    // Reached without a file when no size and sum were given, or when the resumable part could not
    // be opened, locked or prepared.
    if (!request->_file) {
        request->_resumable = false;
        request->_tempPath = UrlPrefix(url) + Hex64(Fnv1a64(version)) + PartSuffix +
                             std::to_string(::getpid()) + "-" + std::to_string(NextPartNumber());
        // The "x" makes the open fail if the name already exists, instead of emptying a file that
        // someone else made.
        request->_file = std::fopen(request->_tempPath.c_str(), "wbx");
        if (!request->_file) {
            // Cleared so that ~Request does not delete a file this request did not create.
            request->_tempPath.clear();
            return fail(std::string("could not create a file in the download cache: ") +
                        std::strerror(errno));
        }
        const std::vector<uint8_t> header = MakeHeader(url, version, 0);
        if (std::fwrite(header.data(), 1, header.size(), request->_file) != header.size())
            return fail("could not write to the download cache");
    }

    CURL* easy = gCurl->EasyInit();
    if (!easy) return fail("libcurl could not start a transfer");
    request->_easy = easy;
    gCurl->EasySetopt(easy, CURLOPT_URL, request->_url.c_str());
    // Poll gets the request back from the finished handle through this pointer.
    gCurl->EasySetopt(easy, CURLOPT_PRIVATE, request.get());
    gCurl->EasySetopt(easy, CURLOPT_WRITEFUNCTION, &OnData);
    gCurl->EasySetopt(easy, CURLOPT_WRITEDATA, request.get());
    // The options are passed through a variadic function, so their types must be exact: long for
    // plain numbers, hence the L, and curl_off_t for the LARGE ones.
    gCurl->EasySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    gCurl->EasySetopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    gCurl->EasySetopt(easy, CURLOPT_XFERINFODATA, request.get());
    gCurl->EasySetopt(easy, CURLOPT_ERRORBUFFER, request->_curlError);
    // Makes curl end with an error on a status of 400 or more, so an error page does not get into
    // the part as if it were the body.
    gCurl->EasySetopt(easy, CURLOPT_FAILONERROR, 1L);
    gCurl->EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    gCurl->EasySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    gCurl->EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server may redirect to another server, never to a file on this machine.
    gCurl->EasySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    gCurl->EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    gCurl->EasySetopt(easy, CURLOPT_CONNECTTIMEOUT, 20L);
    // A transfer that stalls for a minute has failed; big bundles on slow lines may take longer overall.
    gCurl->EasySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // StallSeconds is read here, so changing it affects only downloads started afterwards.
    gCurl->EasySetopt(easy, CURLOPT_LOW_SPEED_TIME, long(StallSeconds));
    gCurl->EasySetopt(easy, CURLOPT_USERAGENT, "Vexmoor");
    if (request->_expected) {
        // A server that announces more than the expected size is refused before its body arrives.
        gCurl->EasySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request->_expected->Size));
        if (request->_resumeFrom > 0)
            gCurl->EasySetopt(easy, CURLOPT_RESUME_FROM_LARGE, curl_off_t(request->_resumeFrom));
    }
    if (gCurl->MultiAddHandle(static_cast<CURLM*>(_multi), easy) != CURLM_OK)
        return fail("libcurl refused the transfer");
    // Added only after curl took the handle, so Poll and the destructor can count on active
    // requests being in the multi handle.
    _active.push_back(request);
    return request;
}

void WebCache::Poll() {
    if (_active.empty()) return;
    auto* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    gCurl->MultiPerform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = gCurl->MultiInfoRead(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Request* request = nullptr;
        gCurl->EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // The result is copied before Finish runs, because the message is no longer valid once its
        // handle has been removed or cleaned up.
        const CURLcode result = message->data.result;
        if (request) Finish(*request, int(result));
    }
}

// Drives the other downloads as well, since it goes through Poll. The caller must hold its own
// reference to the request: Poll may drop the cache's, and the state is read again afterwards. The
// wait is at most 50 ms a round and ends early when there is network activity.
void WebCache::Wait(const Request& request) {
    while (!request.IsDone()) {
        Poll();
        if (request.IsDone() || !_multi) break;
        gCurl->MultiPoll(static_cast<CURLM*>(_multi), nullptr, 0, 50, nullptr);
    }
}

// Either ends the request, through the success path below or Discard, or restarts it once and
// returns with it still pending.
void WebCache::Finish(Request& request, int curlResult) {
    CURL* easy = static_cast<CURL*>(request._easy);
    long status = 0;
    gCurl->EasyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // 416 says that the asked range does not exist on the server. Keeping the part would make the
    // next Start ask for the same range again.
    const bool keepPart = status != 416;
    if (curlResult == CURLE_RANGE_ERROR && request._resumeFrom > 0) {
        // The server cannot send the rest alone: the whole body again, into the same part.
        gCurl->MultiRemoveHandle(static_cast<CURLM*>(_multi), easy);
        // StartOver sets _resumeFrom to 0, so this branch cannot be taken a second time. The
        // status check is armed again for the new response, and the old error text is cleared so
        // that it cannot be reported for a later failure.
        if (WebCacheCallbacks::StartOver(request)) {
            gCurl->EasySetopt(easy, CURLOPT_RESUME_FROM_LARGE, curl_off_t(0));
            request._checkedStatus = false;
            request._curlError[0] = '\0';
            if (gCurl->MultiAddHandle(static_cast<CURLM*>(_multi), easy) == CURLM_OK) return;
        }
        Discard(request, Request::StateEnum::Failed, "could not start the download over");
        return;
    }
    if (curlResult != CURLE_OK) {
        std::string error;
        // Both cases arise only with an expected size, as the limit in curl and the check in Write
        // are set up from it, so _expected is present here.
        if (request._tooLong || curlResult == CURLE_FILESIZE_EXCEEDED) {
            Discard(request, Request::StateEnum::Failed,
                    "the server sent more than the expected " + std::to_string(request._expected->Size) +
                        " bytes");
            return;
        }
        if (curlResult == CURLE_HTTP_RETURNED_ERROR)
            error = "HTTP " + std::to_string(status);
        else if (request._writeFailed)
            error = std::string("could not write to the download cache: ") + std::strerror(errno);
        else
            error = request._curlError[0] ? request._curlError : gCurl->EasyStrerror(CURLcode(curlResult));
        Discard(request, Request::StateEnum::Failed, std::move(error), keepPart);
        return;
    }
    if (status != 0 && (status < 200 || status >= 300)) {
        Discard(request, Request::StateEnum::Failed, "HTTP " + std::to_string(status), keepPart);
        return;
    }
    if (request._expected) {
        if (request._written != request._expected->Size) {
            // Cut short without a word from the server: what came may be the start of it.
            Discard(request, Request::StateEnum::Failed,
                    "the body ended after " + std::to_string(request._written) + " of the expected " +
                        std::to_string(request._expected->Size) + " bytes",
                    true);
            return;
        }
        // The size is already right here, so the bytes themselves are wrong. The part is not kept,
        // since resuming from it could never reach the expected sum.
        if (Sha256::Hex(request._hash->Finish()) != request._expected->Sha256) {
            Discard(request, Request::StateEnum::Failed, "the body's SHA-256 is not the expected one");
            return;
        }
    }

    // Complete: fill in the length, flush to the disk, and only then make it the cache entry.
    const size_t headerSize = MakeHeader(request._url, request._version, 0).size();
    BinaryWriter length;
    length.WriteUInt64(request._written);
    // The length is the last 8 bytes of the header: with a header of 80 bytes it is written at
    // offset 72. The chain stops at the first step that fails.
    bool good = std::fseek(request._file, long(headerSize - 8), SEEK_SET) == 0 &&
                std::fwrite(length.Bytes().data(), 1, 8, request._file) == 8 &&
                std::fflush(request._file) == 0 && ::fsync(fileno(request._file)) == 0;
    // fclose stands first so that it runs even after an earlier failure. The pointer is then
    // cleared, which keeps Discard from closing the file again.
    good = (std::fclose(request._file) == 0) && good;
    request._file = nullptr;
    if (!good) {
        Discard(request, Request::StateEnum::Failed,
                std::string("could not write to the download cache: ") + std::strerror(errno));
        return;
    }
    if (!Files::Rename(request._tempPath, request._finalPath)) {
        Discard(request, Request::StateEnum::Failed, "could not store the download in the cache");
        return;
    }
    // The file is now the cache entry, so its temporary name is forgotten before anything could
    // delete it under that name.
    request._tempPath.clear();
    request._resumable = false;
    // Runs after the rename, so the older version stays in the cache until the new one is in
    // place.
    RemoveOtherVersions(request);
    gCurl->MultiRemoveHandle(static_cast<CURLM*>(_multi), easy);
    gCurl->EasyCleanup(easy);
    request._easy = nullptr;
    request._state = Request::StateEnum::Done;
    request._progress = 1;
    request._cache = nullptr;
    auto it =
        std::find_if(_active.begin(), _active.end(), [&](const auto& r) { return r.get() == &request; });
    // Has to be the last step: this may release the last reference and destroy request.
    if (it != _active.end()) _active.erase(it);
}

// The common end of a started request that did not succeed. It frees the handle, then the file,
// and clears those fields so that ~Request finds nothing left to do.
void WebCache::Discard(Request& request, Request::StateEnum state, std::string error, bool keepPart) {
    if (request._easy) {
        gCurl->MultiRemoveHandle(static_cast<CURLM*>(_multi), static_cast<CURL*>(request._easy));
        gCurl->EasyCleanup(static_cast<CURL*>(request._easy));
        request._easy = nullptr;
    }
    if (request._file) {
        std::fclose(request._file);
        request._file = nullptr;
    }
    if (!request._tempPath.empty()) {
        // A part survives only if the caller allows it, it is the ".resume" file and it holds some
        // body; one with nothing but a header is deleted.
        if (!(keepPart && request._resumable && request._written > 0)) ::unlink(request._tempPath.c_str());
        request._tempPath.clear();
    }
    request._resumable = false;
    request._state = state;
    request._error = std::move(error);
    request._cache = nullptr;
    // The request may be owned only by _active; keep it alive until this call returns.
    std::shared_ptr<Request> keep;
    auto it =
        std::find_if(_active.begin(), _active.end(), [&](const auto& r) { return r.get() == &request; });
    if (it != _active.end()) {
        keep = std::move(*it);
        _active.erase(it);
    }
}

void WebCache::RemoveOtherVersions(const Request& request) {
    const std::string prefix = UrlPrefix(request._url);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
        const std::string path = entry.path().string();
        // The new entry shares the prefix and suffix with the old ones, so it has to be excluded
        // by its full path.
        if (path != request._finalPath && path.starts_with(prefix) && path.ends_with(EntrySuffix))
            Files::Remove(path);
    }
}

}  // namespace engine
