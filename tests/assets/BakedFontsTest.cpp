// The shipped fonts cover the letters of the languages they are used for, so no text of the game falls
// back to boxes: Patrick Hand and the Czech-completed Homemade Apple for Czech, Neucha and Marck Script
// for Russian, DejaVu Sans for everything.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include "engine/io/Resources.h"
#include "engine/ui/Font.h"

#include <string>
#include <vector>

namespace {

const std::string Fonts = VEXMOOR_TEST_DATA_DIR "/Resources/Fonts/";

std::vector<uint32_t> CodePoints(const std::string& utf8) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0xff >> (n + 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + size_t(k)]) & 0x3f);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

const std::string Czech = "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
const std::string Russian = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
const std::string Latin = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?'";

class BakedFontsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_F(BakedFontsTest, EachFontHasEveryLetterOfItsLanguages) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"PatrickHand-Regular.ttf", {Latin, Czech}},
        {"HomemadeApple_czech_chars.ttf", {Latin, Czech}},
        {"Neucha.ttf", {Latin, Russian}},
        {"MarckScript-Regular.ttf", {Latin, Russian}},
        {"DejaVuSans.ttf", {Latin, Czech, Russian}},
    };
    for (const auto& [file, alphabets] : cases) {
        SCOPED_TRACE(file);
        TTF_Font* font = TTF_OpenFont((Fonts + file).c_str(), 48);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        for (const std::string& alphabet : alphabets)
            for (uint32_t cp : CodePoints(alphabet)) {
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp;
                // a provided glyph must also draw something: the composed letters are real outlines
                int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
                ASSERT_EQ(TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance), 0);
                EXPECT_GT(maxX - minX, 0) << "U+" << std::hex << cp;
                EXPECT_GT(advance, 0) << "U+" << std::hex << cp;
            }
        TTF_CloseFont(font);
    }
}

// The composed Czech letters carry their accent above (or, for ď and ť, beside) the base letter: the
// glyph is taller than the letter alone and as wide as it at least.
TEST_F(BakedFontsTest, ComposedCzechLettersCarryTheirAccents) {
    TTF_Font* font = TTF_OpenFont((Fonts + "HomemadeApple_czech_chars.ttf").c_str(), 64);
    ASSERT_NE(font, nullptr);
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"č", "c"}, {"ě", "e"}, {"ň", "n"}, {"ř", "r"}, {"ů", "u"},
        {"Č", "C"}, {"Ř", "R"}, {"Ů", "U"}, {"ď", "d"}, {"ť", "t"}};
    for (const auto& [accented, base] : pairs) {
        SCOPED_TRACE(accented);
        int a[5], b[5];
        ASSERT_EQ(TTF_GlyphMetrics32(font, CodePoints(accented)[0], &a[0], &a[1], &a[2], &a[3], &a[4]), 0);
        ASSERT_EQ(TTF_GlyphMetrics32(font, CodePoints(base)[0], &b[0], &b[1], &b[2], &b[3], &b[4]), 0);
        bool beside = accented == "ď" || accented == "ť";
        if (beside)
            EXPECT_GT(a[1], b[1]);  // reaches further right
        else
            EXPECT_GT(a[3], b[3]);  // reaches higher
        EXPECT_GE(a[4], b[4]);
    }
    TTF_CloseFont(font);
}

// The same through the engine, by the resource names the configuration uses.
TEST_F(BakedFontsTest, TheGameLoadsEveryFontByItsResourceName) {
    engine::Resources::SetRoot(VEXMOOR_TEST_DATA_DIR "/Resources");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Fonts/PatrickHand-Regular", Czech},
        {"Fonts/HomemadeApple_czech_chars", Czech},
        {"Fonts/Neucha", Russian},
        {"Fonts/MarckScript-Regular", Russian},
        {"Fonts/DejaVuSans", Czech + Russian},
    };
    for (const auto& [resource, alphabet] : cases) {
        SCOPED_TRACE(resource);
        auto font = engine::Font::Load(resource);
        ASSERT_NE(font, nullptr);
        for (uint32_t cp : CodePoints(alphabet)) EXPECT_TRUE(font->HasGlyph(cp)) << "U+" << std::hex << cp;
    }
    engine::Resources::SetRoot("");
}

}  // namespace
