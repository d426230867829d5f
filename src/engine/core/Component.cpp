#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::Transform() const {
    return _object->Transform();
}

bool Component::IsActiveAndEnabled() const {
    return Enabled && _object && _object->ActiveInHierarchy();
}

}  // namespace engine
