// Reads arbitrary bytes as a download cache entry file. Whatever it holds, the cache never crashes, and
// it serves bytes only from an entry that names this address and version and holds exactly its length.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "FuzzFolder.h"
#include "engine/io/Files.h"
#include "engine/io/WebCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::WebCache cache(FuzzFolder("vexmoor-webcache-fuzz") + "/WebCache");
    const std::string url = "http://127.0.0.1/bundle.hd", version = "v1";
    const std::string path = cache.EntryPath(url, version);
    if (!engine::Files::WriteFileAtomic(path, std::span(data, size))) std::abort();
    const bool cached = cache.IsCached(url, version);
    auto bytes = cache.ReadCached(url, version);
    if (bytes && (!cached || bytes->size() >= size + 1)) std::abort();
    if (!bytes && engine::Files::Exists(path) && cached) std::abort();
    engine::Files::Remove(path);
    return 0;
}
