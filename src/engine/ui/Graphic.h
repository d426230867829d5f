#pragma once
// Base of the drawn interface elements (Image, Text): tint colour, whether it catches the pointer, and a
// mesh in local canvas units rebuilt only when what it depends on changed. Owned by its scene object;
// adds a LayoutRect to it when missing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class Camera;
class Canvas;
class DrawBatch;
class LayoutRect;
class Texture;

class Graphic : public Behaviour {
public:
    void Awake() override;

    engine::Color Color{1, 1, 1, 1};
    bool RaycastTarget = true;

    engine::LayoutRect* LayoutRect() const { return _rect; }
    // A multiplier kept apart from color (controls tint their graphic while the game animates color).
    void SetTint(engine::Color tint) { _tint = tint; }
    engine::Color Tint() const { return _tint; }
    engine::Canvas* Canvas() const;
    // Forces the mesh to be rebuilt on the next draw.
    virtual void SetAllDirty() { _dirty = true; }
    virtual void SetVerticesDirty() { _dirty = true; }
    // Screen point inside the element's rectangle (for ray casts); false when the element is edge-on.
    bool ContainsScreenPoint(Vector2 screen) const;

    // Engine internal: draws with the inherited alpha; the canvas calls it in tree order.
    void Draw(DrawBatch& batch, float inheritedAlpha, const Camera* camera);
    // Engine internal: scale from canvas units to output pixels (text rasterises at the real size).
    void SetPixelScale(float s) { _pixelScale = s; }
    float PixelScale() const { return _pixelScale; }

protected:
    // Rebuilds _vertices (and _textures, one per glyph quad or none for one texture) when needed.
    virtual bool NeedsRebuild() { return _dirty; }
    virtual void Rebuild() = 0;
    // Texture of quad q (six vertices each).
    virtual Texture* TextureForQuad(int quad) const = 0;

    engine::LayoutRect* _rect = nullptr;
    std::vector<UIVertex> _vertices;
    bool _dirty = true;
    float _pixelScale = 1;
    engine::Color _tint{1, 1, 1, 1};
};

}  // namespace engine
