#pragma once
// A picture the renderer can draw: decoded from PNG bytes (atlases of bundles, fixtures) or filled from
// pixels (the glyph atlases). The GPU copy is created lazily on the current renderer and re-created after
// a render-target or device reset. A PNG picture with a way to read its bytes again (a bundle on disk)
// lets go of them once uploaded and reads them again only for a reset; one without keeps them. PNG
// pictures can be decoded ahead on the decoding threads (Prepare), so that the pictures of a frame
// decode side by side. Shared by the sprites cut from it (std::shared_ptr); freed with the last one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Texture;

namespace engine {

class Renderer;

class Texture {
public:
    // Reads the PNG bytes again; none when they cannot be had any more.
    using PngSource = std::function<std::optional<std::vector<uint8_t>>()>;

    // nullptr and a logged error when the bytes are not a readable PNG.
    static std::shared_ptr<Texture> FromPNGBytes(const uint8_t* data, size_t size,
                                                 const std::string& nameForLog);
    static std::shared_ptr<Texture> FromPNG(std::vector<uint8_t> png, const std::string& nameForLog,
                                            PngSource source = {});
    // A PNG picture of a known size whose bytes are read only when it is decoded.
    static std::shared_ptr<Texture> FromPNGSource(int width, int height, const std::string& nameForLog,
                                                  PngSource source);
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
    // Starts decoding a PNG picture that has no GPU copy on a decoding thread; the upload then only waits
    // for it. The renderer calls it for the pictures of a frame; a scene calls it when it loads, for the
    // pictures it shows later.
    void Prepare();
    // Engine internal: the frame being drawn draws this picture (so no room is made of it).
    void Wanted();
    // Engine internal, when a renderer is made: starts the decoding threads.
    static void StartDecoding();
    // Engine internal, before the renderer and the image libraries close: no decoding thread is at work when
    // it returns, and none takes up what was left waiting (those pictures decode when they are uploaded).
    static void FinishDecoding();
    // Prepares the picture and has its GPU copy made on a coming frame that draws nothing, so that the frame
    // that first shows it does not pay for the upload; a scene calls it when it loads, for the pictures it
    // shows later. A picture let go of before its turn is simply no longer waiting.
    void UploadAhead();
    // Makes the GPU copy now, waiting for its decoding: for a picture the first frame of a scene shows, so
    // that the frame loading the scene pays for it rather than the first one the player sees.
    void UploadNow() { SdlTexture(); }
    // Engine internal, on a frame that drew nothing: makes the GPU copy of the first picture waiting whose
    // decoding is done, when it fits in budgetBytes beside the pictures held (an upload ahead never makes a
    // picture on screen go). Never decodes on this thread.
    static void UploadPending(size_t budgetBytes);
    // What uploading the next picture waiting to be uploaded ahead adds (its UploadBytes), or 0.
    static size_t PendingUploadBytes();
    // Pictures waiting to be uploaded ahead.
    static size_t PendingUploads();
    // Engine internal: the GPU copy on the current renderer, created or refreshed on demand; nullptr when
    // there is no renderer or the copy cannot be made.
    SDL_Texture* SdlTexture();
    // The PNG bytes held now (0 once uploaded when they can be read again).
    size_t HeldPngBytes() const { return _png.size(); }
    // Engine internal, after each drawn frame: while the GPU copies of PNG pictures take more than
    // budgetBytes, lets go of those of pictures the frame did not draw, the longest undrawn first; they
    // are decoded again when drawn again. So a scene's pictures stay decoded for the next one while
    // memory allows, and an eight-screen map keeps what it shows.
    static void TrimUploads(size_t budgetBytes);
    // Engine internal, before a picture or a copy of bytes is made during a frame: while the GPU copies of
    // PNG pictures and those bytes would take more than budgetBytes, lets go of the pictures the frame has
    // not drawn, the longest undrawn first; so a frame that brings new pictures holds no more than the
    // budget allows besides its own.
    static void MakeRoom(size_t bytes, size_t budgetBytes);
    // Engine internal: the frame draws this picture from a scaled copy of its own, so its GPU copy is not
    // needed again this frame and may go to make room.
    void DrawnFromCopy();
    // PNG pictures decoded since the process started (for the benchmarks).
    static uint64_t PicturesDecoded();
    size_t PixelBytes() const { return size_t(_width) * size_t(_height) * 4; }
    // Engine internal: what uploading the picture adds to what is counted already (the pictures held and
    // those decoded ahead): its texture, and its decoded pixels beside it where it is not decoded into it.
    size_t UploadBytes() const;
    // The bytes the GPU copies of PNG pictures take now.
    static size_t UploadedPngBytes();
    // The bytes of pictures decoded ahead (or being decoded) and not uploaded yet.
    static size_t AheadBytes();
    // Engine internal, when the budget is short: lets go of pictures decoded ahead for an upload ahead
    // (not those a thread decodes now) until bytes are freed; they are decoded again when room allows or
    // when drawn. Returns the bytes freed.
    static size_t DropAhead(size_t bytes);
    bool Uploaded() const { return _sdl != nullptr; }
    // Engine internal: whether the GPU copy blends (set only when it changes, since the software
    // renderer rebuilds its blitter on every change).
    void SetBlending(bool blend);

    struct Decode;

private:
    void ReleaseGpu();
    // Lets go of the decoding ahead and of _made, waiting for a thread that writes into _made; the picture is
    // decoded again when wanted.
    void DropDecode();
    bool UploadCurrent() const;
    // On the software renderer, makes _made locked for decode to decode into; false (nothing made) when
    // the texture cannot be had.
    bool MakeInto(Decode& decode, Renderer& renderer);
    // Fills _png from the source when it let go of it; false when there is nothing to decode.
    bool HavePng();

    std::string _name;
    uint64_t _serial = 0;
    uint64_t _version = 0;
    std::vector<uint64_t> _opaqueMask;  // one bit per pixel, rows of _maskWords words
    int _maskWords = 0;
    int _width = 0, _height = 0;
    std::vector<uint8_t> _png;  // until uploaded, or kept to re-create the GPU copy without a source
    PngSource _source;
    std::shared_ptr<Decode> _decode;  // under way on a decoding thread
    std::vector<uint8_t> _pixels;     // RGBA, when the texture is filled from pixels
    SDL_Texture* _sdl = nullptr;
    // On the software renderer, the texture a decoding thread decodes into (locked until it is done), so
    // that the pixels are not decoded beside it and copied; made on the renderer _rendererId.
    SDL_Texture* _made = nullptr;
    uint64_t _rendererId = 0;  // which renderer instance made _sdl
    uint64_t _resetCount = 0;  // the renderer's reset count when _sdl was made
    bool _stale = false;       // pixels changed since the upload
    bool _blending = true;     // the GPU copy's blend mode
    bool _failed = false;      // creation failed once; logged, not retried every frame
    uint64_t _lastDrawn = 0;   // the frame that last asked for the GPU copy
    bool _pending = false;     // waiting to be uploaded ahead
    bool _unshown = false;     // uploaded ahead and not drawn since: let go of last by TrimUploads
};

}  // namespace engine
