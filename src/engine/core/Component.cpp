#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::Transform() const {
    return _object->Transform();
}

void Behaviour::Update() {
    // Reached only by a behaviour that has nothing to do per frame.
    _updates = false;
}

bool Component::IsActiveAndEnabled() const {
    return Enabled && _object && _object->ActiveInHierarchy();
}

}  // namespace engine
