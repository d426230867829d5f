#pragma once
// One vertex of an interface mesh, in the element's local canvas units.
#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color color{1, 1, 1, 1};
    Vector2 uv;
};

}  // namespace engine
