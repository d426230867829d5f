#pragma once
// Moves objects in the world by one fixed offset: x and y glide, z changes only at the end. Start
// positions are read when an object is added; the objects are dropped when a run ends. Owned by the
// board part that builds it (the drop of a star lost when the board is cleared).
#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "animation/RecordedStarts.h"
#include "engine/core/Math.h"

class PositionOffsetAnimation : public ObjectsAnimationJob<engine::Transform, WorldPositionStart> {
public:
    PositionOffsetAnimation(engine::Vector3 offset, EasingFunc easingFunc, float duration);

    void Step() override;
    void OnEnd() override;

private:
    engine::Vector3 _offset;
    EasingFunc _easingFunc;
};
