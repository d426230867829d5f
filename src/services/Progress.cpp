#include "services/Progress.h"

#include <algorithm>

#include "board/LevelData.h"
#include "engine/core/Application.h"

namespace {
std::string DefaultPath() {
    const engine::Application* app = engine::Application::Get();
    return app ? app->PersistentDataPath() + "/.progress" : std::string();
}
}  // namespace

Progress::Progress() : Progress(DefaultPath()) {}

Progress::Progress(std::string path) : _path(std::move(path)), _file(_path) {
    _file.Read([this](engine::BinaryReader& reader) {
        std::string name = reader.ReadString();
        int16_t stars = reader.ReadInt16();
        if (!reader.Ok()) return;
        // A level listed twice keeps its better result: never lose what the player had.
        auto known = _index.find(name);
        if (known != _index.end())
            _progress[known->second].second = std::max(_progress[known->second].second, stars);
        else
            Store(name, stars);
    });
}

int16_t Progress::LevelResult(const std::string& name) const {
    auto known = _index.find(name);
    return known != _index.end() ? _progress[known->second].second : int16_t(0);
}

void Progress::SaveProgress(const LevelData& levelData) {
    SaveProgress(levelData.Name, levelData.Stars);
}

void Progress::SaveProgress(const std::string& levelName, int16_t stars) {
    if (stars < 1 || stars > 3) return;
    if (LevelResult(levelName) >= stars) return;
    auto known = _index.find(levelName);
    if (known != _index.end())
        _progress[known->second].second = stars;
    else
        Store(levelName, stars);
    Persist();
}

void Progress::Persist() {
    _file.Write(int32_t(_progress.size()), [this](engine::BinaryWriter& writer) {
        for (const auto& [name, stars] : _progress) {
            writer.WriteString(name);
            writer.WriteInt16(stars);
        }
    });
}

void Progress::Store(const std::string& name, int16_t stars) {
    _index.emplace(name, _progress.size());
    _progress.emplace_back(name, stars);
}
