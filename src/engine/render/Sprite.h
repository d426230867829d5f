#pragma once
// A picture as a region of a texture (usually an atlas of an asset bundle): pixel rectangle with its
// origin at the top-left of the PNG, pivot from the bottom-left in 0..1, pixels per world unit, and the
// 9-slice borders in pixels. Shared, immutable after creation (SpritePtr); the texture may be created on
// first use through textureLoader.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteBorder {
    float Left = 0, Bottom = 0, Right = 0, Top = 0;
    bool operator==(const SpriteBorder&) const = default;
    bool IsZero() const { return Left == 0 && Bottom == 0 && Right == 0 && Top == 0; }
};

struct Sprite {
    std::string Name;
    std::shared_ptr<engine::Texture> Texture;
    std::function<std::shared_ptr<engine::Texture>()> TextureLoader;  // used once when texture is null
    engine::Rect Rect;
    Vector2 Pivot{0.5f, 0.5f};
    float PixelsPerUnit = 100;
    SpriteBorder Border;

    // A sprite over a whole texture (fixtures, single pictures).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<engine::Texture> texture, std::string name = {},
                                          float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});

    Vector2 PixelSize() const { return {Rect.Width, Rect.Height}; }
    // Layout size in canvas units: pixels * 100 / PPU.
    Vector2 NativeSize() const;
    // Size in world units: pixels / PPU.
    Vector2 WorldSize() const;
    // The texture, loaded on first use; nullptr when there is none.
    engine::Texture* GetTexture() const;
    // The rectangle clipped to the texture, and its texture coordinates (u left..right, v top..bottom).
    // False (logged once) when nothing of the rectangle lies inside the texture.
    bool GetDrawRegion(engine::Texture*& texture, engine::Rect& uv) const;

    // Lazy-load and warn-once bookkeeping; kept public so Sprite stays an aggregate.
    struct LoadState {
        std::shared_ptr<engine::Texture> Loaded;
        bool LoadTried = false;
        bool Warned = false;
    };
    mutable LoadState _state;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
