/*
 * Eases one scale value and writes it to all three axes of its objects, finishing on the exact
 * target before the objects are released.
 */
#include "animation/UniformScaleAnimation.h"

#include <algorithm>

#include "engine/core/Transform.h"

UniformScaleAnimation::UniformScaleAnimation(float initialScale, float targetScale, EasingFunc easingFunc,
                                             float duration)
    : ObjectsAnimationJob(duration),
      _easingFunc(easingFunc),
      _initialScale(initialScale),
      _targetScale(targetScale) {}

UniformScaleAnimation::UniformScaleAnimation(engine::Transform& object, float targetScale,
                                             EasingFunc easingFunc, float duration)
    : UniformScaleAnimation(object.LocalScale.X, targetScale, easingFunc, duration) {
    AddObjectToAnimate(&object);
    PersistObjects = true;
}

void UniformScaleAnimation::RemoveObject(engine::Transform* object) {
    // Removal by pointer keeps the scale the object has at that moment; a pointer that isn't in
    // the list changes nothing.
    _animatedObjects.erase(std::remove(_animatedObjects.begin(), _animatedObjects.end(), object),
                           _animatedObjects.end());
}

void UniformScaleAnimation::Step() {
    const float s = _easingFunc(_animationTime, _initialScale, _targetScale, _duration);
    for (engine::Transform* object : _animatedObjects) object->LocalScale = {s, s, s};
}

void UniformScaleAnimation::OnEnd() {
    for (engine::Transform* object : _animatedObjects)
        object->LocalScale = {_targetScale, _targetScale, _targetScale};
    ReleaseObjects();
}
