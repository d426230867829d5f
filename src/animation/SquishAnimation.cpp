/*
 * Swings the x and y scale of its objects between rest and full squash, turning round each time
 * the clock passes the duration.
 */
#include "animation/SquishAnimation.h"

#include "engine/core/Transform.h"

SquishAnimation::SquishAnimation(float size, EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration, 8), _easingFunc(easingFunc), _size(size) {}

void SquishAnimation::OnBegin() {
    _nothingToAnimate = _animatedObjects.empty();
    if (_nothingToAnimate) Cancel();
}

void SquishAnimation::Step() {
    // Time past the turn carries into the next swing: with 0.5 s, a clock of 1.2 turns twice and
    // goes on at 0.2. A zero duration must skip the loop, which would never finish.
    while (_duration > 0 && _animationTime > _duration) {
        _animationTime -= _duration;
        _reverse = !_reverse;
    }
    const float v = _reverse ? _easingFunc(_animationTime, _size, 0, _duration)
                             : _easingFunc(_animationTime, 0, _size, _duration);
    for (engine::Transform* object : _animatedObjects) object->LocalScale = {1 + v, 1 - v, 1};
}

void SquishAnimation::OnEnd() {
    if (!PersistObjects)
        for (engine::Transform* object : _animatedObjects) object->LocalScale = {1, 1, 1};
    ReleaseObjects();
}

void SquishAnimation::OnCancel() {
    AnimationJob::OnCancel();
    ClearObjects();
}
