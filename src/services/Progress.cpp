/*
 * Keeps level results in memory and in a PlayerFile. Construction reads the file into a plain list
 * and hands it to _progress in one step; later results pass through SaveProgress, which drops
 * those that are out of range or no better and calls Persist after a change.
 */
#include "services/Progress.h"

#include <algorithm>
#include <unordered_map>

#include "board/LevelData.h"
#include "engine/core/Application.h"

namespace {
std::string DefaultPath() {
    const engine::Application* app = engine::Application::Get();
    return app ? app->PersistentDataPath() + "/.progress" : std::string();
}
}  // namespace

Progress::Progress() : Progress(DefaultPath()) {}

// _file is built from _path because path has already been moved from; this needs _path declared
// before _file.
Progress::Progress(std::string path) : _path(std::move(path)), _file(_path) {
    std::vector<std::pair<std::string, int16_t>> read;
    std::unordered_map<std::string, size_t> index;
    _file.Read([&](engine::BinaryReader& reader) {
        bool validName = false;
        std::string name = reader.ReadString(validName);
        // Both fields are read before either is judged, so an entry with a bad name or star count
        // is still consumed whole and the next one starts at the right byte.
        int16_t stars = reader.ReadInt16();
        if (!reader.Ok()) return false;
        // A result no level can hold, or a name that is not text, is damage, not a level.
        if (!validName || name.empty() || stars < 1 || stars > 3) return false;
        // A level listed twice keeps its better result: never lose what the player had.
        auto [known, added] = index.emplace(name, read.size());
        if (added)
            read.emplace_back(std::move(name), stars);
        else
            read[known->second].second = std::max(read[known->second].second, stars);
        return true;
    });
    _progress.Assign(std::move(read));
}

int16_t Progress::LevelResult(const std::string& name) const {
    const int16_t* stars = _progress.Find(name);
    return stars ? *stars : int16_t(0);
}

void Progress::SaveProgress(const LevelData& levelData) {
    SaveProgress(levelData.Name, levelData.Stars);
}

void Progress::SaveProgress(const std::string& levelName, int16_t stars) {
    if (stars < 1 || stars > 3 || levelName.empty()) return;
    // With 2 stars stored, another 2 stops here without a write, while 3 goes on to replace it. An
    // unknown level counts as 0, so a first result of 1 passes.
    if (LevelResult(levelName) >= stars) return;
    if (int16_t* stored = _progress.Find(levelName))
        *stored = stars;
    else
        _progress.Add(levelName, stars);
    Persist();
}

void Progress::Persist() {
    // The count and the entries must come from the same list, since reading relies on the count to
    // know where the entries end.
    _file.Write(int32_t(_progress.All().size()), [this](engine::BinaryWriter& writer) {
        for (const auto& [name, stars] : _progress.All()) {
            writer.WriteString(name);
            writer.WriteInt16(stars);
        }
    });
}
