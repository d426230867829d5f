#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::transform() const {
    return _object->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled && _object && _object->activeInHierarchy();
}

}  // namespace engine
