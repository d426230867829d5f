// The baked data against the names the game composes: every sprite the board and the level screen ask
// the sprite manager for is in the location table and in its bundle, at both resolutions where the
// bundle is downloadable, and no lookup logs a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "board/GameToken.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/Files.h"
#include "services/Config.h"
#include "services/SpriteManager.h"
#include "ui/level/GameOver.h"

namespace {

using engine::Log;
using engine::LogCapture;
using Type = GameToken::TypeEnum;
using Face = GameToken::FaceType;

const std::string Data = VEXMOOR_TEST_DATA_DIR;
// Mirrors the folder layout the baker writes for the download server: version, then platform. The
// trailing slash lets a bundle name such as story/chapter1 be appended directly, its own slash
// becoming a subfolder.
const std::string HdFolder = Data + "/bundle-server/00000000000000000000000000000001/android/";

// Reads a 32-bit count followed by that many pairs of sprite name and bundle name. A missing file
// gives an empty map, which the caller has to reject, since its loops would otherwise pass without
// checking anything.
std::map<std::string, std::string> ReadLocationTable() {
    std::map<std::string, std::string> table;
    auto bytes = engine::Files::ReadFile(Data + "/Resources/assetBundlesOfAssets.bytes");
    if (!bytes) return table;
    engine::BinaryReader reader(*bytes, "assetBundlesOfAssets");
    int32_t count = reader.ReadInt32();
    // Testing Ok() on each round ends the loop at the first failed read, so a corrupt, huge count
    // cannot keep it running.
    for (int32_t i = 0; i < count && reader.Ok(); ++i) {
        std::string sprite = reader.ReadString();
        std::string bundle = reader.ReadString();
        // Tested after both strings, so a pair cut off in the middle never enters the table.
        if (reader.Ok()) table.emplace(sprite, bundle);
    }
    // EXPECT rather than ASSERT, because the fatal macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(reader.Ok()) << reader.Error();
    // Bytes left over mean that the count is lower than the number of pairs written.
    EXPECT_TRUE(reader.AtEnd());
    return table;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// One headless application serves the whole suite, while GoogleTest builds a new fixture, and with
// it a new SpriteManager, for each test.
class BakedSpritesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::ApplicationOptions options;
        options.DataDir = testing::TempDir() + "/vexmoor-assets-test";
        // The baked data under test is the shipped folder; the data folder above is a scratch one
        // in the temporary directory.
        options.ShippedDir = Data;
        options.Headless = true;
        app = std::make_unique<engine::Application>(options);
    }
    static void TearDownTestSuite() { app.reset(); }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test asks an unloaded
    // manager for sprites.
    void SetUp() override { ASSERT_TRUE(sprites.LoadAssetBundles()); }

    // The sprite exists, its atlas decodes, and asking for it logged nothing.
    void ExpectSprite(const engine::SpritePtr& sprite, const std::string& what) {
        // This returns from the helper only: the texture line is not reached with a null sprite,
        // yet the calling test goes on, so one run reports every missing name.
        ASSERT_NE(sprite, nullptr) << what;
        EXPECT_NE(sprite->GetTexture(), nullptr) << what;
    }

    static inline std::unique_ptr<engine::Application> app;
    SpriteManager sprites;
};

TEST_F(BakedSpritesTest, EveryNameTheBoardComposesResolves) {
    // Created in the test body, hence after SetUp has loaded the bundles; the counts at the end
    // are about the lookups made below.
    LogCapture log;
    for (int type = 0; type <= 10; ++type) {
        ExpectSprite(sprites.GetTokenSprite(Type(type)), "token " + std::to_string(type));
        ExpectSprite(sprites.GetTokenFace(Type(type), Face::Default), "default face " + std::to_string(type));
    }
    // Only types 0 to 7 are asked for the twelve numbered faces, 96 sprites in all. Types 8 to 10
    // are checked for their shape and default face alone.
    for (int type = 0; type <= 7; ++type)
        for (int face = 1; face <= 12; ++face)
            ExpectSprite(sprites.GetTokenFace(Type(type), Face(face)),
                         SpriteManager::Names::TokenFace(type, face));
    ExpectSprite(sprites.GetIsolatedMarkSprite(), "default isolated mark");
    for (int rounds = 1; rounds <= 4; ++rounds)
        ExpectSprite(sprites.GetIsolatedMarkSprite(rounds), "bruises" + std::to_string(rounds));
    ExpectSprite(sprites.GetStarMarkSprite(), "star mark");
    ExpectSprite(sprites.GetStarMarkFrameSprite(1), "star mark frame");
    ExpectSprite(sprites.GetFrameBackground(), "frame background");
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(BakedSpritesTest, EveryNameTheLevelScreenComposesResolves) {
    LogCapture log;
    // Beyond the usual rounds, a negative one and a two-digit one must also lead to a picture.
    for (int round : {-1, 0, 1, 2, 3, 4, 20}) ExpectSprite(sprites.GetCounterSprite(round), "counter");
    for (bool faded : {false, true})
        for (bool empty : {false, true}) ExpectSprite(sprites.GetGUIStarSprite(faded, empty), "star");
    for (const char* button : {"Restart", "Menu", "Skip", "Play", "Pwyw", "GameOverRestartButton"})
        ExpectSprite(sprites.GetGUIButtonSprite(button), button);
    for (auto reason :
         {UI::GameOver::Reason::Moves, UI::GameOver::Reason::Stars, UI::GameOver::Reason::Rounds})
        ExpectSprite(sprites.GetGameOverReason(reason), "game over picture");
    // The score picture has the language in its name, so each configured language needs its own
    // three, for one to three stars.
    for (const auto& [language, display] : Config::Languages)
        for (int stars = 1; stars <= 3; ++stars)
            ExpectSprite(sprites.GetSprite(SpriteManager::Names::ScoreStatus(stars, language)), language);
    ExpectSprite(sprites.GetChatBubbleBorder(), "chat bubble");
    ExpectSprite(sprites.GetChatBubbleBackground(), "chat bubble background");
    ExpectSprite(sprites.GetChatIcon(), "chat icon");
    ExpectSprite(sprites.GetChatCounter(), "chat counter");
    ExpectSprite(sprites.GetChatBackground(), "chat background");
    ExpectSprite(sprites.GetBubbleSprite(), "speaker bubble");
    for (int16_t n = 1; n <= 3; ++n) ExpectSprite(sprites.GetBubbleSymbolSprite(n), "bubble symbol");
    for (const auto& part : sprites.GetIpadBackground()) ExpectSprite(part, "tablet background");
    for (const auto& part : sprites.GetIphoneBackground()) ExpectSprite(part, "phone background");
    // The loop over the parts would pass on an empty list, so the number of tablet parts is
    // checked separately.
    EXPECT_EQ(sprites.GetIpadBackground().size(), 2u);
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

// Layout depends on these sizes: cells are FramesDistance (2 world units) apart, the top ledge is as
// high as "Restart", and 9-slice pieces carry their borders.
TEST_F(BakedSpritesTest, LayoutSizesAreThoseTheScreensAreBuiltFor) {
    auto frame = sprites.GetFrameBackground();
    ASSERT_NE(frame, nullptr);
    // Has to match the cell distance exactly: a narrower background would leave gaps between
    // neighbouring cells, a wider one would overlap them.
    EXPECT_EQ(frame->WorldSize().X, 2.0f);
    EXPECT_EQ(frame->WorldSize().Y, 2.0f);
    for (int type = 0; type <= 10; ++type) {
        auto token = sprites.GetTokenSprite(Type(type));
        ASSERT_NE(token, nullptr);
        // An upper limit only. A token may be smaller than its cell, but a wider one would reach
        // into the next.
        EXPECT_LE(token->WorldSize().X, 2.0f);
    }
    for (const char* sliced : {"ChatBubble", "ChatBubbleBackground", "ChatBackground"}) {
        auto sprite = sprites.GetSprite(sliced);
        ASSERT_NE(sprite, nullptr);
        // With a zero border there are no fixed edges to keep, and the corners would stretch with
        // the rest of the picture.
        EXPECT_FALSE(sprite->Border.IsZero()) << sliced;
    }
    EXPECT_EQ(sprites.GetChatBubbleBorder()->NativeSize(), sprites.GetChatBubbleBackground()->NativeSize());
}

TEST(BakedBundlesTest, DownloadableBundlesExistAtBothResolutionsWithTheSameLayout) {
    std::map<std::string, std::string> table = ReadLocationTable();
    ASSERT_FALSE(table.empty());
    // The table turned round, bundle to sprites. Because the map is walked in key order, each list
    // comes out sorted, and the comparisons with SpriteNames() below therefore also require the
    // bundles to list their sprites in that order.
    std::map<std::string, std::vector<std::string>> byBundle;
    for (const auto& [sprite, bundle] : table) {
        // Table keys must already be lower case: the lambda lowers a copy, and "Box" would differ
        // from "box". The unsigned char parameter matters because tolower is undefined for
        // negative char values.
        EXPECT_EQ(sprite, [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            return s;
        }(sprite));
        byBundle[bundle].push_back(sprite);
    }
    for (const auto& [bundleName, names] : byBundle) {
        SCOPED_TRACE(bundleName);
        bool remote = Listed(Config::RemoteAssetBundleNames, bundleName);
        // A bundle in neither configured list has no known set of files to check, so the test
        // stops here.
        ASSERT_TRUE(remote || Listed(Config::OnlySDAssetBundleNames, bundleName));
        auto sd = engine::AssetBundle::LoadFromFile(Data + "/StreamingAssets/" + bundleName + ".sd");
        ASSERT_NE(sd, nullptr);
        EXPECT_EQ(sd->SpriteNames(), names);
        // A bundle that is not downloadable has no high-definition twin, and its single version is
        // baked at the full 100 pixels per unit.
        if (!remote) {
            EXPECT_FALSE(std::filesystem::exists(HdFolder + bundleName + ".hd"));
            for (const auto& name : names) EXPECT_EQ(sd->LoadSprite(name)->PixelsPerUnit, 100) << name;
            continue;
        }
        auto hd = engine::AssetBundle::LoadFromFile(HdFolder + bundleName + ".hd");
        ASSERT_NE(hd, nullptr);
        EXPECT_EQ(hd->SpriteNames(), names);
        for (const auto& name : names) {
            SCOPED_TRACE(name);
            auto low = sd->LoadSprite(name), high = hd->LoadSprite(name);
            ASSERT_TRUE(low && high);
            // Half the density goes with half the pixels, which keeps the layout size: 10 pixels
            // at 50 per unit cover as much as 20 at 100.
            EXPECT_EQ(low->PixelsPerUnit, 50);
            // The ratio is about 2, but rounding shrinks it for tiny pictures: 3 pixels halved and
            // rounded up to 2 still pass, as 3 is more than 2.8.
            EXPECT_GT(high->PixelSize().Y, low->PixelSize().Y * 1.4f);
            // The same layout size at both resolutions, within the rounding of a halved pixel.
            EXPECT_NEAR(low->NativeSize().X, high->NativeSize().X, 2.0f);
            EXPECT_NEAR(low->NativeSize().Y, high->NativeSize().Y, 2.0f);
            EXPECT_NE(high->GetTexture(), nullptr);
        }
    }
}

}  // namespace
