#pragma once
// An interface picture: a sprite drawn over the element's rectangle, simple (optionally keeping the
// sprite's aspect), sliced by the sprite's 9-slice borders, or tiled at native size; without a sprite a
// flat rectangle of its colour. Owned by its scene object.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class TypeEnum { Simple, Sliced, Tiled };

    SpritePtr Sprite;
    TypeEnum Type = TypeEnum::Simple;
    bool PreserveAspect = false;
    bool FillCenter = true;

    // Sizes the rectangle to the sprite's native size (pixels * 100 / PPU).
    void SetNativeSize();
    float PreferredWidth() const { return Sprite ? Sprite->NativeSize().X : 0; }
    float PreferredHeight() const { return Sprite ? Sprite->NativeSize().Y : 0; }

    void Awake() override;

protected:
    bool NeedsRebuild() override;
    void Rebuild() override;
    Texture* TextureForQuad(int) const override { return _texture; }

private:
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);

    Texture* _texture = nullptr;
    SpritePtr _builtSprite;
    TypeEnum _builtType = TypeEnum::Simple;
    bool _builtPreserve = false, _builtFill = true;
    Rect _builtRect;
};

}  // namespace engine
