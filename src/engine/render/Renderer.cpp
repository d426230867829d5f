#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

Renderer::Renderer(SDL_Window* window, bool software) {
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(window, -1, flags);
    if (!_renderer && !software) _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    UpdateOutputSize();
}

Renderer::~Renderer() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

void Renderer::UpdateOutputSize() {
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &_outputWidth, &_outputHeight);
}

void Renderer::RenderFrame() {
    if (!_renderer) return;
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
}

void Renderer::Present() {
    if (_renderer) SDL_RenderPresent(_renderer);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!_renderer) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, _outputWidth, _outputHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                   surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Could not save the screenshot '" + path + "': " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
