#pragma once
// Reads the level map "map" (XML: <map><chapter name><level name isolated rounds music bg/>...) into
// the ordered list of chapters. Skips bad chapters and levels with a logged message. Used once per
// process by LevelMap, which takes the list.
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "services/LevelMap.h"

namespace pugi {
class xml_node;
}

class LevelMapLoader {
public:
    // Empties the list, reads the packaged map and returns the chapters it holds.
    std::list<LevelMap::Chapter>& LoadFromXml();
    // The same from the text of a map file.
    std::list<LevelMap::Chapter>& LoadFromText(std::string_view xml);

    void LoadChapters(const pugi::xml_node& map);
    // False when a level's rounds are not a 16-bit decimal number: the map file is broken there and
    // loading stops.
    bool LoadLevels(const pugi::xml_node& chapterElement, LevelMap::Chapter& chapter);

    // A decimal 16-bit integer with optional surrounding white space and sign, as the map stores it.
    static std::optional<int16_t> ParseRounds(std::string_view text);

private:
    std::list<LevelMap::Chapter> _chapters;
};
