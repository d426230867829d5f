/*
 * Records a frame into _batch and lets SDL draw it only if something changed. RenderFrame gathers
 * the drawable cameras and canvases into vectors reused from frame to frame, sorts them, records
 * them, then compares the batch's fingerprint with that of the last submitted frame. A match
 * without _invalid set ends the frame there; otherwise Submit draws it, and _drewLastFrame tells
 * Present to show it. Pixels are read between RenderFrame and Present. The constructor settles on
 * an accelerated or a software renderer; on failure _renderer stays null, and the drawing and
 * reading calls then do nothing or report failure.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
uint64_t gNextRendererId = 1;

bool Drawable(const Component& c) {
    return c.IsActiveAndEnabled() && !c.SceneObject().DestroyedInHierarchy();
}

// True when the accelerated renderer is OpenGL drawn by a software rasteriser (Mesa's llvmpipe or
// softpipe, SwiftShader): there SDL's own software renderer fills the same frame for about half the CPU.
bool RasterisedInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned GlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(GlRenderer)) : nullptr;
    if (!name) return false;
    std::string lower(name);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("llvmpipe") != std::string::npos || lower.find("softpipe") != std::string::npos ||
           lower.find("swiftshader") != std::string::npos || lower.find("software") != std::string::npos;
}

// No graphics device node: whatever OpenGL there is rasterises in software. Starting it only to find that
// out costs the window a tenth of a second and the process tens of megabytes of code generator it keeps.
bool NoGraphicsDevice() {
    // Given an error code, exists does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec) && !std::filesystem::exists("/dev/nvidia0", ec);
}

}  // namespace

Renderer::Renderer(SDL_Window* window, bool software) : _id(gNextRendererId++) {
    _batch.SetPictureBudget(KeptPictureBytes);
    // A renderer the player chose through SDL's own setting is kept as it is.
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    if (!software && !chosen && NoGraphicsDevice()) {
        flags = SDL_RENDERER_SOFTWARE;
        Log::Info("No graphics processor: drawing with the software renderer");
    }
    // The software renderer fills the window's own surface. Left to itself SDL would open a test OpenGL
    // window to decide how to show that surface, at the same cost as above; shared memory shows it well.
    auto makeSoftware = [&] {
        if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    };
    _renderer = flags == SDL_RENDERER_SOFTWARE ? makeSoftware() : SDL_CreateRenderer(window, -1, flags);
    // Only a live context can name its rasteriser, so the accelerated renderer is made first and
    // replaced if it turns out to be software. It is destroyed before makeSoftware runs because
    // SDL allows a window one renderer at a time.
    if (_renderer && flags != SDL_RENDERER_SOFTWARE && !chosen && RasterisedInSoftware(_renderer)) {
        SDL_DestroyRenderer(_renderer);
        _renderer = makeSoftware();
        Log::Info("No graphics processor: drawing with the software renderer");
    }
    if (!_renderer && !software) _renderer = makeSoftware();
    if (!_renderer) {
        Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Asked of the renderer actually made, since a hint or the fallback can give another kind than
    // flags names.
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _name = SDL_GetRendererInfo(_renderer, &info) == 0 && info.name ? info.name : "";
    UpdateOutputSize();
    _current = this;
    Texture::StartDecoding();
    _cameras.reserve(8);
    _renderers.reserve(1024);
    _canvases.reserve(32);
}

Renderer::~Renderer() {
    // A renderer made later may have become the current one, and must stay so.
    if (_current == this) _current = nullptr;
    // The scaled copies are let go of first: destroying the SDL renderer also frees its textures,
    // and _batch itself outlives this body.
    _batch.ForgetScaled(true);
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

void Renderer::UpdateOutputSize() {
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &_outputWidth, &_outputHeight);
    _invalid = true;
}

bool Renderer::RenderFrame() {
    // Cleared before any return, so Present shows nothing after a frame that failed or was
    // skipped.
    _drewLastFrame = false;
    if (!_renderer) return false;
    _current = this;
    _batch.Begin(_renderer, float(_outputWidth), float(_outputHeight), _software);
    _batch.SetClip(nullptr);
    _batch.Fill(nullptr, 0, 0, 0, 255);

    _cameras.clear();
    for (Camera* c : Camera::All())
        if (Drawable(*c)) _cameras.push_back(c);
    // std::sort does not keep equal elements in order; Serial settles ties, so cameras of one
    // depth do not swap between frames and change the picture.
    std::sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
        return a->Depth != b->Depth ? a->Depth < b->Depth : a->Serial() < b->Serial();
    });
    for (Camera* c : _cameras) RenderCamera(*c);

    // Filled only after the camera loop, because RenderCamera uses the same vector for its own
    // canvases.
    _canvases.clear();
    for (Canvas* c : Canvas::All())
        if (Drawable(*c) && c->IsRootCanvas() && !c->RenderCamera()) _canvases.push_back(c);
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder != b->SortingOrder ? a->SortingOrder < b->SortingOrder
                                                  : a->Serial() < b->Serial();
    });
    for (Canvas* c : _canvases) RenderCanvas(*c, nullptr);

    // A frame that would look as the one on screen is not drawn again.
    const uint64_t fingerprint = _batch.Fingerprint();
    if (!_invalid && fingerprint == _shownFingerprint) {
        // A frame with room: a picture the scene will show is uploaded now rather than when it first shows.
        if (_submitObserver) _submitObserver(true, _submitContext);
        Texture::UploadPending(_batch.RoomFor(Texture::PendingUploadBytes()));
        if (_submitObserver) _submitObserver(false, _submitContext);
        return false;
    }
    if (_submitObserver) _submitObserver(true, _submitContext);
    _batch.Submit();
    if (_submitObserver) _submitObserver(false, _submitContext);
    Texture::TrimUploads(_batch.RoomFor(0));
    _lastDrawCalls = _batch.DrawCalls();
    // Stored only on the path that submitted, so later frames are compared with what was really
    // drawn, not with a skipped recording.
    _shownFingerprint = fingerprint;
    _invalid = false;
    _drewLastFrame = true;
    ++_framesDrawn;
    return true;
}

void Renderer::ReserveCopies() {
    if (!_renderer || !_software) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    _batch.ReserveCopies(_renderer, w, h);
}

void Renderer::RenderCamera(Camera& camera) {
    Rect r = camera.PixelRect();
    if (r.Width <= 0 || r.Height <= 0) return;
    // PixelRect counts y from the bottom, the clip from the top. With an output 1920 high, a
    // camera at Y 0 and 960 high gets a clip starting at 1920 - 0 - 960 = 960, the lower half.
    const int clip[4] = {int(std::lround(r.X)), int(std::lround(float(_outputHeight) - r.Y - r.Height)),
                         int(std::lround(r.Width)), int(std::lround(r.Height))};
    _batch.SetClip(clip);
    if (camera.ClearFlags == Camera::ClearFlagsEnum::SolidColor) {
        Color c = camera.BackgroundColor;
        // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, while 1 gives 255.5, cut to
        // 255. The clamp keeps values outside 0 to 1 from overflowing Uint8.
        auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        _batch.Fill(clip, byte(c.R), byte(c.G), byte(c.B), byte(c.A));
    }

    _renderers.clear();
    for (WorldRenderer* w : WorldRenderer::All())
        if (Drawable(*w) && (camera.CullingMask & Layers::Mask(w->SceneObject().Layer)))
            _renderers.push_back(w);
    for (WorldRenderer* w : _renderers) w->SortingLayerIndex();
    // Sorting layer first, then order within it, then depth, then Serial, so that sprites equal in
    // everything else keep one order and the fingerprint does not change through a mere swap.
    std::sort(_renderers.begin(), _renderers.end(), [](WorldRenderer* a, WorldRenderer* b) {
        int la = a->SortingLayerIndex(), lb = b->SortingLayerIndex();
        if (la != lb) return la < lb;
        if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
        float za = a->SortDepth(), zb = b->SortDepth();
        if (za != zb) return za > zb;  // farther first
        return a->Serial() < b->Serial();
    });

    _canvases.clear();
    for (Canvas* c : Canvas::All())
        if (Drawable(*c) && c->IsRootCanvas() && c->RenderCamera() == &camera &&
            (camera.CullingMask & Layers::Mask(c->SceneObject().Layer)))
            _canvases.push_back(c);
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder != b->SortingOrder ? a->SortingOrder < b->SortingOrder
                                                  : a->Serial() < b->Serial();
    });
    int defaultLayer = SortingLayers::IndexOf("Default");
    // Strictly below the Default layer means behind: a canvas on Default itself is drawn over all
    // the world renderers, whatever their layers. Both passes below walk the sorted list, so the
    // order holds within each group.
    auto behindWorld = [defaultLayer](const Canvas* c) {
        return SortingLayers::IndexOf(c->SortingLayerName) < defaultLayer;
    };
    for (Canvas* c : _canvases)
        if (behindWorld(c)) RenderCanvas(*c, &camera);
    for (WorldRenderer* w : _renderers) w->Draw(camera, _batch);
    for (Canvas* c : _canvases)
        if (!behindWorld(c)) RenderCanvas(*c, &camera);
    _batch.SetClip(nullptr);
}

void Renderer::RenderCanvas(Canvas& canvas, const Camera*) {
    canvas.UpdateLayoutTree();
    canvas.Draw(_batch);
}

void Renderer::Present() {
    if (_renderer && _drewLastFrame) SDL_RenderPresent(_renderer);
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!_renderer || _outputWidth <= 0 || _outputHeight <= 0) return false;
    rgba.resize(size_t(_outputWidth) * _outputHeight * 4);
    SDL_RenderSetClipRect(_renderer, nullptr);
    return SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(),
                                _outputWidth * 4) == 0;
}

// Without a renderer both sizes are still 0, so the range check turns away every point before SDL
// is called.
Color Renderer::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= _outputWidth || y >= _outputHeight) return Color::Clear();
    uint8_t p[4] = {0, 0, 0, 0};
    // Turns the bottom-left origin into SDL's top-left: at height 1920, y 0 reads row 1919 and y
    // 1919 reads row 0.
    SDL_Rect one{x, _outputHeight - 1 - y, 1, 1};
    if (SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ABGR8888, p, 4) != 0) return Color::Clear();
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!ReadPixels(_readBack)) {
        Log::Error("Could not save the screenshot '" + path + "': " + SDL_GetError());
        return false;
    }
    // The surface borrows _readBack's memory without copying, so the vector must not be resized
    // until it is freed; freeing the surface leaves the pixels to the vector.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(_readBack.data(), _outputWidth, _outputHeight,
                                                              32, _outputWidth * 4, SDL_PIXELFORMAT_ABGR8888);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Could not save the screenshot '" + path + "': " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
