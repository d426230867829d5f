// Reads arbitrary bytes as the level map and walks the result. Whatever the file holds, loading never
// crashes, every chapter kept has levels with the required settings, and advancing through the map
// numbers every level once.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "services/LevelMap.h"
#include "services/LevelMapLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    LevelMapLoader loader;
    auto chapters = loader.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& chapter : chapters) {
        if (chapter.Name.empty() || chapter.Levels.empty()) std::abort();
        for (const auto& level : chapter.Levels)
            if (level.Name.empty() || level.MusicName.empty()) std::abort();
    }
    LevelMap map(std::move(chapters));
    if (map.GetLevelCount() == 0) return 0;
    map.SetCurrentLevel(map.Chapters().begin(), map.Chapters().begin()->Levels.begin());
    int levels = 1;
    while (map.AdvanceLevel()) ++levels;
    if (levels != map.GetLevelCount() || map.CurrentLevelNumber != levels || !map.IsLastLevel()) std::abort();
    return 0;
}
