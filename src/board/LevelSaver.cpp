#include "board/LevelSaver.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/LevelData.h"
#include "services/Config.h"

namespace {

void WriteInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto v = uint32_t(value);
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 24));
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// The name becomes part of a file path: it must stay a plain file name inside the levels folder.
bool LevelSaver::IsSafeLevelName(const std::string& name) {
    if (name.find("..") != std::string::npos) return false;
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f;
    });
}

std::string LevelSaver::PlayableProblem(const LevelData& levelData) {
    if (levelData.GameTokensToChooseFrom.empty()) return "ERROR: No token type to choose from";
    if (levelData.StarsLeft != 3) return "ERROR: Level has to have exactly 3 stars";
    return {};
}

LevelSaver::LevelSaver(FrameController* frameController, std::string resourcesFolder)
    : _frameController(frameController), _resourcesFolder(std::move(resourcesFolder)) {}

std::string LevelSaver::LevelPath(const std::string& levelName) const {
    return _resourcesFolder + Config::LevelsPath + levelName + ".bytes";
}

std::vector<uint8_t> LevelSaver::Serialize(const LevelData& levelData) const {
    const int sizeX = levelData.LevelSizeX;
    const int sizeZ = levelData.LevelSizeZ;
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(36 + 4 * sizeX * sizeZ) + 4 * levelData.GameTokensToChooseFrom.size());
    WriteInt32(bytes, sizeX);
    WriteInt32(bytes, sizeZ);
    for (int z = 0; z < sizeZ; ++z) {
        for (int x = 0; x < sizeX; ++x) {
            const GameToken* token = _frameController->TokenAt(x, z);
            WriteInt32(bytes, int32_t(token ? token->Type : GameToken::TypeEnum::PlaygroundReducer));
        }
    }
    for (int z = 0; z < sizeZ; ++z) {
        for (int x = 0; x < sizeX; ++x) {
            const GameToken* token = _frameController->TokenAt(x, z);
            if (token && token->IsStarGameToken) {
                WriteInt32(bytes, z);
                WriteInt32(bytes, x);
            }
        }
    }
    WriteInt32(bytes, int32_t(levelData.GameTokensToChooseFrom.size()));
    for (auto kind : levelData.GameTokensToChooseFrom) WriteInt32(bytes, int32_t(kind));
    return bytes;
}

std::string LevelSaver::Save(const LevelData& levelData, const std::string& levelName) {
    if (IsBlank(levelName)) return "ERROR: Level name can't be empty";
    if (!IsSafeLevelName(levelName))
        return "ERROR: Level name can't contain path separators, \"..\" or control characters";
    if (std::string problem = PlayableProblem(levelData); !problem.empty()) return problem;

    const std::vector<uint8_t> bytes = Serialize(levelData);
    const std::filesystem::path path = LevelPath(levelName);
    const std::filesystem::path temporary = path.string() + ".tmp";
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return "ERROR: Level file " + path.string() + " could not be written";
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "ERROR: Level file " + path.string() + " could not be written";
    }
    return "Level saved";
}
