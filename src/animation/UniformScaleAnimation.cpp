#include "animation/UniformScaleAnimation.h"

#include <algorithm>

#include "engine/core/Transform.h"

UniformScaleAnimation::UniformScaleAnimation(float initialScale, float targetScale, EasingFunc easingFunc,
                                             float duration)
    : AnimationJob(duration),
      _easingFunc(easingFunc),
      _initialScale(initialScale),
      _targetScale(targetScale) {
    _objects.reserve(ReservedObjects);
}

UniformScaleAnimation::UniformScaleAnimation(engine::Transform& object, float targetScale,
                                             EasingFunc easingFunc, float duration)
    : UniformScaleAnimation(object.localScale.x, targetScale, easingFunc, duration) {
    AddObjectToAnimate(&object);
    PersistObjects = true;
}

void UniformScaleAnimation::RemoveObject(engine::Transform* object) {
    _objects.erase(std::remove(_objects.begin(), _objects.end(), object), _objects.end());
}

void UniformScaleAnimation::OnBegin() {
    if (_objects.empty()) Stop();
}

void UniformScaleAnimation::Step() {
    const float s = _easingFunc(_animationTime, _initialScale, _targetScale, _duration);
    for (engine::Transform* object : _objects) object->localScale = {s, s, s};
}

void UniformScaleAnimation::OnEnd() {
    for (engine::Transform* object : _objects)
        object->localScale = {_targetScale, _targetScale, _targetScale};
    if (!PersistObjects) _objects.clear();
}

void UniformScaleAnimation::OnCancel() {
    if (!PersistObjects) _objects.clear();
}
