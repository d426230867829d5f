/*
 * Pins down what Config answers for addresses, languages, fonts and token colours. Its calls are
 * static, so the address test first builds an engine::Application, whose options supply the folder
 * those calls use; the other tests need no such set-up.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "services/Config.h"

TEST(Config, BundleServerAddressDefaultsToTheShippedFolder) {
    engine::ApplicationOptions options;
    options.DataDir = testing::TempDir() + "/config-test";
    options.ShippedDir = "/opt/vex moor#2/data";
    engine::Application app(options);
    // Without a built-in address the shipped folder becomes a file URL, with the space escaped as
    // %20 and '#' as %23, since a bare '#' would start a fragment. AssetsPath below is a plain
    // path and stays unescaped.
    if (std::string(VEXMOOR_ASSET_BUNDLES_URL).empty())
        EXPECT_EQ(Config::AssetBundlesURL(), "file:///opt/vex%20moor%232/data/bundle-server/");
    else
        EXPECT_EQ(Config::AssetBundlesURL().back(), '/');
    EXPECT_EQ(Config::AssetsPath(), "/opt/vex moor#2/data/");
}

TEST(Config, LanguagesCycleInTheirListedOrder) {
    EXPECT_EQ(Config::NextLanguage("English"), "Czech");
    EXPECT_EQ(Config::NextLanguage("Czech"), "Russian");
    EXPECT_EQ(Config::NextLanguage("Russian"), "English");
    // An unlisted language leads to the first one in the cycle instead of failing.
    EXPECT_EQ(Config::NextLanguage("German"), "English");
    EXPECT_TRUE(Config::LanguageExists("Czech"));
    EXPECT_FALSE(Config::LanguageExists("German"));
    EXPECT_EQ(Config::LanguageDisplayName("Russian"), "Русский");
}

TEST(Config, FontsFollowTheLanguage) {
    EXPECT_EQ(Config::TextFontResource("Russian"), "Fonts/Neucha");
    EXPECT_EQ(Config::TextFontResource("Czech"), "Fonts/PatrickHand-Regular");
    EXPECT_EQ(Config::ChapterFontResource("Russian"), "Fonts/MarckScript-Regular");
    EXPECT_EQ(Config::ChapterFontResource("English"), "Fonts/HomemadeApple_czech_chars");
}

TEST(Config, TokenColoursLeaveOutTheKindsThatAreNeverIsolated) {
    EXPECT_EQ(Config::TokenColors.count(8), 0u);
    EXPECT_EQ(Config::TokenColors.count(10), 0u);
    EXPECT_EQ(Config::TokenColors.at(1), engine::Color::FromBytes(132, 67, 51));
    EXPECT_EQ(Config::TokenColors.at(9), engine::Color::Black());
}
