#pragma once
// What the jobs that move things keep per thing: the thing and where it stood when it was added, so that
// every run moves it from there (and two uses in a row on different things each start from their own
// place). Small values held in a job's list of things to animate.
#include "engine/core/Math.h"

namespace engine {
class LayoutRect;
class Transform;
}  // namespace engine

// A scene object with its local position at the add.
struct LocalPositionStart {
    explicit LocalPositionStart(engine::Transform* object);

    engine::Transform* Object;
    engine::Vector3 Start;
};

// A scene object with its world position at the add.
struct WorldPositionStart {
    explicit WorldPositionStart(engine::Transform* object);

    engine::Transform* Object;
    engine::Vector3 Start;
};

// A scene object with its world position at the add and the world position it moves to.
struct WorldPositionTarget {
    WorldPositionTarget(engine::Transform* object, engine::Vector3 target);

    engine::Transform* Object;
    engine::Vector3 Start;
    engine::Vector3 Target;
};

// A layout rectangle with its anchored position at the add.
struct AnchoredPositionStart {
    explicit AnchoredPositionStart(engine::LayoutRect* rect);

    engine::LayoutRect* Rect;
    engine::Vector2 Start;
};
