#pragma once
// Moves objects in the world to their own targets in x and y, keeping each one's z. Start positions are
// read when an object is added; the objects are dropped when a run ends. Owned by the board part that
// builds it (the collected star's flight, the star drop of a self-destruction).
#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "animation/RecordedStarts.h"
#include "engine/core/Math.h"

class PositionAnimation : public ObjectsAnimationJob<engine::Transform, WorldPositionTarget> {
public:
    PositionAnimation(EasingFunc easingFunc, float duration);

    // Every object needs its own target, so this replaces the base's add.
    void AddObjectToAnimate(engine::Transform* object, engine::Vector3 targetPosition);

    void Step() override;
    void OnEnd() override;

private:
    EasingFunc _easingFunc;
};
