#include "board/ActionControllableObject.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"

engine::SceneObject* ActionControllableObject::Transform() const {
    return _raycastHit ? &_raycastHit->gameObject() : nullptr;
}

engine::Vector3 ActionControllableObject::Position() const {
    return _raycastHit ? _raycastHit->gameObject().transform().position() : engine::Vector3{};
}
