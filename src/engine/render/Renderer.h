#pragma once
// Draws the scene each frame over SDL_Renderer: cameras by depth, world sprites and lines, then canvases.
// Owned by the Application; everything that draws goes through SDL_RenderGeometry.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Renderer {
public:
    Renderer(SDL_Window* window, bool software);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool ok() const { return _renderer != nullptr; }
    SDL_Renderer* sdl() const { return _renderer; }
    // Size of the render output in real pixels (HiDPI aware).
    int outputWidth() const { return _outputWidth; }
    int outputHeight() const { return _outputHeight; }
    void UpdateOutputSize();

    void RenderFrame();
    void Present();
    // Saves what was drawn this frame (before Present) as a PNG; false and a logged error on failure.
    bool SaveScreenshot(const std::string& path);

private:
    SDL_Renderer* _renderer = nullptr;
    int _outputWidth = 0, _outputHeight = 0;
};

}  // namespace engine
