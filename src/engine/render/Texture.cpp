#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/StartupClock.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Texture::Decoded {
    SDL_Surface* surface = nullptr;
    std::vector<uint64_t> mask;
    int words = 0;
};

namespace {

// Decodes PNG bytes into an RGBA surface; nullptr when they are not a readable image.
SDL_Surface* DecodeRGBA(const uint8_t* data, size_t size) {
    int w = 0, h = 0;
    if (!PngCodec::ReadSize(data, size, w, h)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return nullptr;
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(decoded);
    return rgba;
}

uint64_t gNextSerial = 1;

// One bit per pixel, rows of words: set where the picture is fully opaque.
std::vector<uint64_t> OpaqueMask(const SDL_Surface& surface, int& words) {
    words = (surface.w + 63) / 64;
    std::vector<uint64_t> mask(size_t(words) * size_t(surface.h), 0);
    for (int y = 0; y < surface.h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(surface.pixels) + size_t(y) * size_t(surface.pitch);
        uint64_t* bits = &mask[size_t(y) * size_t(words)];
        for (int x = 0; x < surface.w; ++x)
            if (row[size_t(x) * 4 + 3] == 255) bits[x / 64] |= uint64_t(1) << (x % 64);
    }
    return mask;
}

}  // namespace

Texture::Texture() : _serial(gNextSerial++) {}

std::shared_ptr<Texture> Texture::FromPNGBytes(const uint8_t* data, size_t size,
                                               const std::string& nameForLog) {
    // The header is enough to know the picture is one; the pixels are decoded once, when it is uploaded.
    int width = 0, height = 0;
    if (!PngCodec::ReadSize(data, size, width, height)) {
        Log::Error("Could not read the picture '" + nameForLog + "': not a readable PNG");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->_name = nameForLog;
    texture->_width = width;
    texture->_height = height;
    texture->_png.assign(data, data + size);
    return texture;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Could not open the picture '" + path + "'");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromPNGBytes(bytes.data(), bytes.size(), path);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba,
                                             const std::string& nameForLog) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("Could not make the picture '" + nameForLog + "': bad size");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->_name = nameForLog;
    texture->_width = width;
    texture->_height = height;
    size_t bytes = size_t(width) * size_t(height) * 4;
    if (rgba)
        texture->_pixels.assign(rgba, rgba + bytes);
    else
        texture->_pixels.assign(bytes, 0);
    return texture;
}

Texture::~Texture() {
    if (_ahead.valid()) {
        std::unique_ptr<Decoded> unused(_ahead.get());
        if (unused && unused->surface) SDL_FreeSurface(unused->surface);
    }
    ReleaseGpu();
}

void Texture::ReleaseGpu() {
    // A renderer that is gone took its textures with it; only a live one may free ours.
    Renderer* r = Renderer::Current();
    if (_sdl && r && r->Id() == _rendererId) SDL_DestroyTexture(_sdl);
    _sdl = nullptr;
}

void Texture::UpdatePixels(int x, int y, int w, int h, const uint8_t* rgba) {
    if (_pixels.empty() || !rgba) return;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(_width, x + w), y1 = std::min(_height, y + h);
    for (int row = y0; row < y1; ++row)
        std::memcpy(&_pixels[(size_t(row) * _width + x0) * 4], rgba + (size_t(row - y) * w + (x0 - x)) * 4,
                    size_t(x1 - x0) * 4);
    _stale = true;
    ++_version;
}

void Texture::Resize(int width, int height) {
    if (_pixels.empty() || width < _width || height < _height) return;
    std::vector<uint8_t> grown(size_t(width) * height * 4, 0);
    for (int row = 0; row < _height; ++row)
        std::memcpy(&grown[size_t(row) * width * 4], &_pixels[size_t(row) * _width * 4], size_t(_width) * 4);
    _pixels.swap(grown);
    _width = width;
    _height = height;
    ++_version;
    ReleaseGpu();
    _failed = false;
}

bool Texture::RegionOpaque(int x, int y, int w, int h) const {
    if (_opaqueMask.empty() || w <= 2 || h <= 2 || x < 0 || y < 0 || x + w > _width || y + h > _height)
        return false;
    // The atlas packer softens the outermost pixels of a picture against its neighbours; they are not
    // part of the picture itself.
    ++x, ++y, w -= 2, h -= 2;
    for (int row = y; row < y + h; ++row) {
        const uint64_t* bits = &_opaqueMask[size_t(row) * size_t(_maskWords)];
        for (int col = x; col < x + w;) {
            const int bit = col % 64, take = std::min(64 - bit, x + w - col);
            const uint64_t want = (take == 64 ? ~uint64_t(0) : ((uint64_t(1) << take) - 1)) << bit;
            if ((bits[col / 64] & want) != want) return false;
            col += take;
        }
    }
    return true;
}

void Texture::DecodeAhead() {
    if (_png.empty() || _sdl || _failed || _ahead.valid()) return;
    _ahead = std::async(std::launch::async, [data = _png.data(), size = _png.size()] {
        auto decoded = std::make_unique<Decoded>();
        decoded->surface = DecodeRGBA(data, size);
        if (decoded->surface) decoded->mask = OpaqueMask(*decoded->surface, decoded->words);
        return decoded.release();
    });
}

void Texture::SetBlending(bool blend) {
    if (!_sdl || blend == _blending) return;
    SDL_SetTextureBlendMode(_sdl, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    _blending = blend;
}

SDL_Texture* Texture::SdlTexture() {
    Renderer* r = Renderer::Current();
    if (!r || !r->Ok()) return nullptr;
    if (_sdl && (_rendererId != r->Id() || _resetCount != r->ResetCount())) {
        ReleaseGpu();
        _failed = false;
    }
    if (_sdl && _stale && !_pixels.empty()) {
        SDL_UpdateTexture(_sdl, nullptr, _pixels.data(), _width * 4);
        _stale = false;
    }
    if (_sdl || _failed) return _sdl;

    SDL_Surface* surface = nullptr;
    std::unique_ptr<Decoded> ahead(_ahead.valid() ? _ahead.get() : nullptr);
    if (ahead) {
        surface = ahead->surface;
        _opaqueMask = std::move(ahead->mask);
        _maskWords = ahead->words;
    } else if (!_png.empty()) {
        StartupClock::Span span("pictures");
        surface = DecodeRGBA(_png.data(), _png.size());
    } else if (!_pixels.empty()) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(_pixels.data(), _width, _height, 32, _width * 4,
                                                     SDL_PIXELFORMAT_ABGR8888);
    }
    if (surface) {
        if (surface->w != _width || surface->h != _height) {
            // The header promised another size than the pixels have: the picture is broken.
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
    }
    if (surface) {
        // A bit per pixel (a 32nd of the picture) tells the renderer which regions need no blending.
        if (!_png.empty() && !ahead) _opaqueMask = OpaqueMask(*surface, _maskWords);
        _sdl = SDL_CreateTextureFromSurface(r->Sdl(), surface);
        SDL_FreeSurface(surface);
    }
    if (!_sdl) {
        _failed = true;
        Log::Error("Could not upload the picture '" + _name + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    _blending = true;
    SDL_SetTextureScaleMode(_sdl, SDL_ScaleModeLinear);
    _rendererId = r->Id();
    _resetCount = r->ResetCount();
    _stale = false;
    return _sdl;
}

}  // namespace engine
