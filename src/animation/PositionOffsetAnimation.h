#pragma once
// Moves objects in the world by one fixed offset: x and y glide, z changes only at the end. Start
// positions are read when an object is added; the objects are dropped when a run ends. Owned by the
// board part that builds it (the drop of a star lost when the board is cleared).
#include <vector>

#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class PositionOffsetAnimation : public AnimationJob {
public:
    PositionOffsetAnimation(engine::Vector3 offset, EasingFunc easingFunc, float duration);

    void AddObjectToAnimate(engine::Transform* object);
    bool HasObjectsToAnimate() const { return !_objects.empty(); }

    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

private:
    struct Entry {
        engine::Transform* object;
        engine::Vector3 start;
    };
    std::vector<Entry> _objects;
    engine::Vector3 _offset;
    EasingFunc _easingFunc;
};
