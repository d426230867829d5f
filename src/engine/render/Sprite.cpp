#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name,
                                       float pixelsPerUnit, Vector2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    if (texture) sprite->rect = Rect(0, 0, float(texture->width()), float(texture->height()));
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    return sprite;
}

Vector2 Sprite::nativeSize() const {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return pixelSize() * (100.0f / ppu);
}

Vector2 Sprite::worldSize() const {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return pixelSize() / ppu;
}

Texture* Sprite::GetTexture() const {
    if (texture) return texture.get();
    if (!_state.loadTried && textureLoader) {
        _state.loadTried = true;
        _state.loaded = textureLoader();
    }
    return _state.loaded.get();
}

bool Sprite::GetDrawRegion(Texture*& tex, Rect& uv) const {
    tex = GetTexture();
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return false;
    float tw = float(tex->width()), th = float(tex->height());
    float x0 = std::clamp(rect.x, 0.0f, tw), y0 = std::clamp(rect.y, 0.0f, th);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, tw), y1 = std::clamp(rect.y + rect.height, 0.0f, th);
    bool inside = x0 == rect.x && y0 == rect.y && x1 == rect.x + rect.width && y1 == rect.y + rect.height;
    if (!inside && !_state.warned) {
        _state.warned = true;
        Log::Warning("The sprite '" + name + "' reaches outside its texture; drawn clipped");
    }
    if (!(x1 > x0) || !(y1 > y0)) return false;  // also refuses NaN rectangles
    uv = Rect(x0 / tw, y0 / th, (x1 - x0) / tw, (y1 - y0) / th);
    return true;
}

}  // namespace engine
