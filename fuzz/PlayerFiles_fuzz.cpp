// Reads arbitrary bytes as the player's ".progress" and ".ach" files. Whatever they hold, reading never
// crashes, and after one more result is saved the rewritten files read back with every entry kept and
// no sign of damage.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "FuzzFolder.h"
#include "engine/io/Files.h"
#include "services/Achievements.h"
#include "services/Progress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = FuzzFolder("vexmoor-player-fuzz");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(entry.path(), ec);
    std::span<const uint8_t> bytes(data, size);
    engine::Files::WriteFileAtomic(folder + "/.progress", bytes);
    engine::Files::WriteFileAtomic(folder + "/.ach", bytes);

    Progress progress(folder + "/.progress");
    const std::string level = "fuzz-level";
    bool listed = false;
    for (const auto& entry : progress.Entries()) listed = listed || entry.first == level;
    // Results only improve: a stored result of 3 or more stays.
    const int16_t stars = std::max<int16_t>(progress.LevelResult(level), 3);
    const size_t levels = progress.Entries().size() + (listed ? 0 : 1);
    progress.SaveProgress(level, 3);
    progress.Persist();
    Progress progressAgain(folder + "/.progress");
    if (progressAgain.Entries().size() != levels || progressAgain.LevelResult(level) != stars) std::abort();

    Achievements achievements(nullptr, folder + "/.ach");
    const std::string id = "fuzz-achievement";
    size_t known = achievements.Entries().size() + (achievements.IsKnown(id) ? 0 : 1);
    // Values only rise: a stored value above the report stays.
    const double expected =
        achievements.IsKnown(id) && 1e9 < achievements.Progress(id) ? achievements.Progress(id) : 1e9;
    achievements.Report(id, 1e9);
    achievements.Persist();
    Achievements achievementsAgain(nullptr, folder + "/.ach");
    if (achievementsAgain.Entries().size() != known || achievementsAgain.Progress(id) != expected)
        std::abort();
    return 0;
}
