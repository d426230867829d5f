/*
 * Eases each object from its recorded world position to a target of its own, so one run can send
 * objects different ways.
 */
#include "animation/PositionAnimation.h"

#include "engine/core/Transform.h"

PositionAnimation::PositionAnimation(EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration), _easingFunc(easingFunc) {}

void PositionAnimation::AddObjectToAnimate(engine::Transform* object, engine::Vector3 targetPosition) {
    // The entry reads the object's position when built, so null has to be turned away first.
    if (object) _animatedObjects.emplace_back(object, targetPosition);
}

void PositionAnimation::Step() {
    for (const WorldPositionTarget& e : _animatedObjects)
        e.Object->SetPosition({_easingFunc(_animationTime, e.Start.X, e.Target.X, _duration),
                               _easingFunc(_animationTime, e.Start.Y, e.Target.Y, _duration), e.Start.Z});
}

void PositionAnimation::OnEnd() {
    // The target's z is ignored here as in the steps.
    for (const WorldPositionTarget& e : _animatedObjects)
        e.Object->SetPosition({e.Target.X, e.Target.Y, e.Start.Z});
    ReleaseObjects();
}
