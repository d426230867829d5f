#include "engine/render/SoftwareQuadCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/DrawBatch.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int PageSize = 512;
// The sizes of sheets and large copies' pages go in steps of this many pixels.
constexpr int SoloStep = 32;
// A sheet takes a panel, a row of chat bubbles or a button as the screen is tall at the largest; larger
// copies (a picture over much of the screen) get pages of their own, as large as they are.
constexpr int SheetWidth = 1024, SheetHeight = 512;
// Textures kept for reuse at most.
constexpr size_t MaxSpares = 48;
constexpr size_t TableSize = 4096;  // a power of two
constexpr int MaxProbes = 64;
constexpr size_t MaxPages = 32;
constexpr int64_t MaxSmallPages = 16, MaxSheets = 2;
// Small pages made ready when a level loads.
constexpr int ReservedSmallPages = 16;
// Pixels a fading copy's alpha is worked out for at a time.
constexpr size_t FadeBand = 64 * 1024;
constexpr uint64_t StaleFrames = 60;  // drawn frames: a small page unused this long is emptied first
// Drawn frames: a page unused this long goes when pictures need its room.
constexpr uint64_t IdleFrames = 120;
// opaque: copied without blending; fade source: a picture drawn fading, its copy holding the fade's alpha
constexpr int TintColour = 1, TintAlpha = 2, TintOpaque = 4, TintFadeSource = 8;

uint64_t Mix(uint64_t h, uint64_t w) {
    h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

}  // namespace

SoftwareQuadCache::SoftwareQuadCache() : _table(TableSize) {
    _pages.reserve(MaxPages);
    _spares.reserve(MaxSpares);
    _band.resize(FadeBand);
}

SoftwareQuadCache::~SoftwareQuadCache() {
    Forget(true);
}

void SoftwareQuadCache::BeginFrame(SDL_Renderer* renderer, int outputWidth, int outputHeight) {
    if (renderer != _renderer) Forget(false);
    _renderer = renderer;
    _outputWidth = outputWidth;
    _outputHeight = outputHeight;
    // A copy larger than the large copies' share (a whole screen while a story page fades) holds its page
    // only while frames draw it: at Ultra HD it is over twenty megabytes. The texture waits for the next
    // such copy, and goes first when pictures need the room.
    const int64_t share = 3 * int64_t(outputWidth) * outputHeight / 4;
    for (Page& p : _pages) {
        if (p.texture && p.size == Size::Solo && int64_t(p.width) * p.height > share && p.used < _frame)
            Drop(p);
    }
    ++_frame;
}

void SoftwareQuadCache::Forget(bool destroy) {
    if (destroy) {
        for (Page& p : _pages)
            if (p.texture) SDL_DestroyTexture(p.texture);
        for (Spare& s : _spares) SDL_DestroyTexture(s.texture);
    }
    _spares.clear();
    _pages.clear();
    std::fill(_table.begin(), _table.end(), Entry{});
}

size_t SoftwareQuadCache::HeldBytes() const {
    size_t bytes = 0;
    for (const Page& p : _pages)
        if (p.texture) bytes += size_t(p.width) * size_t(p.height) * 4;
    for (const Spare& s : _spares) bytes += size_t(s.width) * size_t(s.height) * 4;
    return bytes;
}

int SoftwareQuadCache::SizeStep(int pixels) {
    return (pixels + SoloStep - 1) / SoloStep * SoloStep;
}

SDL_Texture* SoftwareQuadCache::Take(int& width, int& height, uint32_t format, Fit fit, bool make) {
    Spare* best = nullptr;
    for (Spare& s : _spares) {
        if (s.format != format) continue;
        const int64_t spareArea = int64_t(s.width) * s.height;
        const bool fits = fit == Fit::Exact ? s.width == width && s.height == height
                                            : s.width >= width && s.height >= height;
        if (fits && (!best || spareArea < int64_t(best->width) * best->height)) best = &s;
    }
    if (best) {
        SDL_Texture* texture = best->texture;
        width = best->width;
        height = best->height;
        *best = _spares.back();
        _spares.pop_back();
        return texture;
    }
    return make ? SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height) : nullptr;
}

void SoftwareQuadCache::Keep(SDL_Texture* texture, int width, int height, uint32_t format) {
    if (!texture) return;
    if (_spares.size() == _spares.capacity()) {
        SDL_DestroyTexture(texture);
        return;
    }
    _spares.push_back({texture, width, height, format, _frame});
}

void SoftwareQuadCache::Reserve(SDL_Renderer* renderer, int outputWidth, int outputHeight, size_t bytes,
                                size_t budget, int backdropsKept) {
    if (!renderer) return;
    if (renderer != _renderer) Forget(false);
    _renderer = renderer;
    _outputWidth = outputWidth;
    _outputHeight = outputHeight;
    _sheets = true;
    // What a level's frames copy into: its pictures, letters and tokens (small pages per kind of tint, some
    // fading), its bubbles and panels (sheets), its backdrop scaled to the screen (kept by the renderer
    // without alpha, which is also what it fades from), and a screen's worth in the pictures' format for
    // the large pictures that fade with their own alpha (a story page's picture, the tutorial's overlay:
    // pages of their own) or pass through it to be scaled into another format. Those two only while each
    // takes at most a sixth of the budget: at Ultra HD they would hold over forty megabytes more through
    // the level.
    struct Want {
        int width, height;
        uint32_t format;
        int count;
    };
    const int screenWidth = SizeStep(outputWidth), screenHeight = SizeStep(outputHeight);
    const int screens = int64_t(screenWidth) * screenHeight * 4 <= int64_t(budget / 6) ? 1 : 0;
    const Want wants[] = {{PageSize, PageSize, _pageFormat, ReservedSmallPages},
                          {SheetWidth, SheetHeight, _pageFormat, int(MaxSheets)},
                          {screenWidth, screenHeight, SDL_PIXELFORMAT_RGB888, screens},
                          {screenWidth, screenHeight, _pageFormat, screens}};
    // A mirrored copy's pixels pass through this.
    _mirror.reserve(size_t(PageSize) * PageSize);
    for (const Want& want : wants) {
        const size_t each = size_t(want.width) * size_t(want.height) * 4;
        int have = want.format == SDL_PIXELFORMAT_RGB888 ? backdropsKept : 0;
        for (const Page& p : _pages)
            have += p.texture && p.format == want.format && p.width == want.width && p.height == want.height;
        for (const Spare& s : _spares)
            have += s.format == want.format && s.width == want.width && s.height == want.height;
        for (; have < want.count && bytes >= each && _spares.size() < _spares.capacity();
             ++have, bytes -= each) {
            SDL_Texture* made =
                SDL_CreateTexture(_renderer, want.format, SDL_TEXTUREACCESS_TARGET, want.width, want.height);
            if (!made) return;
            Keep(made, want.width, want.height, want.format);
        }
    }
}

size_t SoftwareQuadCache::ReleaseSpares(size_t bytes) {
    size_t freed = 0;
    while (freed < bytes) {
        if (_spares.empty()) {
            // Then the pages no frame has drawn from for a while (an earlier scene's): their copies are
            // made again if they show again.
            Page* idle = nullptr;
            for (Page& p : _pages)
                if (p.texture && p.used + IdleFrames < _frame && (!idle || p.used < idle->used)) idle = &p;
            if (!idle) break;
            Drop(*idle);
            if (_spares.empty()) continue;  // there was no room to keep it: it is gone already
        }
        auto oldest = std::min_element(_spares.begin(), _spares.end(),
                                       [](const Spare& a, const Spare& b) { return a.kept < b.kept; });
        freed += size_t(oldest->width) * size_t(oldest->height) * 4;
        SDL_DestroyTexture(oldest->texture);
        *oldest = _spares.back();
        _spares.pop_back();
    }
    return freed;
}

bool SoftwareQuadCache::Live(const Entry& e) const {
    return e.page >= 0 && size_t(e.page) < _pages.size() && _pages[size_t(e.page)].generation == e.generation;
}

SoftwareQuadCache::Entry* SoftwareQuadCache::Find(const Key& key, uint64_t hash) {
    for (int i = 0; i < MaxProbes; ++i) {
        Entry& e = _table[(hash + size_t(i)) & (TableSize - 1)];
        if (e.page < 0 && e.generation == 0) return nullptr;  // never used: the key is not further on
        if (Live(e) && e.key == key) return &e;
    }
    return nullptr;
}

bool SoftwareQuadCache::PlaceOn(Page& page, int w, int h, int& x, int& y) const {
    const int width = page.width, height = page.height;
    if (w > width || h > height) return false;
    // A shelf as tall as the copy or a little taller, else a new shelf below the last.
    for (size_t i = 0; i < page.shelfCount; ++i) {
        Page::Shelf& s = page.shelves[i];
        if (h <= s.h && h * 4 >= s.h * 3 && s.x + w <= width) {
            x = s.x, y = s.y;
            s.x += w;
            return true;
        }
    }
    if (page.shelfY + h > height || page.shelfCount == page.shelves.size()) return false;
    page.shelves[page.shelfCount++] = {page.shelfY, h, w};
    x = 0, y = page.shelfY;
    page.shelfY += h;
    return true;
}

void SoftwareQuadCache::Empty(Page& page, uint8_t tint, uint32_t format) {
    page.shelfCount = 0;
    page.shelfY = 0;
    if (page.texture && page.tint != tint)
        SDL_SetTextureBlendMode(page.texture, tint == TintOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    page.generation = ++_generations;
    page.tint = tint;
    page.format = format;
}

bool SoftwareQuadCache::Make(Page& page, const Key& key, int width, int height, Size size) {
    const uint8_t tint = key.tint == TintFadeSource ? 0 : key.tint;
    page.texture = Take(width, height, key.format, size == Size::Solo ? Fit::Any : Fit::Exact);
    if (size != Size::Solo) _pageFormat = key.format;
    if (!page.texture) return false;
    page.width = width;
    page.height = height;
    page.size = size;
    page.tint = 0xFF;  // a new texture: its blend mode is set
    Empty(page, tint, key.format);
    return true;
}

bool SoftwareQuadCache::FreeRoom(int64_t pixels, Size size) {
    // Small copies may hold a few pages, large ones a few sheets; pages of their own may hold as many pixels
    // as three quarters of the screen (the tutorial's overlay and a panel), those this frame has not used
    // going, the least lately used first. A copy as large as the screen (a story page fading) may still be
    // had once the other pages of their own are let go of: drawn as triangles it costs more than two frames.
    const int64_t budget = size == Size::Solo
                               ? std::max(3 * int64_t(_outputWidth) * _outputHeight / 4, pixels)
                           : size == Size::Sheet ? MaxSheets * int64_t(SheetWidth) * SheetHeight
                                                 : MaxSmallPages * int64_t(PageSize) * PageSize;
    for (;;) {
        int64_t used = 0;
        for (const Page& p : _pages)
            if (p.texture && p.size == size) used += int64_t(p.width) * p.height;
        if (used + pixels <= budget && _pages.size() < _pages.capacity()) return true;
        if (used + pixels <= budget &&
            std::any_of(_pages.begin(), _pages.end(), [](const Page& p) { return !p.texture; }))
            return true;
        if (size != Size::Solo) return false;
        Page* oldest = nullptr;
        for (Page& p : _pages)
            if (p.texture && p.size == Size::Solo && p.used < _frame && (!oldest || p.used < oldest->used))
                oldest = &p;
        if (!oldest) return false;
        Drop(*oldest);
    }
}

void SoftwareQuadCache::Drop(Page& page) {
    Keep(page.texture, page.width, page.height, page.format);
    page.texture = nullptr;
    page.generation = ++_generations;
    ++_pagesEmptied;
}

SoftwareQuadCache::Page* SoftwareQuadCache::FreePage() {
    for (Page& p : _pages)
        if (!p.texture) return &p;
    if (_pages.size() == _pages.capacity()) return nullptr;
    _pages.emplace_back();
    return &_pages.back();
}

bool SoftwareQuadCache::Place(const Key& key, int& pageIndex, int& x, int& y) {
    auto found = [&](Page& p) {
        pageIndex = int(&p - _pages.data());
        return true;
    };
    auto area = [](const Page& p) { return int64_t(p.width) * p.height; };
    // A fading picture's copy is drawn as a plain one is.
    const uint8_t tint = key.tint == TintFadeSource ? 0 : key.tint;
    const bool large = key.w > PageSize / 2 || key.h > PageSize / 2;
    if (large && (!_sheets || key.w > SheetWidth || key.h > SheetHeight)) {
        // Larger than a sheet, or no level has asked for sheets yet: a page of its own, of its size rounded
        // up to SoloStep or a little larger; one this frame has not used is taken over.
        const int w = SizeStep(key.w), h = SizeStep(key.h);
        Page* best = nullptr;
        for (Page& p : _pages)
            if (p.texture && p.size == Size::Solo && p.used < _frame && p.format == key.format &&
                p.width >= w && p.height >= h && area(p) <= 2 * int64_t(w) * h &&
                (!best || area(p) < area(*best)))
                best = &p;
        if (best) {
            Empty(*best, tint, key.format);
            ++_pagesEmptied;
            x = y = 0;
            return found(*best);
        }
        if (!FreeRoom(int64_t(w) * h, Size::Solo)) return false;
        Page* p = FreePage();
        if (!p || !Make(*p, key, w, h, Size::Solo)) return false;
        x = y = 0;
        return found(*p);
    }
    // Small copies go on small pages, large ones on sheets: a picture whose size changes every frame (a
    // panel growing in, a button's squish) fills a sheet with its sizes instead of making textures.
    const Size size = large ? Size::Sheet : Size::Small;
    const int width = large ? SheetWidth : PageSize, height = large ? SheetHeight : PageSize;
    // A sheet holds copies of every kind of tint (SDL plans its blitter again as the kind changes, which
    // for the few large copies of a frame costs little), a small page of one. A sheet's copies of two
    // frames ago are seldom drawn again; a small page's after a second.
    const uint64_t stale = large ? 2 : StaleFrames;
    for (Page& p : _pages)
        if (p.texture && p.size == size && (large || p.tint == tint) && p.format == key.format &&
            PlaceOn(p, key.w, key.h, x, y))
            return found(p);
    // A page of the same tint that no frame has used for a while is emptied rather than another one made:
    // its copies are not on the screen, and a new page holds another megabyte or more.
    Page* unused = nullptr;
    for (Page& p : _pages)
        if (p.texture && p.size == size && (large || p.tint == tint) && p.format == key.format &&
            p.used + stale < _frame && (!unused || p.used < unused->used))
            unused = &p;
    if (unused) {
        Empty(*unused, tint, key.format);
        ++_pagesEmptied;
        return PlaceOn(*unused, key.w, key.h, x, y) && found(*unused);
    }
    if (FreeRoom(int64_t(width) * height, size)) {
        Page* p = FreePage();
        if (p && Make(*p, key, width, height, size) && PlaceOn(*p, key.w, key.h, x, y)) return found(*p);
        return false;
    }
    // No room for another page: the page of this size this frame has used least lately is emptied for it.
    // One of the same tint first: SDL plans a page's blitter again when its tint kind changes.
    Page* oldest = nullptr;
    for (int sameTint = 1; sameTint >= 0 && !oldest; --sameTint)
        for (Page& p : _pages)
            if (p.texture && p.size == size && p.used < _frame &&
                (!sameTint || ((large || p.tint == tint) && p.format == key.format)) &&
                (!oldest || p.used < oldest->used))
                oldest = &p;
    if (!oldest) return false;
    Empty(*oldest, tint, key.format);
    ++_pagesEmptied;
    return PlaceOn(*oldest, key.w, key.h, x, y) && found(*oldest);
}

bool SoftwareQuadCache::ScaleAcross(SDL_Texture* sdl, const SDL_Rect& src, uint32_t sourceFormat,
                                    SDL_Texture* target, const SDL_Rect& at) {
    if (!_renderer) return false;
    SDL_Texture* was = SDL_GetRenderTarget(_renderer);
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl, 255);
    const bool ok = ScaleThrough(sdl, src, sourceFormat, target, at);
    SDL_SetRenderTarget(_renderer, was);
    return ok;
}

bool SoftwareQuadCache::ScaleThrough(SDL_Texture* sdl, const SDL_Rect& src, uint32_t sourceFormat,
                                     SDL_Texture* page, const SDL_Rect& at) {
    // SDL scales a picture into another pixel format through a temporary picture of the copy's size, made
    // and freed for the copy; scaled first in the picture's own format, on a texture waiting for reuse (a
    // level reserves a screen's worth where it takes little of the budget: the copies made so are large, a
    // story page, a backdrop), the copy then only converts. Without one (holding a screen-sized texture for
    // it at Ultra HD would cost more than it saves), an opaque picture of the atlases is scaled by hand a
    // band of rows at a time; anything else through SDL's temporary picture.
    int w = at.w, h = at.h;
    SDL_Texture* scratch = Take(w, h, sourceFormat, Fit::Any, false);
    if (!scratch) {
        uint32_t pageFormat = 0;
        if (sourceFormat == SDL_PIXELFORMAT_ABGR8888 &&
            SDL_QueryTexture(page, &pageFormat, nullptr, nullptr, nullptr) == 0 &&
            pageFormat == SDL_PIXELFORMAT_RGB888 && ScaleInBands(sdl, src, page, at))
            return SDL_SetRenderTarget(_renderer, page) == 0;
        return SDL_SetRenderTarget(_renderer, page) == 0 && SDL_RenderCopy(_renderer, sdl, &src, &at) == 0;
    }
    const SDL_Rect whole{0, 0, at.w, at.h};
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(scratch, 255, 255, 255);
    SDL_SetTextureAlphaMod(scratch, 255);
    const bool ok =
        SDL_SetRenderTarget(_renderer, scratch) == 0 && SDL_RenderCopy(_renderer, sdl, &src, &whole) == 0 &&
        SDL_SetRenderTarget(_renderer, page) == 0 && SDL_RenderCopy(_renderer, scratch, &whole, &at) == 0;
    Keep(scratch, w, h, sourceFormat);
    return ok;
}

namespace {

// Pixels are blended in blocks of this many bytes, which the compiler turns into a few vector instructions.
constexpr size_t BlendBlock = 16;

size_t BlockBytes(int pixels) {
    return (size_t(pixels) * 4 + BlendBlock - 1) / BlendBlock * BlendBlock;
}

// Rows a and b blended into out, f of 256 parts b, byte by byte, rounded; n a multiple of BlendBlock.
void BlendRows(const uint8_t* __restrict a, const uint8_t* __restrict b, uint8_t* __restrict out, size_t n,
               uint32_t f) {
    const uint16_t high = uint16_t(f), low = uint16_t(256 - f);
    for (size_t i = 0; i < n; i += BlendBlock, a += BlendBlock, b += BlendBlock, out += BlendBlock)
        for (size_t j = 0; j < BlendBlock; ++j)
            out[j] = uint8_t(uint16_t(a[j] * low + b[j] * high + 128) >> 8);
}

// Where each of n pixels of a scaled row (or column) samples the from pixels (at least two) it is scaled
// from, centre on centre: the source pixel on its left in the high bits, how far towards the next one (of
// 256) in the low 9; the last source pixel is sampled as all of the next after the one before it.
void Samples(int from, int n, std::vector<uint32_t>& out) {
    out.resize(size_t(n));
    const int64_t step = (int64_t(from) << 16) / n, last = int64_t(from - 1) << 16;
    for (int i = 0; i < n; ++i) {
        const int64_t at = std::clamp(step * i + step / 2 - 0x8000, int64_t(0), last);
        const uint32_t left = uint32_t(at >> 16), f = uint32_t(at >> 8 & 0xFF);
        out[size_t(i)] = left + 1 < uint32_t(from) ? left << 9 | f : (left - 1) << 9 | 256;
    }
}

// A row of the picture (bytes red, green, blue, alpha) scaled to the columns' samples, in the screen's
// pixels (0x00RRGGBB).
void ScaleRow(const uint32_t* __restrict row, const std::vector<uint32_t>& columns,
              uint32_t* __restrict out) {
    for (size_t x = 0; x < columns.size(); ++x) {
        const uint32_t c = columns[x], f = c & 0x1FF, g = 256 - f;
        const uint32_t p = row[c >> 9], q = row[(c >> 9) + 1];
        // Red and blue side by side in one word, green in another: two multiplications a pixel.
        const uint32_t redBlue = ((p & 0xFF00FFu) * g + (q & 0xFF00FFu) * f + 0x800080u) >> 8 & 0xFF00FFu;
        const uint32_t green = ((p & 0xFF00u) * g + (q & 0xFF00u) * f + 0x8000u) >> 8 & 0xFF00u;
        out[x] = (redBlue & 0xFFu) << 16 | green | redBlue >> 16;
    }
}

}  // namespace

bool SoftwareQuadCache::ScaleInBands(SDL_Texture* sdl, const SDL_Rect& src, SDL_Texture* page,
                                     const SDL_Rect& at) {
    // The software renderer's textures are surfaces: a streaming one, locked, gives its pixels as they are.
    int access = 0;
    if (at.w <= 0 || at.h <= 0 || src.w < 2 || src.h < 2 ||
        BlockBytes(at.w) + BlendBlock > _band.size() * 4 ||
        SDL_QueryTexture(sdl, nullptr, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(sdl, &src, &locked, &pitch) != 0) return false;
    const auto* pixels = static_cast<const uint8_t*>(locked);
    Samples(src.w, at.w, _columns);
    Samples(src.h, at.h, _rowSamples);
    // Each row of the picture is scaled across once, into one of two rows kept: the upper and the lower
    // of the two the copy's row is blended from.
    const size_t rowBytes = BlockBytes(at.w);
    _scaledRows.resize(rowBytes * 2);
    uint8_t* kept[2] = {_scaledRows.data(), _scaledRows.data() + rowBytes};
    int keptRow[2] = {-1, -1};
    auto scaled = [&](int slot, int row) {
        if (keptRow[slot] == row) return;
        if (keptRow[1 - slot] == row) {
            std::swap(kept[0], kept[1]);
            std::swap(keptRow[0], keptRow[1]);
            if (keptRow[slot] == row) return;
        }
        ScaleRow(reinterpret_cast<const uint32_t*>(pixels + size_t(row) * size_t(pitch)), _columns,
                 reinterpret_cast<uint32_t*>(kept[slot]));
        keptRow[slot] = row;
    };
    // Blended straight into the band (at least a row, as checked above): the blocks of the last row may run
    // past it, into room left for them.
    const int rows = int((_band.size() * 4 - BlendBlock) / (size_t(at.w) * 4));
    bool ok = true;
    for (int y0 = 0; ok && y0 < at.h; y0 += rows) {
        const SDL_Rect band{at.x, at.y + y0, at.w, std::min(rows, at.h - y0)};
        for (int y = 0; y < band.h; ++y) {
            const uint32_t sample = _rowSamples[size_t(y0 + y)], f = sample & 0x1FF;
            const int upper = int(sample >> 9);
            auto* out = reinterpret_cast<uint8_t*>(_band.data() + size_t(y) * size_t(at.w));
            scaled(0, upper);
            if (f == 0) {
                std::memcpy(out, kept[0], size_t(at.w) * 4);
            } else {
                scaled(1, upper + 1);
                BlendRows(kept[0], kept[1], out, rowBytes, f);
            }
        }
        ok = SDL_UpdateTexture(page, &band, _band.data(), at.w * 4) == 0;
    }
    SDL_UnlockTexture(sdl);
    return ok;
}

bool SoftwareQuadCache::Mirror(SDL_Texture* page, const SDL_Rect& at, uint8_t flip, uint32_t format) {
    // A mirrored picture is its scaled copy mirrored pixel for pixel, here in place on the page.
    const size_t row = size_t(at.w);
    _mirror.resize(row * size_t(at.h));
    if (SDL_RenderReadPixels(_renderer, &at, format, _mirror.data(), at.w * 4) != 0) return false;
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < at.h; ++y)
            std::reverse(_mirror.begin() + long(row * y), _mirror.begin() + long(row * (y + 1)));
    if (flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < at.h / 2; ++y)
            std::swap_ranges(_mirror.begin() + long(row * y), _mirror.begin() + long(row * (y + 1)),
                             _mirror.begin() + long(row * (at.h - 1 - y)));
    return SDL_UpdateTexture(page, &at, _mirror.data(), at.w * 4) == 0;
}

bool SoftwareQuadCache::StraightQuad(const DrawVertex* q, float& x0, float& y0, float& x1, float& y1,
                                     const DrawVertex** topLeft, const DrawVertex** bottomRight) {
    // The four corners of the two triangles (top-left, top-right, bottom-right / bottom-right,
    // bottom-left, top-left), as every quad of the engine is laid out.
    if (std::memcmp(&q[2], &q[3], sizeof(DrawVertex)) != 0 ||
        std::memcmp(&q[0], &q[5], sizeof(DrawVertex)) != 0)
        return false;
    const DrawVertex* corner[4] = {&q[0], &q[1], &q[2], &q[4]};
    x0 = x1 = q[0].X, y0 = y1 = q[0].Y;
    for (const DrawVertex* v : corner) {
        if (v->R != q[0].R || v->G != q[0].G || v->B != q[0].B || v->A != q[0].A) return false;
        x0 = std::min(x0, v->X), x1 = std::max(x1, v->X), y0 = std::min(y0, v->Y), y1 = std::max(y1, v->Y);
    }
    *topLeft = *bottomRight = nullptr;
    for (const DrawVertex* v : corner) {
        if ((v->X != x0 && v->X != x1) || (v->Y != y0 && v->Y != y1)) return false;
        if (v->X == x0 && v->Y == y0) *topLeft = v;
        if (v->X == x1 && v->Y == y1) *bottomRight = v;
    }
    return *topLeft && *bottomRight;
}

bool SoftwareQuadCache::Draw(Texture& texture, SDL_Texture* sdl, const DrawVertex* q) {
    if (!_renderer || !sdl) return false;
    float x0, y0, x1, y1;
    const DrawVertex *topLeft = nullptr, *bottomRight = nullptr;
    if (!StraightQuad(q, x0, y0, x1, y1, &topLeft, &bottomRight)) return false;
    // Nothing shows of a rectangle without area, a transparent one or one off the screen.
    if (x1 - x0 < 1 || y1 - y0 < 1 || q[0].A == 0) return true;
    if (x1 <= 0 || y1 <= 0 || x0 >= float(_outputWidth) || y0 >= float(_outputHeight)) return true;

    // The picture's block as SDL's software renderer takes it from the texture coordinates, a mirrored
    // one turned round.
    const int tw = texture.Width(), th = texture.Height();
    SDL_Rect src;
    src.x = int(topLeft->U * float(tw));
    src.y = int(topLeft->V * float(th));
    src.w = int(bottomRight->U * float(tw) - float(src.x));
    src.h = int(bottomRight->V * float(th) - float(src.y));
    if (src.w == 0 || src.h == 0) return false;
    uint8_t flip = 0;
    if (src.w < 0) flip |= SDL_FLIP_HORIZONTAL, src.w = -src.w, src.x -= src.w;
    if (src.h < 0) flip |= SDL_FLIP_VERTICAL, src.h = -src.h, src.y -= src.h;
    const SDL_Rect whole{0, 0, tw, th};
    if (!SDL_IntersectRect(&src, &whole, &src)) return true;
    const SDL_Rect dst{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    const uint8_t rgba[4] = {q[0].R, q[0].G, q[0].B, q[0].A};
    return Copy(texture, sdl, src, dst, flip, rgba, false);
}

bool SoftwareQuadCache::Copy(Texture& texture, SDL_Texture* sdl, const SDL_Rect& src, const SDL_Rect& dst,
                             uint8_t flip, const uint8_t rgba[4], bool opaque) {
    if (!_renderer || !sdl || dst.w <= 0 || dst.h <= 0 || dst.w > 0xFFFF || dst.h > 0xFFFF) return false;
    const uint8_t tint = opaque ? TintOpaque
                                : uint8_t(((rgba[0] & rgba[1] & rgba[2]) != 0xFF ? TintColour : 0) |
                                          (rgba[3] != 0xFF ? TintAlpha : 0));
    Uint32 format = 0;
    if (SDL_QueryTexture(sdl, &format, nullptr, nullptr, nullptr) != 0) return false;
    const Uint32 sourceFormat = format;
    // A large opaque picture fading in or out (a story page, a backdrop) is copied without its alpha
    // channel: SDL blends a picture without one at a constant alpha several times faster than it
    // modulates and blends one with per-pixel alpha, which over the whole screen is over two frames.
    if (tint == TintAlpha && int64_t(dst.w) * dst.h * 4 >= int64_t(_outputWidth) * _outputHeight &&
        texture.RegionOpaque(src.x, src.y, src.w, src.h))
        format = SDL_PIXELFORMAT_RGB888;
    // A picture fading with its own alpha (the board's cells and tokens arriving, the tutorial's overlay)
    // is drawn from a copy with the fade's alpha in its pixels, scaled and faded again when the alpha
    // changes: SDL blends by per-pixel alpha alone several times faster than it also modulates that alpha,
    // which for a board is most of a frame.
    const bool fading =
        tint == TintAlpha && (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888);
    Key key{texture.Serial(),
            texture.Version(),
            {src.x, src.y, src.w, src.h},
            dst.w,
            dst.h,
            flip,
            uint8_t(fading ? TintFadeSource : tint),
            format};
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    hash = Mix(hash, key.serial);
    hash = Mix(hash, key.version);
    hash = Mix(hash, uint64_t(uint32_t(src.x)) << 32 | uint32_t(src.y));
    hash = Mix(hash, uint64_t(uint32_t(src.w)) << 32 | uint32_t(src.h));
    hash = Mix(hash, uint64_t(uint32_t(dst.w)) << 32 | uint32_t(dst.h));
    hash = Mix(hash, uint64_t(flip) << 40 | uint64_t(tint) << 32 | format);

    Entry* entry = Find(key, hash);
    if (!entry) {
        int page = -1, x = 0, y = 0;
        if (!Place(key, page, x, y)) return false;
        Entry* slot = nullptr;
        for (int i = 0; i < MaxProbes && !slot; ++i) {
            Entry& e = _table[(hash + size_t(i)) & (TableSize - 1)];
            if (!Live(e)) slot = &e;
        }
        if (!slot) return false;
        const SDL_Rect at{x, y, dst.w, dst.h};
        if (!ScaleInto(texture, sdl, src, sourceFormat, _pages[size_t(page)].texture, at, flip, format))
            return false;
        *slot = {key, page, _pages[size_t(page)].generation, x, y, 255};
        entry = slot;
        ++_copiesMade;
    }
    Page& page = _pages[size_t(entry->page)];
    page.used = _frame;
    const SDL_Rect from{entry->x, entry->y, dst.w, dst.h};
    uint8_t alpha = rgba[3];
    if (fading) {
        if (entry->alpha != alpha) {
            // The copy holds the picture at another alpha: scaled again, then faded to this one.
            if (entry->alpha != 255 &&
                !ScaleInto(texture, sdl, src, sourceFormat, page.texture, from, flip, format))
                return false;
            if (!Fade(page.texture, from, page.format, alpha)) return false;
            entry->alpha = alpha;
        }
        alpha = 255;  // in the copy's pixels
    }
    if (page.size == Size::Sheet)
        SDL_SetTextureBlendMode(page.texture, tint == TintOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(page.texture, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(page.texture, alpha);
    SDL_RenderCopy(_renderer, page.texture, &from, &dst);
    return true;
}

bool SoftwareQuadCache::ScaleInto(Texture& texture, SDL_Texture* sdl, const SDL_Rect& src,
                                  uint32_t sourceFormat, SDL_Texture* page, const SDL_Rect& at, uint8_t flip,
                                  uint32_t format) {
    // SDL's own scaling of the block into the page, untinted and unblended: the pixels its software
    // renderer would otherwise make in a temporary surface for this draw.
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl, 255);
    texture.SetBlending(false);
    bool ok = SDL_SetRenderTarget(_renderer, page) == 0;
    if (ok && format != sourceFormat && (src.w != at.w || src.h != at.h))
        ok = ScaleThrough(sdl, src, sourceFormat, page, at);
    else
        ok = ok && SDL_RenderCopy(_renderer, sdl, &src, &at) == 0;
    if (ok && flip) ok = Mirror(page, at, flip, format);
    SDL_SetRenderTarget(_renderer, target);
    return ok;
}

bool SoftwareQuadCache::Fade(SDL_Texture* page, const SDL_Rect& at, uint32_t format, uint8_t alpha) {
    // In bands of rows through a buffer kept for it: the alpha as SDL's own modulation works it out, the
    // colours as they are.
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    bool ok = SDL_SetRenderTarget(_renderer, page) == 0;
    const int rows = std::max(1, int(_band.size() / size_t(at.w)));
    for (int y = 0; ok && y < at.h; y += rows) {
        const SDL_Rect band{at.x, at.y + y, at.w, std::min(rows, at.h - y)};
        uint32_t* pixels = _band.data();
        ok = SDL_RenderReadPixels(_renderer, &band, format, pixels, at.w * 4) == 0;
        for (size_t i = 0, n = size_t(band.w) * size_t(band.h); ok && i < n; ++i)
            pixels[i] = (pixels[i] & 0x00FFFFFFu) | (((pixels[i] >> 24) * alpha / 255) << 24);
        ok = ok && SDL_UpdateTexture(page, &band, pixels, at.w * 4) == 0;
    }
    SDL_SetRenderTarget(_renderer, target);
    return ok;
}

}  // namespace engine
