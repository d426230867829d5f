#pragma once
// Draws one sprite in the world at its object's transform: size = sprite pixels / PPU around the pivot,
// tinted, any 3D rotation projected orthographically (a sprite turned 90 degrees about x is edge-on),
// negative scales and flips mirror. Owned by its scene object.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
public:
    SpritePtr Sprite;
    engine::Color Color{1, 1, 1, 1};
    bool FlipX = false, FlipY = false;

    void Draw(const Camera& camera, DrawBatch& batch) override;
    // World-space corners (bottom-left, top-left, top-right, bottom-right); false without a sprite.
    bool GetWorldCorners(Vector3 out[4]) const;
};

}  // namespace engine
