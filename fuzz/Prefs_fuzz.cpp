// Loads arbitrary bytes as the stored preferences file. Whatever the file holds, loading never crashes,
// and what it writes back is read again without any sign of damage.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/vexmoor-prefs-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        engine::Log::SetEchoToStderr(false);
        return pattern;
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return true;
    }();
    (void)cleanup;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = Folder();
    if (!engine::Files::WriteFileAtomic(folder + "/" + engine::Prefs::FileName, std::span(data, size)))
        std::abort();
    engine::Prefs::Reset();
    engine::Prefs::Load(folder);
    engine::Prefs::SetString("fuzz", std::string(reinterpret_cast<const char*>(data), size));

    engine::LogCapture log;
    engine::Prefs::Reset();
    engine::Prefs::Load(folder);
    if (log.Count(engine::Log::Level::Error) != 0) std::abort();
    if (engine::Prefs::GetString("fuzz") != std::string(reinterpret_cast<const char*>(data), size))
        std::abort();
    return 0;
}
