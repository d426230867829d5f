/*
 * Checks the shipped data rather than code: the Czech and Russian files against each other, and
 * the chapter names of the shipped map against both. Parse runs a file through the real L10n
 * parser, so malformed text or a repeated key shows up as it would in the game.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "services/L10n.h"
#include "services/LevelMapLoader.h"

namespace {

// The parser adds to the static Dict, so the result is copied out and Dict emptied again. Without
// that, the second language would keep the first one's values for every key they share.
std::map<std::string, std::string> Parse(const std::string& language) {
    std::ifstream file(std::string(VEXMOOR_TEST_SOURCE_DIR) + "/../assets/Resources/Lang/" + language +
                       ".txt");
    std::stringstream text;
    text << file.rdbuf();
    L10n::Dict.clear();
    L10n::ParseLangText(text.str());
    std::map<std::string, std::string> dict = L10n::Dict;
    L10n::Dict.clear();
    return dict;
}

// The shipped translations: every entry well formed, each key once, and the same keys in both files.
TEST(LanguageFiles, CzechAndRussianTranslateTheSameTextsOnceEach) {
    engine::LogCapture log;
    auto czech = Parse("Czech");
    auto russian = Parse("Russian");
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
    // A file that could not be opened gives an empty dictionary, and two empty ones would compare
    // as equal below.
    EXPECT_GT(czech.size(), 50u);
    std::vector<std::string> czechKeys, russianKeys;
    for (const auto& [key, value] : czech) {
        czechKeys.push_back(key);
        EXPECT_FALSE(value.empty()) << key;
    }
    for (const auto& [key, value] : russian) {
        russianKeys.push_back(key);
        EXPECT_FALSE(value.empty()) << key;
    }
    // Maps iterate in key order, so this compares the sets of keys whatever their order in the
    // files.
    EXPECT_EQ(czechKeys, russianKeys);
    EXPECT_EQ(czech.at("Donation system couldn't be initialized.\nPlease try again later."),
              "Platební systém se nepodařilo spustit.\nZkus to prosím později.");
}

// The map's chapter names are shown translated.
TEST(LanguageFiles, EveryChapterOfTheShippedMapIsTranslated) {
    std::ifstream file(std::string(VEXMOOR_TEST_SOURCE_DIR) + "/../assets/Resources/map.xml");
    std::stringstream text;
    text << file.rdbuf();
    engine::LogCapture log;
    LevelMapLoader loader;
    auto chapters = loader.LoadFromText(text.str());
    // Even Info entries fail the test, because the loader reports a rejected level or chapter at
    // that level.
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_FALSE(chapters.empty());
    auto czech = Parse("Czech");
    auto russian = Parse("Russian");
    for (const auto& chapter : chapters) {
        EXPECT_TRUE(czech.count(chapter.Name)) << chapter.Name;
        EXPECT_TRUE(russian.count(chapter.Name)) << chapter.Name;
    }
}

}  // namespace
