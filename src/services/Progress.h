#pragma once
// The best result (1 to 3 stars) of every level the player has finished, kept in ".progress" in the
// persistent data folder: read whole at construction, written whole on every improvement. Results only
// ever improve. Owned by Player.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/NamedEntries.h"
#include "services/PlayerFile.h"

class LevelData;

class Progress {
public:
    // The file ".progress" in the running application's persistent data folder (in memory only without one).
    Progress();
    explicit Progress(std::string path);

    // The stored stars of the level, 0 if none.
    int16_t LevelResult(const std::string& name) const;
    // Stores the level's Stars when it is 1 to 3 and better than the stored result.
    void SaveProgress(const LevelData& levelData);
    void SaveProgress(const std::string& levelName, int16_t stars);
    void Persist();

    // Level names and results in the order they were first stored.
    const std::vector<std::pair<std::string, int16_t>>& Entries() const { return _progress.All(); }

private:
    std::string _path;
    NamedEntries<int16_t> _progress;
    PlayerFile _file;
};
