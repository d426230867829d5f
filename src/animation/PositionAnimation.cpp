#include "animation/PositionAnimation.h"

#include "engine/core/Transform.h"

PositionAnimation::PositionAnimation(EasingFunc easingFunc, float duration)
    : AnimationJob(duration), _easingFunc(easingFunc) {
    _objects.reserve(ReservedObjects);
}

void PositionAnimation::AddObjectToAnimate(engine::Transform* object, engine::Vector3 targetPosition) {
    if (object) _objects.push_back({object, object->position(), targetPosition});
}

void PositionAnimation::OnBegin() {
    if (_objects.empty()) Stop();
}

void PositionAnimation::Step() {
    for (const Entry& e : _objects)
        e.object->SetPosition({_easingFunc(_animationTime, e.start.x, e.target.x, _duration),
                               _easingFunc(_animationTime, e.start.y, e.target.y, _duration), e.start.z});
}

void PositionAnimation::OnEnd() {
    for (const Entry& e : _objects) e.object->SetPosition({e.target.x, e.target.y, e.start.z});
    _objects.clear();
}
