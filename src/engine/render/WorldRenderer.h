#pragma once
// Base of the components drawn in the world by cameras (sprites, lines): sorting layer and order, and the
// registry the Renderer walks each frame. Owned by its scene object.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Camera;
class DrawBatch;

class WorldRenderer : public Component {
public:
    WorldRenderer();
    ~WorldRenderer() override;

    std::string SortingLayerName = "Default";
    int SortingOrder = 0;

    // Appends the renderer's triangles as seen by camera.
    virtual void Draw(const Camera& camera, DrawBatch& batch) = 0;
    // World z used for back-to-front order inside one layer and order.
    virtual float SortDepth() const;

    int Serial() const { return _serial; }
    int SortingLayerIndex();
    static const std::vector<WorldRenderer*>& All();

private:
    int _serial;
    std::string _cachedLayerName;
    int _cachedLayerIndex = -1;
};

}  // namespace engine
