// The baked atlases against the two ways the game decodes them: the large ones are baked in strips, which
// decode side by side to exactly the pixels any PNG reader gives; an altered striped atlas is refused by
// the strip decoder (the whole-picture decoder then reads it), never read wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"

namespace {

using engine::PngCodec;

const std::string Data = VEXMOOR_TEST_DATA_DIR;

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The PNG of every atlas in a bundle: "VXAB", the format version, the count, then each PNG after its size.
std::vector<std::vector<uint8_t>> AtlasesOf(const std::string& bundle) {
    std::vector<std::vector<uint8_t>> atlases;
    auto bytes = engine::Files::ReadFile(Data + bundle);
    if (!bytes || bytes->size() < 12) return atlases;
    size_t at = 12;
    for (uint32_t i = 0, count = Le32(*bytes, 8); i < count && at + 4 <= bytes->size(); ++i) {
        const size_t size = Le32(*bytes, at);
        at += 4;
        if (size > bytes->size() - at) break;
        atlases.emplace_back(bytes->begin() + long(at), bytes->begin() + long(at + size));
        at += size;
    }
    return atlases;
}

bool DecodeStriped(const std::vector<uint8_t>& png, int threads, std::vector<uint8_t>& rgba) {
    int w = 0, h = 0;
    if (!PngCodec::ReadSize(png.data(), png.size(), w, h)) return false;
    rgba.assign(size_t(w) * size_t(h) * 4, 0);
    return PngCodec::DecodeInStrips(png.data(), png.size(), rgba.data(), size_t(w) * 4, threads);
}

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Where the data of the chunk of that type (the n-th of them) starts in the PNG, 0 if there is none.
size_t ChunkAt(const std::vector<uint8_t>& png, const char* type, int n = 0) {
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + Be32(png, at))
        if (std::equal(png.begin() + long(at + 4), png.begin() + long(at + 8), type) && n-- == 0)
            return at + 8;
    return 0;
}

TEST(BakedAtlasesTest, LargeAtlasesAreStripedAndTheirStripsDecodeToTheSamePixels) {
    for (const std::string bundle :
         {"/StreamingAssets/backgrounds.sd", "/StreamingAssets/menu.sd", "/StreamingAssets/splash.sd",
          "/StreamingAssets/tutorial.sd",
          "/bundle-server/00000000000000000000000000000001/android/tutorialoverlay.hd"}) {
        const auto atlases = AtlasesOf(bundle);
        ASSERT_FALSE(atlases.empty()) << bundle;
        for (size_t i = 0; i < atlases.size(); ++i) {
            const auto& png = atlases[i];
            int w = 0, h = 0;
            std::vector<uint8_t> whole;
            ASSERT_TRUE(PngCodec::Decode(png.data(), png.size(), w, h, whole)) << bundle << " #" << i;
            // An atlas of several megabytes of pixels is striped; a small one is kept whole.
            const size_t megabytes = whole.size() >> 20;
            if (megabytes >= 6 || megabytes < 4) {
                EXPECT_EQ(PngCodec::IsStriped(png.data(), png.size()), megabytes >= 6) << bundle << " #" << i;
            }
            if (!PngCodec::IsStriped(png.data(), png.size())) continue;
            for (int threads : {1, 4}) {
                std::vector<uint8_t> striped;
                EXPECT_TRUE(DecodeStriped(png, threads, striped)) << bundle << " #" << i;
                EXPECT_TRUE(striped == whole) << bundle << " #" << i << " on " << threads << " threads";
            }
        }
    }
}

TEST(BakedAtlasesTest, AlteredStripedAtlasIsRefusedByTheStripDecoder) {
    const auto atlases = AtlasesOf("/StreamingAssets/backgrounds.sd");
    ASSERT_FALSE(atlases.empty());
    const std::vector<uint8_t>& png = atlases[0];
    const size_t table = ChunkAt(png, PngCodec::StripChunk), idat = ChunkAt(png, "IDAT", 5);
    ASSERT_GT(table, 0u);
    ASSERT_GT(idat, 0u);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(DecodeStriped(png, 4, pixels));
    // The table's entries: the count, then each strip's first row and stream offset (big-endian).
    const size_t secondRow = table + 4 + 8, secondOffset = table + 4 + 12;
    const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> cases = {
        {"a byte of the pixel data", [](std::vector<uint8_t>& b) { b[b.size() * 2 / 3] ^= 0xff; }},
        {"a strip starting a row later", [&](std::vector<uint8_t>& b) { ++b[secondRow + 3]; }},
        {"a strip starting a byte later", [&](std::vector<uint8_t>& b) { ++b[secondOffset + 3]; }},
        {"more strips than allowed",
         [&](std::vector<uint8_t>& b) { b[table + 3] = PngCodec::MaxStrips + 1; }},
        {"the file cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() * 3 / 4); }},
        // What any PNG reader refuses, though the pixels would decode.
        {"a pixel chunk's checksum", [&](std::vector<uint8_t>& b) { b[idat + Be32(b, idat - 8)] ^= 1; }},
        {"the strip table's checksum", [&](std::vector<uint8_t>& b) { b[table + Be32(b, table - 8)] ^= 1; }},
        {"a chunk the picture cannot be read without, unknown",
         [&](std::vector<uint8_t>& b) { std::copy_n("QUUX", 4, b.begin() + long(idat - 4)); }},
    };
    for (const auto& [what, alter] : cases) {
        std::vector<uint8_t> altered = png;
        alter(altered);
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(DecodeStriped(altered, 4, rgba)) << what;
    }
}

}  // namespace
