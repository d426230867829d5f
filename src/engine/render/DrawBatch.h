#pragma once
// Collects triangles in render-output pixels (top-left origin, as SDL wants them) and sends them with
// SDL_RenderGeometry, one call per run of the same texture. Owned by the Renderer; its buffer is kept
// between frames so a frame allocates nothing once it has warmed up.
#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Texture;
struct Color;

struct DrawVertex {
    float X, Y;
    uint8_t R, G, B, A;
    float U, V;
};

class DrawBatch {
public:
    // snapToPixels: the software rasteriser leaves hairline gaps between triangles that meet at
    // fractional coordinates, so its vertices are put on whole pixels.
    void Begin(SDL_Renderer* renderer, float outputHeight, bool snapToPixels) {
        _renderer = renderer;
        _outputHeight = outputHeight;
        _snap = snapToPixels;
    }
    // A vertex at screen pixels (bottom-left origin) in SDL's top-left space.
    DrawVertex MakeVertex(float screenX, float screenY, const Color& c, float u, float v) const;
    // Adds triangles (count a multiple of 3); texture may be null for flat colour.
    void Add(Texture* texture, const DrawVertex* vertices, int count);
    // A vertex slot to fill in place; flushes first when the texture changes.
    DrawVertex* Reserve(Texture* texture, int count);
    void Flush();
    SDL_Renderer* Renderer() const { return _renderer; }
    int DrawCalls() const { return _drawCalls; }
    void ResetStats() { _drawCalls = 0; }

private:
    SDL_Renderer* _renderer = nullptr;
    float _outputHeight = 0;
    bool _snap = false;
    Texture* _texture = nullptr;
    std::vector<DrawVertex> _vertices;
    int _drawCalls = 0;
};

}  // namespace engine
