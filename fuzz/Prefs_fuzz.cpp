// Loads arbitrary bytes as the stored preferences file. Whatever the file holds, loading never crashes,
// and what it writes back is read again without any sign of damage.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = FuzzFolder("vexmoor-prefs-fuzz");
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
