#include "animation/SpriteColorAnimation.h"

#include "engine/render/SpriteRenderer.h"

SpriteColorAnimation::SpriteColorAnimation(engine::Color initialColor, engine::Color targetColor,
                                           EasingFunc easingFunc, float duration)
    : AnimationJob(duration),
      _easingFunc(easingFunc),
      _initialColor(initialColor),
      _targetColor(targetColor) {
    _objects.reserve(ReservedObjects);
}

void SpriteColorAnimation::OnBegin() {
    if (_objects.empty()) Stop();
}

void SpriteColorAnimation::Step() {
    const engine::Color& from = Reversed ? _targetColor : _initialColor;
    const engine::Color& to = Reversed ? _initialColor : _targetColor;
    const engine::Color c{_easingFunc(_animationTime, from.r, to.r, _duration),
                          _easingFunc(_animationTime, from.g, to.g, _duration),
                          _easingFunc(_animationTime, from.b, to.b, _duration),
                          _easingFunc(_animationTime, from.a, to.a, _duration)};
    for (engine::SpriteRenderer* element : _objects) element->color = c;
}

void SpriteColorAnimation::OnEnd() {
    const engine::Color end = Reversed ? _initialColor : _targetColor;
    for (engine::SpriteRenderer* element : _objects) element->color = end;
    if (!PersistObjects) _objects.clear();
}

void SpriteColorAnimation::OnCancel() {
    if (!PersistObjects) _objects.clear();
}
