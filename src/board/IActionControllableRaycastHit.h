#pragma once
// What a ray cast under the pointer found, as the action controllers see it.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

class IActionControllableRaycastHit {
public:
    virtual ~IActionControllableRaycastHit() = default;
    // The scene object hit, or none.
    virtual engine::SceneObject* Transform() const = 0;
    // The same object, given only when something was hit.
    virtual engine::SceneObject* GameObject() const = 0;
    // The hit object's world position, or zero.
    virtual engine::Vector3 Position() const = 0;
    // The hit point in the world, with z = 0.
    virtual engine::Vector3 PointOfRayCollission() const = 0;
};
