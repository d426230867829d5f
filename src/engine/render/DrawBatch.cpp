#include "engine/render/DrawBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, R) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, U) == offsetof(SDL_Vertex, tex_coord));

namespace {
uint8_t ToByte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

DrawVertex DrawBatch::MakeVertex(float screenX, float screenY, const Color& c, float u, float v) const {
    float x = screenX, y = _outputHeight - screenY;
    if (_snap) {
        x = std::round(x);
        y = std::round(y);
    }
    return {x, y, ToByte(c.R), ToByte(c.G), ToByte(c.B), ToByte(c.A), u, v};
}

DrawVertex* DrawBatch::Reserve(Texture* texture, int count) {
    if (texture != _texture) {
        Flush();
        _texture = texture;
    }
    size_t at = _vertices.size();
    _vertices.resize(at + size_t(count));
    return _vertices.data() + at;
}

void DrawBatch::Add(Texture* texture, const DrawVertex* vertices, int count) {
    if (count <= 0) return;
    DrawVertex* out = Reserve(texture, count);
    for (int i = 0; i < count; ++i) out[i] = vertices[i];
}

void DrawBatch::Flush() {
    if (_vertices.empty()) return;
    if (_renderer) {
        SDL_Texture* sdl = _texture ? _texture->SdlTexture() : nullptr;
        // A texture that cannot be uploaded draws as nothing rather than as a white block.
        if (sdl || !_texture) {
            SDL_RenderGeometry(_renderer, sdl, reinterpret_cast<const SDL_Vertex*>(_vertices.data()),
                               int(_vertices.size()), nullptr, 0);
            ++_drawCalls;
        }
    }
    _vertices.clear();
}

}  // namespace engine
