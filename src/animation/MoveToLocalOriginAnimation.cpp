#include "animation/MoveToLocalOriginAnimation.h"

#include "engine/core/Transform.h"

MoveToLocalOriginAnimation::MoveToLocalOriginAnimation(EasingFunc easingFunc, float duration)
    : AnimationJob(duration), _easingFunc(easingFunc), _initDuration(duration) {
    _objects.reserve(ReservedObjects);
}

void MoveToLocalOriginAnimation::AddObjectToAnimate(engine::Transform* object) {
    if (object) _objects.push_back({object, object->localPosition});
}

void MoveToLocalOriginAnimation::OnBegin() {
    if (_objects.empty()) Stop();
}

void MoveToLocalOriginAnimation::Step() {
    for (const Entry& e : _objects)
        e.object->localPosition = {_easingFunc(_animationTime, e.start.x, 0, _duration),
                                   _easingFunc(_animationTime, e.start.y, 0, _duration), e.start.z};
}

void MoveToLocalOriginAnimation::OnEnd() {
    for (const Entry& e : _objects) e.object->localPosition = {0, 0, e.start.z};
    _objects.clear();
}

void MoveToLocalOriginAnimation::OnCancel() {
    _objects.clear();
}
