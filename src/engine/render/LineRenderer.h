#pragma once
// Draws a polyline in the world: width and colour interpolated from start to end along its length,
// points in world space or in the object's local space. Owned by its scene object.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    bool useWorldSpace = true;

    int positionCount() const { return int(positions.size()); }
    void SetPosition(int index, Vector3 p) {
        if (index >= 0 && index < int(positions.size())) positions[size_t(index)] = p;
    }
    void Draw(const Camera& camera, DrawBatch& batch) override;

private:
    std::vector<Vector2> _screen;  // reused each frame
};

}  // namespace engine
