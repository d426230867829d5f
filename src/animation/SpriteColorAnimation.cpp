#include "animation/SpriteColorAnimation.h"

#include "engine/render/SpriteRenderer.h"

SpriteColorAnimation::SpriteColorAnimation(engine::Color initialColor, engine::Color targetColor,
                                           EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration),
      _easingFunc(easingFunc),
      _initialColor(initialColor),
      _targetColor(targetColor) {}

void SpriteColorAnimation::Step() {
    const engine::Color& from = Reversed ? _targetColor : _initialColor;
    const engine::Color& to = Reversed ? _initialColor : _targetColor;
    const engine::Color c{_easingFunc(_animationTime, from.r, to.r, _duration),
                          _easingFunc(_animationTime, from.g, to.g, _duration),
                          _easingFunc(_animationTime, from.b, to.b, _duration),
                          _easingFunc(_animationTime, from.a, to.a, _duration)};
    for (engine::SpriteRenderer* element : _animatedObjects) element->color = c;
}

void SpriteColorAnimation::OnEnd() {
    const engine::Color end = Reversed ? _initialColor : _targetColor;
    for (engine::SpriteRenderer* element : _animatedObjects) element->color = end;
    ReleaseObjects();
}
