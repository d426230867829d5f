/*
 * Answers from the collider that the ray hit; without one, the object is null and the position a
 * default vector.
 */
#include "board/ActionControllableObject.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"

engine::SceneObject* ActionControllableObject::Transform() const {
    return _raycastHit ? &_raycastHit->SceneObject() : nullptr;
}

engine::Vector3 ActionControllableObject::Position() const {
    return _raycastHit ? _raycastHit->SceneObject().Transform().Position() : engine::Vector3{};
}
