/*
 * Turns a sprite's pixel rectangle into layout and world sizes and into the texture coordinates to
 * draw with. GetDrawRegion obtains its texture through GetTexture, so the first request for a
 * region may run the loader. Both are const but record the load and the warning in the mutable
 * _state.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<engine::Sprite> Sprite::Create(std::shared_ptr<engine::Texture> texture, std::string name,
                                               float pixelsPerUnit, Vector2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::move(name);
    // The size is read before the next statement moves the pointer away and leaves it null.
    if (texture) sprite->Rect = engine::Rect(0, 0, float(texture->Width()), float(texture->Height()));
    sprite->Texture = std::move(texture);
    sprite->PixelsPerUnit = pixelsPerUnit;
    sprite->Pivot = pivot;
    return sprite;
}

Vector2 Sprite::NativeSize() const {
    // Zero, negative or NaN falls back to 100; 200 pixels at 50 per unit give 400.
    float ppu = PixelsPerUnit > 0 ? PixelsPerUnit : 100;
    return PixelSize() * (100.0f / ppu);
}

Vector2 Sprite::WorldSize() const {
    float ppu = PixelsPerUnit > 0 ? PixelsPerUnit : 100;
    return PixelSize() / ppu;
}

Texture* Sprite::GetTexture() const {
    if (Texture) return Texture.get();
    if (!_state.LoadTried && TextureLoader) {
        // Set before the call, so a loader that returned null is not asked again.
        _state.LoadTried = true;
        _state.Loaded = TextureLoader();
    }
    return _state.Loaded.get();
}

bool Sprite::GetDrawRegion(engine::Texture*& tex, engine::Rect& uv) const {
    tex = GetTexture();
    if (!tex || tex->Width() <= 0 || tex->Height() <= 0) return false;
    float tw = float(tex->Width()), th = float(tex->Height());
    float x0 = std::clamp(Rect.X, 0.0f, tw), y0 = std::clamp(Rect.Y, 0.0f, th);
    float x1 = std::clamp(Rect.X + Rect.Width, 0.0f, tw), y1 = std::clamp(Rect.Y + Rect.Height, 0.0f, th);
    bool inside = x0 == Rect.X && y0 == Rect.Y && x1 == Rect.X + Rect.Width && y1 == Rect.Y + Rect.Height;
    if (!inside && !_state.Warned) {
        _state.Warned = true;
        Log::Warning("The sprite '" + Name + "' reaches outside its texture; drawn clipped");
    }
    if (!(x1 > x0) || !(y1 > y0)) return false;  // also refuses NaN rectangles
    // A rectangle at x 32, 64 wide, in a texture 128 wide gives u 0.25 and width 0.5.
    uv = engine::Rect(x0 / tw, y0 / th, (x1 - x0) / tw, (y1 - y0) / th);
    return true;
}

}  // namespace engine
