// Chapter 1's story and teaching material as shipped: every definition reads cleanly, every text the
// player sees is translated, and every picture a definition leads to is baked.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"
#include "services/L10n.h"
#include "ui/level/MessageData.h"
#include "ui/level/StoryText.h"

namespace {

const std::string Data = VEXMOOR_TEST_DATA_DIR;
// These names lead to both the definition files and the story pictures, so they must match the
// shipped file names.
const char* const Levels[] = {"level01", "level02", "level03", "level04", "level05", "level06"};

// Returns the keys that have a non-empty translation; a key listed with an empty value counts as
// untranslated. Parsing fills the static L10n::Dict, which is cleared before and after so that
// neither language sees the other's entries nor later code finds them.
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

class ChapterOneContent : public ::testing::Test {
protected:
    static std::unique_ptr<engine::AssetBundle> Bundle(const std::string& name) {
        return engine::AssetBundle::LoadFromFile(Data + "/StreamingAssets/" + name + ".sd");
    }
};

TEST_F(ChapterOneContent, DefinitionsReadAndEveryTextIsTranslatedAndEveryPictureBaked) {
    std::map<std::string, std::set<std::string>> translated{{"Czech", LangKeys("Czech")},
                                                            {"Russian", LangKeys("Russian")}};
    auto story = Bundle("story/chapter1");
    auto icons = Bundle("tutorial");
    auto overlays = Bundle("tutorialoverlay");
    // The bundles are dereferenced throughout the loop, so a missing one has to end the test here.
    ASSERT_TRUE(story && icons && overlays);
    int intros = 0, outros = 0, tutorials = 0, messages = 0;
    for (const char* level : Levels) {
        SCOPED_TRACE(level);
        auto text = engine::Files::ReadTextFile(Data + "/Resources/LevelsDefs/" + level + ".xml");
        ASSERT_TRUE(text);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text->c_str()));
        pugi::xml_node root = document.child("level");
        ASSERT_TRUE(root);
        // Gathers the level's chat, story and tutorial texts; being a set, it looks up a repeated
        // text only once.
        std::set<std::string> keys;
        for (pugi::xml_node node : root.child("messages").children("message")) {
            auto message = MessageData::FromXml(node);
            ASSERT_TRUE(message) << node.child_value();
            keys.insert(node.child_value());
            ++messages;
        }
        for (const char* part : {"intro", "outro"}) {
            int n = 0;
            // A level without this part yields an empty node, so the loop does not run and n stays
            // 0.
            for (pugi::xml_node node : root.child(part).children("screen")) {
                EXPECT_NO_THROW(StoryText::FromXml(node));
                keys.insert(node.child_value());
                ++n;
                // Screens are numbered from 1, so the first intro screen of level01 needs the
                // picture level01_intro1.
                std::string picture = std::string(level) + "_" + part + std::to_string(n);
                EXPECT_TRUE(story->Contains(picture)) << picture;
            }
            (std::string(part) == "intro" ? intros : outros) += n;
        }
        if (pugi::xml_node tutorial = root.child("tutorial")) {
            ++tutorials;
            EXPECT_TRUE(icons->Contains(std::string("tut_") + tutorial.attribute("icon").value()));
            // pugixml returns an empty string for an absent attribute, so reading the first
            // character is valid and a card without an overlay skips the check.
            if (*tutorial.attribute("overlay").value()) {
                EXPECT_TRUE(overlays->Contains(std::string("tut_") + tutorial.attribute("overlay").value()));
            }
            keys.insert(tutorial.child_value());
        }
        for (const std::string& key : keys)
            for (auto& [language, dictionary] : translated)
                EXPECT_TRUE(dictionary.count(L10n::FixString(key))) << language << ": " << key;
    }
    EXPECT_GT(intros, 0);
    EXPECT_GT(outros, 0);
    EXPECT_GE(tutorials, 4);
    // A total over the six levels, at least 24: a level with three messages passes if another has
    // five.
    EXPECT_GE(messages, 6 * 4);
}

}  // namespace
