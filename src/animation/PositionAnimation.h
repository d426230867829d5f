#pragma once
// Moves objects in the world to their own targets in x and y, keeping each one's z. Start positions are
// read when an object is added; the objects are dropped when a run ends. Owned by the board part that
// builds it (the collected star's flight, the star drop of a self-destruction).
#include <vector>

#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class PositionAnimation : public AnimationJob {
public:
    PositionAnimation(EasingFunc easingFunc, float duration);

    void AddObjectToAnimate(engine::Transform* object, engine::Vector3 targetPosition);
    bool HasObjectsToAnimate() const { return !_objects.empty(); }

    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

private:
    struct Entry {
        engine::Transform* object;
        engine::Vector3 start;
        engine::Vector3 target;
    };
    std::vector<Entry> _objects;
    EasingFunc _easingFunc;
};
