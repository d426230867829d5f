#pragma once
// A TrueType/OpenType font for interface text, rasterised through SDL2_ttf into glyph atlases on demand
// (one set of atlas pages per font, glyphs keyed by code point and pixel size). A glyph the font lacks is
// taken from the next font of its fallback chain; DejaVu Sans ends every chain. Shared by the texts that
// use it (std::shared_ptr).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct _TTF_Font;

namespace engine {

class Texture;

class Font {
public:
    // "Fonts/Neucha" resolved under <dataPath>/Resources/ with ".ttf" or ".otf"; nullptr and a logged
    // error when missing or unreadable. The font falls back to Default().
    static std::shared_ptr<Font> Load(const std::string& resourcePath);
    static std::shared_ptr<Font> FromFile(const std::string& path);
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, const std::string& name);
    // DejaVu Sans, from the shipped data ("Fonts/DejaVuSans") or the system's fonts-dejavu-core;
    // nullptr when neither exists.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    // The next font asked for glyphs this one lacks (Default() unless set; none for Default itself).
    void SetFallback(std::shared_ptr<Font> next);
    Font* Fallback() const;
    bool HasGlyph(uint32_t codepoint) const;

    struct Metrics {
        float Ascent = 0, Descent = 0, LineHeight = 0;
    };
    struct Glyph {
        uint32_t Codepoint = 0;
        int PixelSize = 0;
        int Page = 0;
        int X = 0, Y = 0, W = 0, H = 0;    // atlas pixels (0 size for blanks)
        float BearingX = 0, BearingY = 0;  // from the pen on the baseline to the bitmap's top-left, y up
        float Advance = 0;
        bool Missing = false;  // no font of the chain has it (drawn as nothing)
    };
    Metrics GetMetrics(int pixelSize);
    // Advance in pixels without rasterising (layout and best fit).
    float GetAdvance(uint32_t codepoint, int pixelSize);
    // Kerning between two neighbours in pixels; 0 when they come from different fonts of the chain.
    float GetKerning(uint32_t previous, uint32_t codepoint, int pixelSize);
    // Left and right ink edges relative to the pen, in pixels, without rasterising; false for blanks.
    bool GetInkExtents(uint32_t codepoint, int pixelSize, float& left, float& right);
    // The rasterised glyph, from this font or its fallbacks; never null.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    Texture* Page(int index) const;
    int PageCount() const { return int(_pages.size()); }
    // Grows when atlas pages grow (texture coordinates of older meshes go stale).
    uint64_t AtlasGeneration() const { return _generation; }

private:
    Font() = default;
    _TTF_Font* SizedFont(int pixelSize);
    // The font of the chain that has the code point, or nullptr.
    Font* Provider(uint32_t codepoint);
    bool Pack(int w, int h, int& page, int& x, int& y);
    _TTF_Font* AnySize() const;

    std::string _name;
    std::vector<uint8_t> _bytes;
    std::unordered_map<int, _TTF_Font*> _sized;
    std::shared_ptr<Font> _fallback;
    bool _fallbackSet = false;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, float> _advances;
    mutable std::unordered_map<uint32_t, bool> _provides;
    struct AtlasPage {
        std::shared_ptr<Texture> texture;
        int size = 0;
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    std::vector<AtlasPage> _pages;
    uint64_t _generation = 0;
};

}  // namespace engine
