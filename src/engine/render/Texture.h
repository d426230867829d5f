#pragma once
// A picture the renderer can draw: decoded from PNG bytes (atlases of bundles, fixtures) or filled from
// pixels (the glyph atlases). The source is kept on the CPU side, so the GPU copy is created lazily on
// the current renderer and re-created after a render-target or device reset. Shared by the sprites cut
// from it (std::shared_ptr); freed with the last one.
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;

namespace engine {

class Texture {
public:
    // nullptr and a logged error when the bytes are not a readable PNG.
    static std::shared_ptr<Texture> FromPNGBytes(const uint8_t* data, size_t size,
                                                 const std::string& nameForLog);
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // RGBA bytes, row by row from the top; nullptr for a bad size.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                               const std::string& nameForLog);

    Texture();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    // Unique among all textures the process made, so a frame's fingerprint never mistakes a new texture
    // at a freed one's address for the old one.
    uint64_t Serial() const { return _serial; }
    // Counts the pixel changes, for the same fingerprint.
    uint64_t Version() const { return _version; }
    // Every pixel of the block (pixels, top-left origin) fully opaque, its one-pixel frame aside (the
    // atlas packer softens a picture's outermost pixels); known once the picture was uploaded, false
    // before.
    bool RegionOpaque(int x, int y, int w, int h) const;

    // Pixel-backed textures only: replaces a block of pixels (RGBA, the block's own rows) and marks the
    // GPU copy stale. Out-of-range blocks are clipped.
    void UpdatePixels(int x, int y, int w, int h, const uint8_t* rgba);
    // Pixel-backed textures only: grows the canvas keeping the existing pixels at the top-left.
    void Resize(int width, int height);
    // Engine internal: the GPU copy on the current renderer, created or refreshed on demand; nullptr when
    // there is no renderer or the copy cannot be made.
    SDL_Texture* SdlTexture();
    // Starts decoding the picture on a thread of its own, so that its first draw only uploads it (a scene
    // calls it when it loads, for the pictures it shows later). Nothing for a decoded or pixel-backed one.
    void DecodeAhead();
    // Engine internal: whether the GPU copy blends (set only when it changes, since the software
    // renderer rebuilds its blitter on every change).
    void SetBlending(bool blend);

private:
    void ReleaseGpu();

    std::string _name;
    uint64_t _serial = 0;
    uint64_t _version = 0;
    std::vector<uint64_t> _opaqueMask;  // one bit per pixel, rows of _maskWords words
    int _maskWords = 0;
    int _width = 0, _height = 0;
    std::vector<uint8_t> _png;     // kept to re-create the GPU copy
    std::vector<uint8_t> _pixels;  // RGBA, when the texture is filled from pixels
    SDL_Texture* _sdl = nullptr;
    uint64_t _rendererId = 0;  // which renderer instance made _sdl
    uint64_t _resetCount = 0;  // the renderer's reset count when _sdl was made
    bool _stale = false;       // pixels changed since the upload
    bool _blending = true;     // the GPU copy's blend mode
    bool _failed = false;      // creation failed once; logged, not retried every frame
    // A decoding under way (DecodeAhead); declared after _png, which it reads, so it ends first.
    struct Decoded;
    std::future<Decoded*> _ahead;
};

}  // namespace engine
