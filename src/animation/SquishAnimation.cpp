#include "animation/SquishAnimation.h"

#include "engine/core/Transform.h"

SquishAnimation::SquishAnimation(float size, EasingFunc easingFunc, float duration)
    : AnimationJob(duration), _easingFunc(easingFunc), _size(size) {
    _objects.reserve(8);
}

void SquishAnimation::OnBegin() {
    _nothingToAnimate = _objects.empty();
    if (_nothingToAnimate) Cancel();
}

void SquishAnimation::Step() {
    while (_duration > 0 && _animationTime > _duration) {
        _animationTime -= _duration;
        _reverse = !_reverse;
    }
    const float v = _reverse ? _easingFunc(_animationTime, _size, 0, _duration)
                             : _easingFunc(_animationTime, 0, _size, _duration);
    for (engine::Transform* object : _objects) object->localScale = {1 + v, 1 - v, 1};
}

void SquishAnimation::OnEnd() {
    if (PersistObjects) return;
    for (engine::Transform* object : _objects) object->localScale = {1, 1, 1};
    _objects.clear();
}

void SquishAnimation::OnCancel() {
    AnimationJob::OnCancel();
    _objects.clear();
}
