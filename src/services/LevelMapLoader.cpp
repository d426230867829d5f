/*
 * Turns the XML text into chapters in document order, going from file to text to chapters to
 * levels. Unusable elements are skipped one by one, but a bad round count ends the reading:
 * LoadLevels returns false and LoadChapters stops, keeping what was read until then. The results
 * gather in one member list, which the two public entry points clear first and return by
 * reference, so a caller must take the list before the loader goes or is used again.
 */
#include "services/LevelMapLoader.h"

#include <pugixml.hpp>

#include <charconv>

#include "engine/core/Log.h"
#include "services/Config.h"

#include "engine/io/Resources.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::list<LevelMap::Chapter>& LevelMapLoader::LoadFromXml() {
    _chapters.clear();
    auto text = engine::Resources::LoadText(Config::LevelsMapFile);
    if (!text) {
        engine::Log::Error("Can't find level map");
        return _chapters;
    }
    return LoadFromText(*text);
}

std::list<LevelMap::Chapter>& LevelMapLoader::LoadFromText(std::string_view xml) {
    _chapters.clear();
    pugi::xml_document document;
    // The length is passed explicitly because a string_view need not end in a null character.
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        engine::Log::Error(std::string("Level xml file not properly formatted ") + parsed.description() +
                           " at offset " + std::to_string(parsed.offset));
        return _chapters;
    }
    pugi::xml_node map = document.child("map");
    // A well-formed document without chapters gives an empty list, which LevelMap accepts as a map
    // without levels.
    if (!map || !map.child("chapter")) {
        engine::Log::Info("No chapter found");
        return _chapters;
    }
    LoadChapters(map);
    return _chapters;
}

void LevelMapLoader::LoadChapters(const pugi::xml_node& map) {
    for (pugi::xml_node element : map.children("chapter")) {
        if (!element.first_attribute()) {
            engine::Log::Info("Invalid chapter definition");
            continue;
        }
        std::string name = element.attribute("name").value();
        if (name.empty()) {
            engine::Log::Info("Empty chapter name");
            continue;
        }
        LevelMap::Chapter chapter{name, {}};
        // False means that a level had a bad round count; the levels before it are already in the
        // chapter.
        bool sound = LoadLevels(element, chapter);
        if (chapter.Levels.empty()) {
            engine::Log::Info("Chapter " + name + " has no levels");
        } else {
            _chapters.push_back(std::move(chapter));
        }
        // Tested only after the chapter is stored, so the sound levels ahead of the bad one stay
        // playable. If the third level of a chapter is bad, its first two are kept and later
        // chapters are not read.
        if (!sound) return;
    }
}

bool LevelMapLoader::LoadLevels(const pugi::xml_node& chapterElement, LevelMap::Chapter& chapter) {
    for (pugi::xml_node element : chapterElement.children("level")) {
        if (!element.first_attribute()) {
            engine::Log::Info("Invalid level definition");
            continue;
        }
        pugi::xml_attribute name = element.attribute("name");
        pugi::xml_attribute isolated = element.attribute("isolated");
        pugi::xml_attribute rounds = element.attribute("rounds");
        pugi::xml_attribute music = element.attribute("music");
        // The isolated attribute only has to be present and may be empty; name, rounds and music
        // also need a value.
        if (!name || !*name.value() || !isolated || !rounds || !*rounds.value() || !music ||
            !*music.value()) {
            engine::Log::Info("Missing or incorrect level attributes");
            continue;
        }
        auto roundCount = ParseRounds(rounds.value());
        if (!roundCount) {
            engine::Log::Error(std::string("Level map: the rounds \"") + rounds.value() + "\" of level " +
                               name.value() + " are not a 16-bit number; the rest of the map is not read");
            return false;
        }
        LevelMap::Level level;
        level.Name = name.value();
        // Only the exact text "1" counts as true; "true" or " 1" gives false.
        level.Isolated = std::string_view(isolated.value()) == "1";
        level.Rounds = *roundCount;
        // A missing and an empty background both leave BgName unset, which LevelMap later passes
        // on as an empty string.
        if (pugi::xml_attribute bg = element.attribute("bg"); bg && *bg.value()) level.BgName = bg.value();
        level.MusicName = music.value();
        chapter.Levels.push_back(std::move(level));
    }
    return true;
}

// " +12 " gives 12 and "-3" gives -3, while "12a", "40000" and blank text give nullopt. The sign
// of the number is not judged here.
std::optional<int16_t> LevelMapLoader::ParseRounds(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed by hand. The check after
    // it keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int16_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that is no digit, so the end pointer is
    // compared as well; the error code covers overflow and text without digits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
