#pragma once
// One ray-cast result under the pointer: the nearest 2D collider hit (on the board, always a cell) and
// the world point under the pointer. A small value made by the RayCaster for each query.
#include "board/IActionControllableRaycastHit.h"

namespace engine {
class BoxCollider2D;
}

class ActionControllableObject final : public IActionControllableRaycastHit {
public:
    ActionControllableObject() = default;
    ActionControllableObject(engine::BoxCollider2D* raycastHit, engine::Vector3 point)
        : _raycastHit(raycastHit), _point(point) {}

    engine::SceneObject* Transform() const override;
    engine::SceneObject* GameObject() const override { return Transform(); }
    engine::Vector3 Position() const override;
    engine::Vector3 PointOfRayCollission() const override { return {_point.X, _point.Y, 0}; }
    bool Hit() const { return _raycastHit != nullptr; }

private:
    engine::BoxCollider2D* _raycastHit = nullptr;
    engine::Vector3 _point;
};
