/*
 * Turns objects from edge-on to their back while they shrink to normal size, giving all of them
 * the same rotation and scale in a step.
 */
#include "animation/IsolatedShowAnimation.h"

#include "engine/core/Transform.h"

IsolatedShowAnimation::IsolatedShowAnimation(EasingFunc easingFunc, float duration)
    : AnimationJob(duration), _easingFunc(easingFunc) {
    _objects.reserve(AnimationJob::ReservedObjects);
}

void IsolatedShowAnimation::OnBegin() {
    if (_objects.empty()) Stop();
}

void IsolatedShowAnimation::Step() {
    const float angle = _easingFunc(_animationTime, InitialRotation, TargetRotation, _duration);
    const float s = _easingFunc(_animationTime, InitialScale, TargetScale, _duration);
    const engine::Quaternion rotation = engine::Quaternion::AngleAxis(angle, {1, 0, 0});
    for (engine::Transform* object : _objects) {
        object->SetRotation(rotation);
        // At 180 degrees the turn itself flips y and z; the negative scale flips them back.
        object->localScale = {s, -s, -s};
    }
}
