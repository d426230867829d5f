#include "engine/render/PngCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

std::vector<uint8_t> PngCodec::Encode(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || !rgba) return out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return out;
    // Compressed output stays below raw size plus the headers of a PNG.
    out.resize(size_t(width) * height * 4 + size_t(height) * 8 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    bool ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
    size_t used = ok ? size_t(SDL_RWtell(rw)) : 0;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    out.resize(used);
    return out;
}

bool PngCodec::ReadSize(const uint8_t* data, size_t size, int& width, int& height) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!data || size < 24 || size > size_t(INT32_MAX)) return false;
    if (std::memcmp(data, signature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
               data[at + 3];
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > uint32_t(MaxSide) || h > uint32_t(MaxSide)) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool PngCodec::Decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba) {
    int w = 0, h = 0;
    if (!ReadSize(data, size, w, h)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return false;
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(decoded);
    if (!s) return false;
    width = s->w;
    height = s->h;
    rgba.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[size_t(y) * width * 4],
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch, size_t(width) * 4);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace engine
