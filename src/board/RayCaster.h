#pragma once
// Finds what lies under the pointer: a ray from the main camera through the pointer position against
// the scene's 2D colliders, nearest hit first. Stateless; owned by the InputController.
#include "board/ActionControllableObject.h"

class RayCaster {
public:
    ActionControllableObject CastRayAndReturnRaycastHit() const;
    engine::SceneObject* CastRayAndReturnTransform() const {
        return CastRayAndReturnRaycastHit().Transform();
    }
};
