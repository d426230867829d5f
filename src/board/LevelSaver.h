#pragma once
// Writes the board as a level file for the editor and returns the editor's message ("ERROR: ..." or
// "Level saved"). Made by the level flow over its grid for each save.
#include <cstdint>
#include <string>
#include <vector>

class FrameController;
class LevelData;

class LevelSaver {
public:
    // resourcesFolder: where level files go, ending in "/"; the development project's resource folder
    // by default, so that the next build packages the level.
    explicit LevelSaver(FrameController* frameController, std::string resourcesFolder = "Assets/Resources/");

    // Checks in this order: empty name, unsafe name (path separators, "..", control characters), no kind
    // to choose from, not exactly 3 stars. Writes a temporary file and renames it over the old one, so a
    // failed write never leaves a half-written level in place of a good one.
    std::string Save(const LevelData& levelData, const std::string& levelName);
    // The level file's bytes for the board as it is now.
    std::vector<uint8_t> Serialize(const LevelData& levelData) const;
    // The path Save writes for a name.
    std::string LevelPath(const std::string& levelName) const;
    // A name that stays a plain file name inside the levels folder: no path separators, "..", or
    // control characters (blank names are refused separately).
    static bool IsSafeLevelName(const std::string& levelName);
    // Why the level could not be written as a level file (no kind to choose from, not exactly 3 stars),
    // as the saver's message; empty when it can.
    static std::string PlayableProblem(const LevelData& levelData);

private:
    FrameController* _frameController;
    std::string _resourcesFolder;
};
