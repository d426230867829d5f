/*
 * Opens a font from bytes held in memory and turns code points into measurements and atlas
 * bitmaps. Loading ends in FromBytes, which accepts the data when one probe size opens; other
 * pixel sizes open on first use. Advance, kerning, ink and glyph requests go through Provider,
 * which walks the fallback chain, and the font found is then used at the requested size. Advances
 * and glyphs are cached in the font that was asked, and Pack puts the bitmap on that font's own
 * pages even when a fallback drew it. Adding or growing a page raises _generation.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr int MinPixelSize = 1, MaxPixelSize = 512;
constexpr int FirstPageSize = 512, MaxPageSize = 2048;
// FromBytes opens this size first and AnySize looks it up later, so it must stay within the pixel
// size limits above.
constexpr int ProbeSize = 32;
constexpr const char* SystemDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// SDL_ttf keeps FreeType up while its init count is above zero; the fonts take one count for good, so a
// font kept past an Application (a cached default) never outlives its library.
bool EnsureTtf() {
    static bool up = TTF_Init() == 0;
    if (!up) Log::Error(std::string("Could not start the font renderer: ") + TTF_GetError());
    return up;
}

// Size in the high half, code point in the low half: size 16 with 0x41 gives 0x1000000041, so no
// two pairs share a key.
uint64_t Key(uint32_t codepoint, int pixelSize) {
    return (uint64_t(uint32_t(pixelSize)) << 32) | codepoint;
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& resourcePath) {
    std::string path = Resources::ResolvePath(resourcePath, {".ttf", ".otf"});
    if (path.empty()) {
        Log::Error("Could not find the font '" + resourcePath + "'");
        return nullptr;
    }
    return FromFile(path);
}

std::shared_ptr<Font> Font::FromFile(const std::string& path) {
    auto bytes = ReadAll(path);
    if (!bytes) {
        Log::Error("Could not open the font '" + path + "'");
        return nullptr;
    }
    return FromBytes(std::move(*bytes), path);
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, const std::string& name) {
    if (!EnsureTtf()) return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->_name = name;
    // The bytes must be in place before SizedFont runs, because it opens the font straight from
    // _bytes.
    font->_bytes = std::move(bytes);
    // SDL takes the length as an int, hence the upper limit. Opening the probe size both checks
    // the data and leaves the entry that HasGlyph depends on.
    if (font->_bytes.empty() || font->_bytes.size() > size_t(INT32_MAX) || !font->SizedFont(ProbeSize)) {
        Log::Error("Could not read the font '" + name + "'");
        return nullptr;
    }
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> dejaVu;
    static bool tried = false;
    if (tried) return dejaVu;
    // Set before loading, so a missing default font is searched for and logged once, not on each
    // glyph lookup.
    tried = true;
    std::string path = Resources::ResolvePath("Fonts/DejaVuSans", {".ttf"});
    if (path.empty()) path = SystemDejaVu;
    dejaVu = FromFile(path);
    // An explicit null ends the chain here, and Fallback() then answers without going through
    // Default() again.
    if (dejaVu) dejaVu->SetFallback(nullptr);
    return dejaVu;
}

Font::~Font() {
    // Sized fonts read from _bytes; close them before the bytes go.
    for (auto& [size, f] : _sized)
        if (f) TTF_CloseFont(f);
}

// A fallback whose chain leads back to this font is ignored and the old one stays. A null one is
// accepted and ends the chain at this font.
void Font::SetFallback(std::shared_ptr<Font> next) {
    for (Font* f = next.get(); f; f = f->Fallback())
        if (f == this) return;  // a loop would never end a glyph search
    _fallback = std::move(next);
    _fallbackSet = true;
    _provides.clear();
}

Font* Font::Fallback() const {
    // The flag tells a fallback deliberately set to null from one that was never set, which means
    // Default().
    if (_fallbackSet) return _fallback.get();
    Font* d = Default().get();
    return d == this ? nullptr : d;
}

_TTF_Font* Font::SizedFont(int pixelSize) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    auto it = _sized.find(pixelSize);
    if (it != _sized.end()) return it->second;
    // SDL reads the memory in place without copying it, so _bytes must not change or move while a
    // sized font is open.
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), int(_bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    // A failed open is stored as null too, so it is not tried again; callers have to expect null.
    _sized.emplace(pixelSize, f);
    return f;
}

// Opens nothing, which lets the const HasGlyph use it; it finds the probe size that FromBytes
// opened.
_TTF_Font* Font::AnySize() const {
    auto it = _sized.find(ProbeSize);
    return it != _sized.end() ? it->second : nullptr;
}

// Asks this font alone, not its fallbacks, and remembers a no as well as a yes.
bool Font::HasGlyph(uint32_t codepoint) const {
    auto it = _provides.find(codepoint);
    if (it != _provides.end()) return it->second;
    TTF_Font* f = AnySize();
    bool has = f && TTF_GlyphIsProvided32(f, codepoint) != 0;
    _provides.emplace(codepoint, has);
    return has;
}

Font* Font::Provider(uint32_t codepoint) {
    int guard = 0;
    // Nearest font first. The guard stops after sixteen fonts, so the search ends whatever the
    // chain looks like.
    for (Font* f = this; f && guard < 16; f = f->Fallback(), ++guard)
        if (f->HasGlyph(codepoint)) return f;
    return nullptr;
}

// Measures this font alone, without fallbacks. All values stay 0 when the size cannot be opened.
Font::Metrics Font::GetMetrics(int pixelSize) {
    Metrics m;
    if (TTF_Font* f = SizedFont(pixelSize)) {
        m.Ascent = float(TTF_FontAscent(f));
        m.Descent = float(TTF_FontDescent(f));
        m.LineHeight = float(TTF_FontLineSkip(f));
    }
    return m;
}

float Font::GetAdvance(uint32_t codepoint, int pixelSize) {
    // Clamped before the key is made, so that sizes 600 and 512 share one cache entry.
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    uint64_t key = Key(codepoint, pixelSize);
    if (auto it = _advances.find(key); it != _advances.end()) return it->second;
    float advance = 0;
    Font* p = Provider(codepoint);
    // A code point that no font has takes the advance of the replacement mark, which GetGlyph
    // draws in its place. The second test stops the recursion when the mark itself is missing; the
    // advance is then 0.
    if (!p && codepoint != Utf8::Replacement)
        return _advances[key] = GetAdvance(Utf8::Replacement, pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (p && TTF_GlyphMetrics32(p->SizedFont(pixelSize), codepoint, &minx, &maxx, &miny, &maxy, &adv) == 0)
        advance = float(adv);
    return _advances[key] = advance;
}

float Font::GetKerning(uint32_t previous, uint32_t codepoint, int pixelSize) {
    Font* a = Provider(previous);
    // Two missing code points would compare equal as null, so null is tested first.
    if (!a || a != Provider(codepoint)) return 0;
    TTF_Font* f = a->SizedFont(std::clamp(pixelSize, MinPixelSize, MaxPixelSize));
    return f ? float(TTF_GetFontKerningSizeGlyphs32(f, previous, codepoint)) : 0.0f;
}

bool Font::GetInkExtents(uint32_t codepoint, int pixelSize, float& left, float& right) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    Font* p = Provider(codepoint);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // Space and control codes count as blank, and so does a glyph without width. left and right
    // are not written when the result is false.
    if (!p || codepoint <= 0x20 ||
        TTF_GlyphMetrics32(p->SizedFont(pixelSize), codepoint, &minx, &maxx, &miny, &maxy, &adv) != 0 ||
        maxx <= minx)
        return false;
    left = float(minx);
    right = float(maxx);
    return true;
}

// Fills the last page in shelves: glyphs go side by side, and a shelf is as high as its tallest
// glyph. The pad leaves a free pixel after each glyph in both directions, so filtering does not
// pick up its neighbour. Fails just for a glyph that even the largest page cannot hold, 2047
// pixels being the longest side that fits.
bool Font::Pack(int w, int h, int& pageIndex, int& x, int& y) {
    constexpr int pad = 1;
    if (w + pad > MaxPageSize || h + pad > MaxPageSize) return false;
    // Atlas pages start as transparent white, so filtering at glyph edges never darkens them.
    auto whiteRow = [](int width) {
        std::vector<uint8_t> row(size_t(width) * 4, 0);
        for (size_t i = 0; i < row.size(); i += 4) row[i] = row[i + 1] = row[i + 2] = 255;
        return row;
    };
    auto newPage = [&] {
        AtlasPage page;
        page.texture = Texture::FromPixels(FirstPageSize, FirstPageSize, nullptr, _name + " glyphs");
        auto row = whiteRow(FirstPageSize);
        for (int r = 0; r < FirstPageSize; ++r)
            page.texture->UpdatePixels(0, r, FirstPageSize, 1, row.data());
        page.size = FirstPageSize;
        _pages.push_back(std::move(page));
        ++_generation;
    };
    if (_pages.empty()) newPage();
    // Each pass finds room, doubles the page or starts a new one. It ends because the size check
    // above ensures that an empty page of the largest size has room.
    for (;;) {
        AtlasPage& p = _pages.back();
        // At shelfX 500 on a 512 page, a glyph 20 wide would need 521, so a new shelf starts at x
        // 0 past the tallest glyph of the old one.
        if (p.shelfX + w + pad > p.size) {
            p.shelfY += p.shelfH;
            p.shelfX = 0;
            p.shelfH = 0;
        }
        if (p.shelfX + w + pad <= p.size && p.shelfY + h + pad <= p.size) break;
        if (p.size >= MaxPageSize) {
            // Adding a page may move the others in memory, so p is not valid after this and the
            // next pass fetches it again.
            newPage();
            continue;
        }
        int grown = p.size * 2;
        p.texture->Resize(grown, grown);
        auto row = whiteRow(grown);
        // Whitens just the new area: from 512 to 1024, rows below 512 are written from column 512
        // on and later rows in full, which leaves the existing glyphs alone.
        for (int r = 0; r < grown; ++r) {
            int from = r < p.size ? p.size : 0;
            p.texture->UpdatePixels(from, r, grown - from, 1, row.data());
        }
        p.size = grown;
        // Glyphs keep their pixel positions, but texture coordinates divided by the old page size
        // no longer match.
        ++_generation;
    }
    AtlasPage& p = _pages.back();
    x = p.shelfX;
    y = p.shelfY;
    p.shelfX += w + pad;
    p.shelfH = std::max(p.shelfH, h + pad);
    pageIndex = int(_pages.size()) - 1;
    return true;
}

// Failures and blanks are cached like drawn glyphs, with zero size, so the work is done once per
// code point and size. The reference stays valid while glyphs are added, because unordered_map
// does not move its elements.
const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    uint64_t key = Key(codepoint, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    Glyph g;
    g.Codepoint = codepoint;
    g.PixelSize = pixelSize;
    g.Advance = GetAdvance(codepoint, pixelSize);
    Font* provider = Provider(codepoint);
    uint32_t drawn = codepoint;
    if (!provider) {
        // No font of the chain has it: the replacement mark when some font has that, else nothing.
        drawn = Utf8::Replacement;
        provider = Provider(drawn);
    }
    TTF_Font* f = provider ? provider->SizedFont(pixelSize) : nullptr;
    // A glyph drawn as the replacement mark is not Missing; a font that could not be opened at
    // this size makes it so.
    g.Missing = f == nullptr;
    SDL_Surface* surface = nullptr;
    if (f && drawn > 0x20) {
        SDL_Color white{255, 255, 255, 255};
        surface = TTF_RenderGlyph32_Blended(f, drawn, white);
    }
    if (surface) {
        // In this format alpha is the top byte of each 32-bit pixel on any byte order, which
        // alphaAt relies on. A failed conversion gives null and leaves the glyph blank.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = argb;
    }
    if (surface && SDL_LockSurface(surface) == 0) {
        // Crop to the inked pixels: the surface spans the whole line height and advance.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        const auto* px = static_cast<const uint8_t*>(surface->pixels);
        auto alphaAt = [&](int x, int y) {
            return uint8_t(reinterpret_cast<const uint32_t*>(px + y * surface->pitch)[x] >> 24);
        };
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        // Without an inked pixel x1 and y1 are still -1, and the glyph keeps its zero size.
        if (x1 >= x0 && y1 >= y0) {
            int w = x1 - x0 + 1, h = y1 - y0 + 1;
            int page = 0, ax = 0, ay = 0;
            if (Pack(w, h, page, ax, ay)) {
                std::vector<uint8_t> rgba(size_t(w) * h * 4);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        uint8_t* o = &rgba[(size_t(y) * w + x) * 4];
                        // Colour is plain white and the coverage sits in alpha, so the text colour
                        // can be multiplied in when drawing.
                        o[0] = o[1] = o[2] = 255;
                        o[3] = alphaAt(x0 + x, y0 + y);
                    }
                _pages[size_t(page)].texture->UpdatePixels(ax, ay, w, h, rgba.data());
                int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
                TTF_GlyphMetrics32(f, drawn, &minx, &maxx, &miny, &maxy, &adv);
                // SDL_ttf shifts a glyph that reaches left of the pen so that it starts at x = 0.
                float originX = minx < 0 ? float(minx) : 0.0f;
                g.Page = page;
                g.X = ax;
                g.Y = ay;
                g.W = w;
                g.H = h;
                // With minx -2 and ink from column 0 the bitmap starts 2 pixels left of the pen;
                // with minx 3 the ink starts at column 3 and the bearing is 3.
                g.BearingX = originX + float(x0);
                // The baseline lies at the ascent, counted from the surface's top: ascent 30 and
                // first inked row 8 put the top edge 22 above it.
                g.BearingY = float(TTF_FontAscent(f)) - float(y0);
            } else {
                // Reached when the bitmap is too large for any page. The glyph keeps its advance
                // but draws nothing.
                Log::Warning("The glyph atlas of the font '" + _name + "' is full");
            }
        }
        SDL_UnlockSurface(surface);
    }
    if (surface) SDL_FreeSurface(surface);
    return _glyphs.emplace(key, g).first->second;
}

Texture* Font::Page(int index) const {
    return index >= 0 && index < int(_pages.size()) ? _pages[size_t(index)].texture.get() : nullptr;
}

}  // namespace engine
