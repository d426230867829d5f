/*
 * Builds small asset bundles in memory, loads them back and checks what the loader hands out or
 * refuses. BundleContents describes a valid bundle by default, Write turns it into bytes, and a
 * test either uses it as it stands or spoils one thing before writing. The first tests follow
 * sprites and their shared atlas texture through the life of the bundle. The last ones expect a
 * null bundle and a logged error for spoiled contents, for cuts of a baked file and for an absent
 * file.
 */
#include "engine/io/AssetBundle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"

namespace {

using engine::AssetBundle;
using engine::Log;

// A 4 x 4 opaque red PNG.
const std::vector<uint8_t> TinyPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa9,
    0xf1, 0x9e, 0x7e, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x19, 0x33, 0x90, 0x2e, 0x00, 0x00, 0x3c, 0x40, 0x1f, 0xe1, 0x1a,
    0xf3, 0xa5, 0x48, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// One sprite record. Member order matters: BundleContents fills these by position, and Write puts
// them out in the same sequence. The defaults cover the whole 4 x 4 atlas.
struct SpriteEntry {
    std::string name;
    uint32_t atlas = 0;
    int32_t x = 0, y = 0, w = 4, h = 4;
    float pivotX = 0.5f, pivotY = 0.5f, ppu = 100;
    int32_t left = 0, bottom = 0, right = 0, top = 0;
};

// The defaults must stay loadable, since each damage case changes one thing and takes the refusal
// to come from that alone.
struct BundleContents {
    std::string magic = "VXAB";
    uint32_t version = AssetBundle::FormatVersion;
    std::vector<std::vector<uint8_t>> atlases = {TinyPng};
    // Both sprites sit exactly at the limits of the 4 x 4 atlas or inside them: "corner" ends at 2
    // + 2 = 4, and the side borders of "whole" take 1 + 2 = 3 of its 4 pixels.
    std::vector<SpriteEntry> sprites = {{"corner", 0, 2, 0, 2, 2, 0, 1, 50, 0, 0, 0, 0},
                                        {"whole", 0, 0, 0, 4, 4, 0.5f, 0.5f, 100, 1, 1, 2, 1}};
    // Added to the written count only, not to the records: with a delta of 1 the bundle announces
    // three sprites but carries two.
    uint32_t spriteCountDelta = 0;
    std::vector<uint8_t> trailing;
};

std::vector<uint8_t> Write(const BundleContents& contents) {
    engine::BinaryWriter w;
    // The magic goes out as bare bytes. With the version and the atlas count after it the header
    // is 12 bytes, so the first PNG's size starts at offset 12.
    w.WriteBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(contents.magic.data()),
                                          contents.magic.size()));
    w.WriteUInt32(contents.version);
    w.WriteUInt32(uint32_t(contents.atlases.size()));
    for (const auto& png : contents.atlases) {
        w.WriteUInt32(uint32_t(png.size()));
        w.WriteBytes(png);
    }
    w.WriteUInt32(uint32_t(contents.sprites.size()) + contents.spriteCountDelta);
    for (const SpriteEntry& s : contents.sprites) {
        w.WriteString(s.name);
        w.WriteUInt32(s.atlas);
        for (int32_t v : {s.x, s.y, s.w, s.h}) w.WriteInt32(v);
        for (float v : {s.pivotX, s.pivotY, s.ppu}) w.WriteSingle(v);
        for (int32_t v : {s.left, s.bottom, s.right, s.top}) w.WriteInt32(v);
    }
    w.WriteBytes(contents.trailing);
    return w.Bytes();
}

TEST(AssetBundleTest, ReadsSpritesWithTheirLayout) {
    auto bundle = AssetBundle::LoadFromMemory(Write({}), "test");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->SpriteNames(), (std::vector<std::string>{"corner", "whole"}));
    EXPECT_TRUE(bundle->Contains("whole"));
    EXPECT_FALSE(bundle->Contains("Whole"));  // names are stored and asked for in lower case

    engine::SpritePtr corner = bundle->LoadSprite("corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->Rect.X, 2);
    EXPECT_EQ(corner->Rect.Width, 2);
    EXPECT_EQ(corner->Pivot.Y, 1);
    EXPECT_EQ(corner->PixelsPerUnit, 50);
    // Two pixels at 50 per unit span as much as four at 100, hence 4 from a rect only 2 wide.
    EXPECT_EQ(corner->NativeSize().X, 4);             // half resolution keeps the layout size
    EXPECT_EQ(bundle->LoadSprite("corner"), corner);  // one object per name

    engine::SpritePtr whole = bundle->LoadSprite("whole");
    EXPECT_EQ(whole->Border, (engine::SpriteBorder{1, 1, 2, 1}));
    EXPECT_EQ(bundle->LoadSprite("missing"), nullptr);
}

TEST(AssetBundleTest, TheAtlasTextureIsMadeOnFirstUseAndSharedBySprites) {
    auto bundle = AssetBundle::LoadFromMemory(Write({}), "test");
    ASSERT_NE(bundle, nullptr);
    engine::SpritePtr corner = bundle->LoadSprite("corner");
    engine::SpritePtr whole = bundle->LoadSprite("whole");
    EXPECT_EQ(corner->Texture, nullptr);
    engine::Texture* texture = corner->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    // Both records name atlas 0, so the very same pointer is expected, not just an equal picture.
    EXPECT_EQ(whole->GetTexture(), texture);
}

// A picture let go of by its user keeps its atlas texture in the bundle, for the next scene, until the
// bundle finds it no longer decoded (here it never was: nothing drew it); asked for again, it is made
// again.
TEST(AssetBundleTest, ATextureLivesWithItsBundleWhileDecoded) {
    auto bundle = AssetBundle::LoadFromMemory(Write({}), "test");
    ASSERT_NE(bundle, nullptr);
    // Weak, so that watching the texture does not itself keep it alive.
    std::weak_ptr<engine::Texture> texture;
    {
        engine::SpritePtr whole = bundle->LoadSprite("whole");
        ASSERT_NE(whole->GetTexture(), nullptr);
        texture = whole->_state.Loaded;
    }
    EXPECT_FALSE(texture.expired());
    EXPECT_FALSE(bundle->KeepOnlyDecoded());
    EXPECT_TRUE(texture.expired());
    engine::SpritePtr again = bundle->LoadSprite("whole");
    EXPECT_NE(again->GetTexture(), nullptr);
    // The bundle gives up its own hold again, but this time a live sprite has the texture, so it
    // survives the call.
    EXPECT_FALSE(bundle->KeepOnlyDecoded());
    EXPECT_NE(again->GetTexture(), nullptr);  // a sprite still holds its own
}

// A sprite that already fetched its texture keeps it. The other gets null even though both use
// atlas 0 and that texture is still alive through the first.
TEST(AssetBundleTest, ASpriteNeverDrawnDrawsNothingOnceItsBundleIsGone) {
    auto bundle = AssetBundle::LoadFromMemory(Write({}), "test");
    engine::SpritePtr drawn = bundle->LoadSprite("whole");
    engine::SpritePtr undrawn = bundle->LoadSprite("corner");
    ASSERT_NE(drawn->GetTexture(), nullptr);
    bundle.reset();
    EXPECT_NE(drawn->GetTexture(), nullptr);
    EXPECT_EQ(undrawn->GetTexture(), nullptr);
}

// Every damage is refused whole, with a logged error naming the bundle, and never read out of bounds.
TEST(AssetBundleTest, RefusesDamagedBundles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Most cases break a limit by a little: x = 3 with width 2 ends at 5 in an atlas 4 wide, and
    // left 3 plus right 2 exceeds a width of 4. The largest int32 as width would overflow if
    // simply added to x = 2, so a careless bounds check could let it through.
    const std::vector<std::pair<std::string, std::function<void(BundleContents&)>>> cases = {
        {"wrong magic", [](BundleContents& b) { b.magic = "PNG!"; }},
        {"newer format", [](BundleContents& b) { b.version = 2; }},
        {"atlas not a PNG", [](BundleContents& b) { b.atlases[0][1] = 'X'; }},
        {"sprite count beyond the data", [](BundleContents& b) { b.spriteCountDelta = 1000000; }},
        {"sprite count off by one", [](BundleContents& b) { b.spriteCountDelta = 1; }},
        {"unknown atlas", [](BundleContents& b) { b.sprites[0].atlas = 1; }},
        {"rect past the atlas", [](BundleContents& b) { b.sprites[0].x = 3; }},
        {"rect wrapping around",
         [](BundleContents& b) { b.sprites[0].w = std::numeric_limits<int32_t>::max(); }},
        {"negative position", [](BundleContents& b) { b.sprites[0].y = -1; }},
        {"empty rect", [](BundleContents& b) { b.sprites[0].h = 0; }},
        {"zero PPU", [](BundleContents& b) { b.sprites[0].ppu = 0; }},
        {"NaN pivot", [nan](BundleContents& b) { b.sprites[0].pivotX = nan; }},
        {"borders wider than the sprite", [](BundleContents& b) { b.sprites[1].left = 3; }},
        {"negative border", [](BundleContents& b) { b.sprites[1].top = -1; }},
        {"name twice", [](BundleContents& b) { b.sprites[1].name = "corner"; }},
        {"no name", [](BundleContents& b) { b.sprites[1].name = ""; }},
        {"bytes after the end", [](BundleContents& b) { b.trailing = {0}; }},
    };
    for (const auto& [label, damage] : cases) {
        SCOPED_TRACE(label);
        // Fresh contents in each pass, so damage from one case does not carry into the next.
        BundleContents contents;
        damage(contents);
        engine::LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromMemory(Write(contents), "broken.sd"), nullptr);
        EXPECT_TRUE(log.Contains(Log::Level::Error, "AssetBundle broken.sd is damaged"));
    }
}

TEST(AssetBundleTest, RefusesEveryTruncationOfABakedBundle) {
    auto bytes = engine::Files::ReadFile(VEXMOOR_TEST_DATA_DIR "/StreamingAssets/gui.sd");
    ASSERT_TRUE(bytes.has_value());
    // The uncut file has to load first, otherwise the refusals below would prove nothing about the
    // cuts.
    ASSERT_NE(AssetBundle::LoadFromMemory(*bytes, "gui.sd"), nullptr);
    // The short lengths end inside or just after the magic, version, atlas count and first PNG
    // size. The loop's step of 7 moves the cut through four-byte fields: 400, 393, 386 and 379
    // bytes short leave remainders 0, 1, 2 and 3. The subtractions are unsigned, so the file must
    // be longer than 400 bytes.
    std::vector<size_t> lengths = {
        0, 3, 4, 8, 11, 12, 16, bytes->size() / 2, bytes->size() - 60, bytes->size() - 1};
    // and every length within the sprite records, where a cut lands in any field
    for (size_t n = bytes->size() - 400; n < bytes->size(); n += 7) lengths.push_back(n);
    for (size_t n : lengths) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> cut(bytes->begin(), bytes->begin() + long(n));
        engine::LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromMemory(cut, "gui.sd"), nullptr);
        // Exactly one error per cut: a failed load is reported once, not again for every record
        // that could not be read.
        EXPECT_EQ(log.Count(Log::Level::Error), 1);
    }
}

TEST(AssetBundleTest, AMissingFileIsAnError) {
    engine::LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromFile(VEXMOOR_TEST_DATA_DIR "/StreamingAssets/none.sd"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "none.sd"));
}

}  // namespace
