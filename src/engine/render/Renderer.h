#pragma once
// Draws the scene each frame over SDL_Renderer: cameras by depth (world sprites and lines of the camera's
// culling mask, then the canvases bound to that camera), then the overlay canvases by sort order, each
// canvas in tree order. Everything that draws is recorded in a DrawBatch, batched by texture, and sent
// to SDL only when the frame differs from the one on screen, so a still screen costs no drawing.
// Owned by the Application; textures reach the live instance through Current().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawBatch.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Camera;
class Canvas;
class WorldRenderer;

class Renderer {
public:
    // What the screen, its scaled copies and the decoded pictures may take together; past it the decoded
    // pictures drawn longest ago are let go of (decoded again when drawn again), so pictures stay decoded
    // for the next scenes while this allows.
    static constexpr size_t KeptPictureBytes = size_t(116) << 20;
    Renderer(SDL_Window* window, bool software);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Ok() const { return _renderer != nullptr; }
    SDL_Renderer* Sdl() const { return _renderer; }
    // Size of the render output in real pixels (HiDPI aware).
    int OutputWidth() const { return _outputWidth; }
    int OutputHeight() const { return _outputHeight; }
    void UpdateOutputSize();

    // Records the frame and draws it when it differs from the one on screen (or the screen was
    // invalidated); true when it drew. Present() shows only a frame that was drawn.
    bool RenderFrame();
    void Present();
    // The next frame is drawn even if it looks the same: the window was exposed, resized or reset, or
    // a screenshot needs this frame's pixels.
    void Invalidate() { _invalid = true; }
    // Makes ready, while a scene loads, the textures the software renderer copies pictures into, so that the
    // scene's frames make none (nothing with a graphics processor).
    void ReserveCopies();
    // Frames drawn since the renderer was made (the skipped ones not counted).
    uint64_t FramesDrawn() const { return _framesDrawn; }
    // SDL's name of the renderer in use ("software", "opengl", ...).
    const std::string& Name() const { return _name; }
    // Saves what was drawn this frame (before Present) as a PNG; false and a logged error on failure.
    bool SaveScreenshot(const std::string& path);
    // Reads this frame's pixels as RGBA rows from the top; false on failure.
    bool ReadPixels(std::vector<uint8_t>& rgba);
    // One pixel of this frame, screen coordinates (bottom-left origin); clear black outside.
    Color ReadPixel(int x, int y);

    // The render targets or the device were reset: every texture re-uploads on its next use.
    void NotifyReset() {
        ++_resetCount;
        _invalid = true;
        _batch.ForgetScaled(false);
    }
    uint64_t ResetCount() const { return _resetCount; }
    // What the picture budget leaves to decoded pictures besides the screen, the copies made of them and
    // the pictures decoded ahead.
    size_t PictureRoom() const { return _batch.PictureRoom(); }
    // SDL's own software renderer, whose textures are plain pixels in memory.
    bool Software() const { return _software; }
    uint64_t Id() const { return _id; }
    int LastDrawCalls() const { return _lastDrawCalls; }
    // Told just before and just after the recorded frame goes to SDL's drawing calls (or, on a frame that
    // draws nothing, a picture is uploaded ahead), so that a benchmark can tell what SDL's drawing costs (in
    // time or allocations) from what the game does; none in the game.
    using SubmitObserver = void (*)(bool drawing, void* context);
    void SetSubmitObserver(SubmitObserver observer, void* context) {
        _submitObserver = observer;
        _submitContext = context;
    }

    // The live renderer, or nullptr (no window, tests without one).
    static Renderer* Current() { return _current; }

private:
    void RenderCamera(Camera& camera);
    void RenderCanvas(Canvas& canvas, const Camera* camera);

    static inline Renderer* _current = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _outputWidth = 0, _outputHeight = 0;
    uint64_t _id = 0;
    uint64_t _resetCount = 0;
    int _lastDrawCalls = 0;
    bool _software = false;
    bool _invalid = true;
    bool _drewLastFrame = false;
    uint64_t _shownFingerprint = 0;
    uint64_t _framesDrawn = 0;
    std::string _name;
    DrawBatch _batch;
    std::vector<Camera*> _cameras;           // reused each frame
    std::vector<WorldRenderer*> _renderers;  // reused each frame
    std::vector<Canvas*> _canvases;          // reused each frame
    std::vector<uint8_t> _readBack;
    SubmitObserver _submitObserver = nullptr;
    void* _submitContext = nullptr;
};

}  // namespace engine
