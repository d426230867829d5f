#pragma once
// Draws a polyline in the world: width and colour interpolated from start to end along its length,
// points in world space or in the object's local space. Owned by its scene object.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
public:
    std::vector<Vector3> Positions;
    float StartWidth = 0.1f, EndWidth = 0.1f;
    Color StartColor{1, 1, 1, 1}, EndColor{1, 1, 1, 1};
    bool UseWorldSpace = true;

    int PositionCount() const { return int(Positions.size()); }
    void SetPosition(int index, Vector3 p) {
        if (index >= 0 && index < int(Positions.size())) Positions[size_t(index)] = p;
    }
    void Draw(const Camera& camera, DrawBatch& batch) override;

private:
    std::vector<Vector2> _screen;  // reused each frame
};

}  // namespace engine
