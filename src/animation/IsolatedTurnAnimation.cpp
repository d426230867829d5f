/*
 * Drives both halves of a turn with one curve, used once for the angle and once for the scale. The
 * first half ends at 90 degrees and scale 1.2, just where the second begins, so the change between
 * them does not show.
 */
#include "animation/IsolatedTurnAnimation.h"

#include "engine/core/Transform.h"

IsolatedTurnAnimation::IsolatedTurnAnimation(EasingFunc easingFunc, float duration, float initialRotation,
                                             float targetRotation, float initialScale, float targetScale,
                                             bool mirrored)
    : ObjectsAnimationJob(duration),
      _easingFunc(easingFunc),
      _initialRotation(initialRotation),
      _targetRotation(targetRotation),
      _initialScale(initialScale),
      _targetScale(targetScale),
      _mirrored(mirrored) {}

void IsolatedTurnAnimation::Step() {
    const float angle = _easingFunc(_animationTime, _initialRotation, _targetRotation, _duration);
    const float s = _easingFunc(_animationTime, _initialScale, _targetScale, _duration);
    const float mirror = _mirrored ? -s : s;
    const engine::Quaternion rotation = engine::Quaternion::AngleAxis(angle, {1, 0, 0});
    for (engine::Transform* object : _animatedObjects) {
        // Sets an absolute rotation, so whatever turn the object had before is overwritten.
        object->SetRotation(rotation);
        object->LocalScale = {s, mirror, mirror};
    }
}
