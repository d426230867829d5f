#include "engine/render/SoftwareQuadCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/DrawBatch.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int PageSize = 512;
// The sizes of large copies' pages go in steps of this many pixels.
constexpr int SoloStep = 32;
constexpr size_t TableSize = 4096;  // a power of two
constexpr int MaxProbes = 64;
constexpr size_t MaxPages = 32;
constexpr int64_t MaxSmallPages = 16;
// A page's faded copies are kept while fades draw from it now and then (a story's pages, the refills of a
// board), and go after this many drawn frames without one.
constexpr uint64_t KeepFadedFrames = 600;
constexpr uint64_t StaleFrames = 60;  // drawn frames: a small page unused this long is emptied first
// opaque: copied without blending; fade source: a picture drawn fading, which is drawn from its faded copy
constexpr int TintColour = 1, TintAlpha = 2, TintOpaque = 4, TintFadeSource = 8;

uint64_t Mix(uint64_t h, uint64_t w) {
    h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

}  // namespace

SoftwareQuadCache::SoftwareQuadCache() : _table(TableSize) {
    _pages.reserve(MaxPages);
}

SoftwareQuadCache::~SoftwareQuadCache() {
    Forget(true);
}

void SoftwareQuadCache::BeginFrame(SDL_Renderer* renderer, int outputWidth, int outputHeight) {
    if (renderer != _renderer) Forget(false);
    _renderer = renderer;
    _outputWidth = outputWidth;
    _outputHeight = outputHeight;
    // A copy larger than the large copies' share (a whole screen while a story page fades) is kept only
    // while frames draw it: at Ultra HD it is over twenty megabytes.
    const int64_t share = 3 * int64_t(outputWidth) * outputHeight / 4;
    for (Page& p : _pages) {
        if (p.texture && p.solo && int64_t(p.width) * p.height > share && p.used < _frame) Drop(p);
        if (p.faded && p.fadedUsed + KeepFadedFrames < _frame) DropFaded(p);
    }
    ++_frame;
}

void SoftwareQuadCache::Forget(bool destroy) {
    for (Page& p : _pages)
        if (destroy) {
            if (p.texture) SDL_DestroyTexture(p.texture);
            if (p.faded) SDL_DestroyTexture(p.faded);
        }
    _pages.clear();
    std::fill(_table.begin(), _table.end(), Entry{});
}

size_t SoftwareQuadCache::HeldBytes() const {
    size_t bytes = 0;
    for (const Page& p : _pages)
        if (p.texture) bytes += size_t(p.width) * size_t(p.height) * 4;
    return bytes;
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
    for (Page::Shelf& s : page.shelves)
        if (h <= s.h && h * 4 >= s.h * 3 && s.x + w <= width) {
            x = s.x, y = s.y;
            s.x += w;
            return true;
        }
    if (page.shelfY + h > height || page.shelves.size() == page.shelves.capacity()) return false;
    page.shelves.push_back({page.shelfY, h, w});
    x = 0, y = page.shelfY;
    page.shelfY += h;
    return true;
}

void SoftwareQuadCache::Empty(Page& page, uint8_t tint, uint32_t format) {
    page.shelves.clear();
    page.shelfY = 0;
    if (page.texture && page.tint != tint)
        SDL_SetTextureBlendMode(page.texture, tint == TintOpaque || tint == TintFadeSource
                                                  ? SDL_BLENDMODE_NONE
                                                  : SDL_BLENDMODE_BLEND);
    page.generation = ++_generations;
    page.tint = tint;
    page.format = format;
}

bool SoftwareQuadCache::Make(Page& page, const Key& key, int width, int height, bool solo) {
    page.texture = SDL_CreateTexture(_renderer, key.format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!page.texture) return false;
    page.width = width;
    page.height = height;
    page.solo = solo;
    page.shelves.reserve(solo ? 1 : 128);
    page.tint = 0xFF;  // a new texture: its blend mode is set
    Empty(page, key.tint, key.format);
    return true;
}

bool SoftwareQuadCache::FreeRoom(int64_t pixels, bool solo) {
    // Large copies may hold as many pixels as the screen (the tutorial's overlay and a panel or two),
    // small ones a few pages; the large pages this frame has not used go, the least lately used first.
    // A copy as large as the screen (a story page fading) may still be had once the other large copies
    // are let go of: drawn as triangles it costs more than two frames.
    const int64_t budget = solo ? std::max(3 * int64_t(_outputWidth) * _outputHeight / 4, pixels)
                                : MaxSmallPages * int64_t(PageSize) * PageSize;
    for (;;) {
        int64_t used = 0;
        for (const Page& p : _pages)
            if (p.texture && p.solo == solo) used += int64_t(p.width) * p.height;
        if (used + pixels <= budget && _pages.size() < _pages.capacity()) return true;
        if (used + pixels <= budget &&
            std::any_of(_pages.begin(), _pages.end(), [](const Page& p) { return !p.texture; }))
            return true;
        Page* oldest = nullptr;
        for (Page& p : _pages)
            if (p.texture && p.solo && p.used < _frame && (!oldest || p.used < oldest->used)) oldest = &p;
        if (!oldest || !solo) return false;
        Drop(*oldest);
    }
}

void SoftwareQuadCache::Drop(Page& page) {
    DropFaded(page);
    SDL_DestroyTexture(page.texture);
    page.texture = nullptr;
    page.generation = ++_generations;
    ++_pagesEmptied;
}

void SoftwareQuadCache::DropFaded(Page& page) {
    if (page.faded) SDL_DestroyTexture(page.faded);
    page.faded = nullptr;
    page.fadedGeneration = 0;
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
    // A large copy gets a page of its own, of its size rounded up to SoloStep; one this frame has not
    // used, of the same rounded size, is taken over. A picture whose size changes a little every frame (a
    // button's squish) so keeps one page instead of making a texture each frame.
    if (key.w > PageSize / 2 || key.h > PageSize / 2) {
        const int w = (key.w + SoloStep - 1) / SoloStep * SoloStep,
                  h = (key.h + SoloStep - 1) / SoloStep * SoloStep;
        for (Page& p : _pages)
            if (p.texture && p.solo && p.used < _frame && p.width == w && p.height == h &&
                p.format == key.format) {
                Empty(p, key.tint, key.format);
                ++_pagesEmptied;
                x = y = 0;
                return found(p);
            }
        if (!FreeRoom(int64_t(w) * h, true)) return false;
        Page* p = FreePage();
        if (!p || !Make(*p, key, w, h, true)) return false;
        x = y = 0;
        return found(*p);
    }
    for (Page& p : _pages)
        if (p.texture && !p.solo && p.tint == key.tint && p.format == key.format &&
            PlaceOn(p, key.w, key.h, x, y))
            return found(p);
    // A page of the same tint that no frame has used for a while is emptied rather than another one made:
    // its copies are not on the screen, and a new page allocates and holds another megabyte.
    Page* stale = nullptr;
    for (Page& p : _pages)
        if (p.texture && !p.solo && p.tint == key.tint && p.format == key.format &&
            p.used + StaleFrames < _frame && (!stale || p.used < stale->used))
            stale = &p;
    if (stale) {
        Empty(*stale, key.tint, key.format);
        ++_pagesEmptied;
        return PlaceOn(*stale, key.w, key.h, x, y) && found(*stale);
    }
    if (FreeRoom(int64_t(PageSize) * PageSize, false)) {
        Page* p = FreePage();
        if (p && Make(*p, key, PageSize, PageSize, false) && PlaceOn(*p, key.w, key.h, x, y))
            return found(*p);
        return false;
    }
    // No room for another page: the small page this frame has used least lately is emptied for it.
    // One of the same tint first: SDL plans a page's blitter again, allocating, when its tint kind changes.
    Page* oldest = nullptr;
    for (int sameTint = 1; sameTint >= 0 && !oldest; --sameTint)
        for (Page& p : _pages)
            if (p.texture && !p.solo && p.used < _frame &&
                (!sameTint || (p.tint == key.tint && p.format == key.format)) &&
                (!oldest || p.used < oldest->used))
                oldest = &p;
    if (!oldest) return false;
    Empty(*oldest, key.tint, key.format);
    ++_pagesEmptied;
    return PlaceOn(*oldest, key.w, key.h, x, y) && found(*oldest);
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

bool SoftwareQuadCache::Draw(Texture& texture, SDL_Texture* sdl, const DrawVertex* q) {
    if (!_renderer || !sdl) return false;
    // The four corners of the two triangles (top-left, top-right, bottom-right / bottom-right,
    // bottom-left, top-left), as every quad of the engine is laid out.
    if (std::memcmp(&q[2], &q[3], sizeof(DrawVertex)) != 0 ||
        std::memcmp(&q[0], &q[5], sizeof(DrawVertex)) != 0)
        return false;
    const DrawVertex* corner[4] = {&q[0], &q[1], &q[2], &q[4]};
    float x0 = q[0].X, x1 = q[0].X, y0 = q[0].Y, y1 = q[0].Y;
    for (const DrawVertex* v : corner) {
        if (v->R != q[0].R || v->G != q[0].G || v->B != q[0].B || v->A != q[0].A) return false;
        x0 = std::min(x0, v->X), x1 = std::max(x1, v->X), y0 = std::min(y0, v->Y), y1 = std::max(y1, v->Y);
    }
    const DrawVertex *topLeft = nullptr, *bottomRight = nullptr;
    for (const DrawVertex* v : corner) {
        if ((v->X != x0 && v->X != x1) || (v->Y != y0 && v->Y != y1)) return false;
        if (v->X == x0 && v->Y == y0) topLeft = v;
        if (v->X == x1 && v->Y == y1) bottomRight = v;
    }
    if (!topLeft || !bottomRight) return false;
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
    // A large opaque picture fading in or out (a story page, a backdrop) is copied without its alpha
    // channel: SDL blends a picture without one at a constant alpha several times faster than it
    // modulates and blends one with per-pixel alpha, which over the whole screen is over two frames.
    if (tint == TintAlpha && int64_t(dst.w) * dst.h * 4 >= int64_t(_outputWidth) * _outputHeight &&
        texture.RegionOpaque(src.x, src.y, src.w, src.h))
        format = SDL_PIXELFORMAT_RGB888;
    // A picture fading with its own alpha (the board's cells and tokens arriving, the tutorial's overlay)
    // is drawn from a copy with the fade's alpha in its pixels, made from its plain copy when the alpha
    // changes and shared by every place that draws it at that alpha: SDL blends by per-pixel alpha alone
    // several times faster than it also modulates that alpha, which for a board is most of a frame.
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
        // SDL's own scaling of the block into the page, untinted and unblended: the pixels its software
        // renderer would otherwise make in a temporary surface for this draw.
        SDL_Texture* target = SDL_GetRenderTarget(_renderer);
        SDL_SetTextureColorMod(sdl, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdl, 255);
        texture.SetBlending(false);
        const SDL_Rect at{x, y, dst.w, dst.h};
        bool ok = SDL_SetRenderTarget(_renderer, _pages[size_t(page)].texture) == 0;
        ok = ok && SDL_RenderCopy(_renderer, sdl, &src, &at) == 0;
        if (ok && flip) ok = Mirror(_pages[size_t(page)].texture, at, flip, format);
        SDL_SetRenderTarget(_renderer, target);
        if (!ok) return false;
        *slot = {key, page, _pages[size_t(page)].generation, x, y};
        entry = slot;
        ++_copiesMade;
    }
    Page& page = _pages[size_t(entry->page)];
    page.used = _frame;
    if (fading) return DrawFaded(page, *entry, dst, rgba[3]);
    SDL_SetTextureColorMod(page.texture, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(page.texture, rgba[3]);
    const SDL_Rect from{entry->x, entry->y, dst.w, dst.h};
    SDL_RenderCopy(_renderer, page.texture, &from, &dst);
    return true;
}

bool SoftwareQuadCache::DrawFaded(Page& page, Entry& entry, const SDL_Rect& dst, uint8_t alpha) {
    const SDL_Rect at{entry.x, entry.y, dst.w, dst.h};
    if (!page.faded || entry.fadedGeneration != page.fadedGeneration || entry.fadedAlpha != alpha) {
        // The faded copies lie where their plain copies lie, on a picture of the page's size. The plain page
        // is only read and the faded picture only drawn, so SDL never plans a blitter again for either.
        if (!page.faded) {
            page.faded = SDL_CreateTexture(_renderer, page.format, SDL_TEXTUREACCESS_STREAMING, page.width,
                                           page.height);
            if (!page.faded) return false;
            SDL_SetTextureBlendMode(page.faded, SDL_BLENDMODE_BLEND);
            page.fadedGeneration = ++_generations;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(page.faded, &at, &pixels, &pitch) != 0) return false;
        SDL_Texture* target = SDL_GetRenderTarget(_renderer);
        bool ok = SDL_SetRenderTarget(_renderer, page.texture) == 0 &&
                  SDL_RenderReadPixels(_renderer, &at, page.format, pixels, pitch) == 0;
        SDL_SetRenderTarget(_renderer, target);
        // The alpha as SDL's own modulation works it out; the colours stay.
        for (int y = 0; ok && y < at.h; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + ptrdiff_t(y) * pitch);
            for (int x = 0; x < at.w; ++x)
                row[x] = (row[x] & 0x00FFFFFFu) | (((row[x] >> 24) * alpha / 255) << 24);
        }
        SDL_UnlockTexture(page.faded);
        if (!ok) return false;
        entry.fadedGeneration = page.fadedGeneration;
        entry.fadedAlpha = alpha;
    }
    page.fadedUsed = _frame;
    SDL_RenderCopy(_renderer, page.faded, &at, &dst);
    return true;
}

}  // namespace engine
