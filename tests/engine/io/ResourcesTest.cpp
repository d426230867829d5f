/*
 * Builds a small resource folder on disk for each test and checks how names without extensions
 * turn into files. Every test goes through the one root set with Resources::SetRoot, which is
 * shared by the whole process, so the fixture sets it last, once the files exist, and clears it
 * afterwards. One file is placed beside the root, so that a name leading outside would find
 * something real.
 */
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

using engine::Files;
using engine::LogCapture;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = data / "Resources";
        Files::CreateFolders(root + "/Levels");
        Files::CreateFolders(root + "/Fonts");
        Files::CreateFolders(root + "/Lang");
        Put("map.xml", "<map/>");
        // The length is given because the data holds a zero byte; built from the literal alone,
        // the string would end after the first byte.
        Put("Levels/level01.bytes", std::string("\x01\x00\x02", 3));
        // Also begins with "level01.", so a lookup that compared only the start of the name could
        // return this text instead of the three bytes.
        Put("Levels/level01.bytes.bak", "stale copy");
        Put("Fonts/Neucha.otf", "otf");
        Put("Fonts/PatrickHand.ttf", "ttf");
        Put("Fonts/PatrickHand.otf", "otf");
        Put("Lang/Czech.txt", "\xEF\xBB\xBFPříliš");
        Files::WriteFileAtomic(data / "secret.txt", std::string_view("outside"));
        Resources::SetRoot(root);
    }
    // Runs before the TempFolder member is destroyed, so the shared root never names a deleted
    // folder.
    void TearDown() override { Resources::SetRoot({}); }
    void Put(const std::string& name, const std::string& text) {
        Files::WriteFileAtomic(root + "/" + name, text);
    }

    TempFolder data;
    std::string root;
};

TEST_F(ResourcesTest, FindsResourcesByPathWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("map"), "<map/>");
    EXPECT_EQ(Resources::LoadBytes("Levels/level01"), (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_EQ(Resources::LoadText("Lang/Czech"), "Příliš");  // without the byte-order mark
    EXPECT_TRUE(Resources::Exists("Levels/level01"));
}

TEST_F(ResourcesTest, ResolvesWithTheFirstMatchingExtension) {
    struct Case {
        const char* path;
        std::vector<std::string> extensions;
        std::string expected;
    };
    const Case cases[] = {
        {"Fonts/Neucha", {".ttf", ".otf"}, "Fonts/Neucha.otf"},
        {"Fonts/PatrickHand", {".ttf", ".otf"}, "Fonts/PatrickHand.ttf"},
        {"Fonts/PatrickHand", {".otf", ".ttf"}, "Fonts/PatrickHand.otf"},
        {"Fonts/Missing", {".ttf", ".otf"}, ""},
        {"Audio/ButtonClick", {".ogg", ".wav"}, ""},
        {"Fonts", {}, ""},
    };
    for (const auto& c : cases) {
        // An empty expectation stays empty; prefixing it would turn "not found" into the root
        // folder's path.
        const std::string expected = c.expected.empty() ? "" : root + "/" + c.expected;
        EXPECT_EQ(Resources::ResolvePath(c.path, c.extensions), expected) << c.path;
    }
}

TEST_F(ResourcesTest, MissingResourcesAreNone) {
    LogCapture log;
    // "Levels" is a folder, and "map.xml" exists but is asked for with its extension, which a
    // resource name leaves out.
    for (const char* path : {"Levels/level99", "Levels", "nothing/at/all", "map.xml"}) {
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_EQ(Resources::LoadBytes(path), std::nullopt) << path;
    }
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
}

TEST_F(ResourcesTest, RefusesNamesThatCouldLeaveTheFolder) {
    // secret.txt does exist at this absolute path, so an empty result comes from the refusal and
    // not from a missing file.
    const std::string outside = data / "secret";
    const char* names[] = {"../secret",
                           "Levels/../../secret",
                           "/etc/passwd",
                           outside.c_str(),
                           "Levels\\level01",
                           "Levels/\nlevel01",
                           "",
                           "Levels//level01",
                           "./map",
                           "Levels/",
                           "map\x7f"};
    for (const char* name : names) {
        // A new capture for each name, so a warning logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(Resources::IsSafeName(name)) << name;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_EQ(Resources::ResolvePath(name, {".txt"}), "") << name;
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Refused resource name")) << name;
    }
    EXPECT_TRUE(Resources::IsSafeName("Levels/level01"));
    // Spaces are allowed, and so are two dots inside a longer part; only a part that is exactly
    // ".." climbs.
    EXPECT_TRUE(Resources::IsSafeName("LevelsDefs/level 01 ..x"));
}

TEST_F(ResourcesTest, DefaultsToTheApplicationsDataFolder) {
    // Drops the fixture's root so that the default is used. The root then comes from ShippedDir
    // with "/Resources" added, not from DataDir, and constructing the Application is enough,
    // without Init.
    Resources::SetRoot({});
    engine::ApplicationOptions options;
    options.DataDir = data / "persistent";
    options.ShippedDir = data.Path();
    engine::Application app(options);
    EXPECT_EQ(Resources::Root(), root);
    EXPECT_EQ(Resources::LoadText("map"), "<map/>");
}
