// Every chapter's story and teaching material as shipped, chapter by chapter as the map lists them:
// every definition reads cleanly and has chat, a chapter opens with an intro and closes with an outro,
// every text the player sees is translated, and every picture a definition or the map leads to is baked.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"
#include "services/AssetBundleDownloader.h"
#include "services/L10n.h"
#include "ui/level/MessageData.h"
#include "ui/level/StoryText.h"

namespace {

const std::string Data = VEXMOOR_TEST_DATA_DIR;

std::set<std::string> LangKeys(const std::string& language) {
    auto text = engine::Files::ReadTextFile(Data + "/Resources/Lang/" + language + ".txt");
    EXPECT_TRUE(text) << language;
    L10n::Dict.clear();
    if (text) L10n::ParseLangText(*text);
    std::set<std::string> keys;
    for (auto& [key, value] : L10n::Dict)
        if (!value.empty()) keys.insert(key);
    L10n::Dict.clear();
    return keys;
}

struct MapLevel {
    std::string Name, Background;
};

// The levels of the map's n-th chapter (from 1), with the chapter's name.
std::vector<MapLevel> ChapterLevels(int number, std::string& name) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file((Data + "/Resources/map.xml").c_str()));
    std::vector<MapLevel> levels;
    int n = 0;
    for (pugi::xml_node chapter : document.child("map").children("chapter")) {
        if (++n != number) continue;
        name = chapter.attribute("name").as_string();
        for (pugi::xml_node level : chapter.children("level"))
            levels.push_back({level.attribute("name").as_string(), level.attribute("bg").as_string()});
    }
    return levels;
}

// A chapter and the fewest tutorial cards its levels hold: the first chapter teaches the basics, the
// bog's isolation in earnest needs one, the chapters after it teach what is new.
struct ChapterCase {
    int Number;
    int Tutorials;
};

class ChapterContent : public ::testing::TestWithParam<ChapterCase> {
protected:
    static std::unique_ptr<engine::AssetBundle> Bundle(const std::string& name) {
        return engine::AssetBundle::LoadFromFile(Data + "/StreamingAssets/" + name + ".sd");
    }
    // The high-definition bundle as the download server holds it.
    static std::unique_ptr<engine::AssetBundle> HdBundle(const std::string& name) {
        return engine::AssetBundle::LoadFromFile(
            Data + "/bundle-server/" + AssetBundleDownloader::AssetBundlesVersion() + "/" +
            AssetBundleDownloader::GetPlatformFolder() + "/" + name + ".hd");
    }
};

TEST_P(ChapterContent, DefinitionsReadAndEveryTextIsTranslatedAndEveryPictureBaked) {
    const ChapterCase chapter = GetParam();
    std::string chapterName;
    const std::vector<MapLevel> levels = ChapterLevels(chapter.Number, chapterName);
    ASSERT_EQ(levels.size(), 6u) << "chapter " << chapter.Number;
    std::map<std::string, std::set<std::string>> translated{{"Czech", LangKeys("Czech")},
                                                            {"Russian", LangKeys("Russian")}};
    const std::string storyBundle = "story/chapter" + std::to_string(chapter.Number);
    auto story = Bundle(storyBundle);
    auto storyHd = HdBundle(storyBundle);
    auto icons = Bundle("tutorial");
    auto overlays = Bundle("tutorialoverlay");
    auto backgrounds = Bundle("backgrounds");
    ASSERT_TRUE(story && storyHd && icons && overlays && backgrounds) << storyBundle;
    std::set<std::string> chapterKeys{chapterName};
    int tutorials = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string& level = levels[i].Name;
        SCOPED_TRACE(level);
        EXPECT_TRUE(backgrounds->Contains(levels[i].Background)) << levels[i].Background;
        auto text = engine::Files::ReadTextFile(Data + "/Resources/LevelsDefs/" + level + ".xml");
        ASSERT_TRUE(text);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text->c_str()));
        pugi::xml_node root = document.child("level");
        ASSERT_TRUE(root);
        std::set<std::string> keys;
        int messages = 0;
        for (pugi::xml_node node : root.child("messages").children("message")) {
            auto message = MessageData::FromXml(node);
            ASSERT_TRUE(message) << node.child_value();
            keys.insert(node.child_value());
            ++messages;
        }
        EXPECT_GE(messages, 4);
        for (const char* part : {"intro", "outro"}) {
            int n = 0;
            for (pugi::xml_node node : root.child(part).children("screen")) {
                EXPECT_NO_THROW(StoryText::FromXml(node));
                keys.insert(node.child_value());
                ++n;
                std::string picture = level + "_" + part + std::to_string(n);
                EXPECT_TRUE(story->Contains(picture)) << picture;
                EXPECT_TRUE(storyHd->Contains(picture)) << picture << " (hd)";
            }
            // A chapter opens with its story and closes with it; the game's last outro is the ending.
            const bool opens = std::string(part) == "intro" && i == 0;
            const bool closes = std::string(part) == "outro" && i + 1 == levels.size();
            if (opens || closes) {
                EXPECT_GT(n, 0) << "no " << part;
            }
        }
        if (pugi::xml_node tutorial = root.child("tutorial")) {
            ++tutorials;
            EXPECT_TRUE(icons->Contains(std::string("tut_") + tutorial.attribute("icon").value()));
            if (*tutorial.attribute("overlay").value()) {
                EXPECT_TRUE(overlays->Contains(std::string("tut_") + tutorial.attribute("overlay").value()));
            }
            keys.insert(tutorial.child_value());
        }
        for (const std::string& key : keys)
            for (auto& [language, dictionary] : translated)
                EXPECT_TRUE(dictionary.count(L10n::FixString(key))) << language << ": " << key;
    }
    for (auto& [language, dictionary] : translated)
        EXPECT_TRUE(dictionary.count(chapterName)) << language << ": " << chapterName;
    EXPECT_GE(tutorials, chapter.Tutorials);
}

INSTANTIATE_TEST_SUITE_P(EveryChapter, ChapterContent,
                         ::testing::Values(ChapterCase{1, 4}, ChapterCase{2, 1}, ChapterCase{3, 1},
                                           ChapterCase{4, 1}, ChapterCase{5, 1}, ChapterCase{6, 1},
                                           ChapterCase{7, 1}, ChapterCase{8, 0}, ChapterCase{9, 0}),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param.Number); });

}  // namespace
