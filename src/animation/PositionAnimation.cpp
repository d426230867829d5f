#include "animation/PositionAnimation.h"

#include "engine/core/Transform.h"

PositionAnimation::PositionAnimation(EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration), _easingFunc(easingFunc) {}

void PositionAnimation::AddObjectToAnimate(engine::Transform* object, engine::Vector3 targetPosition) {
    if (object) _animatedObjects.emplace_back(object, targetPosition);
}

void PositionAnimation::Step() {
    for (const WorldPositionTarget& e : _animatedObjects)
        e.object->SetPosition({_easingFunc(_animationTime, e.start.x, e.target.x, _duration),
                               _easingFunc(_animationTime, e.start.y, e.target.y, _duration), e.start.z});
}

void PositionAnimation::OnEnd() {
    for (const WorldPositionTarget& e : _animatedObjects)
        e.object->SetPosition({e.target.x, e.target.y, e.start.z});
    ReleaseObjects();
}
