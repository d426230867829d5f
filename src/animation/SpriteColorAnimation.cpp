/*
 * Eases a colour over the job's clock and writes it to a whole set of sprite elements, then
 * settles them on the exact end colour before letting them go.
 */
#include "animation/SpriteColorAnimation.h"

#include "engine/render/SpriteRenderer.h"

SpriteColorAnimation::SpriteColorAnimation(engine::Color initialColor, engine::Color targetColor,
                                           EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration),
      _easingFunc(easingFunc),
      _initialColor(initialColor),
      _targetColor(targetColor) {}

void SpriteColorAnimation::Step() {
    // Swapping the ends here, not the stored colours, lets the flag change between runs without
    // rebuilding the job.
    const engine::Color& from = Reversed ? _targetColor : _initialColor;
    const engine::Color& to = Reversed ? _initialColor : _targetColor;
    const engine::Color c{_easingFunc(_animationTime, from.R, to.R, _duration),
                          _easingFunc(_animationTime, from.G, to.G, _duration),
                          _easingFunc(_animationTime, from.B, to.B, _duration),
                          _easingFunc(_animationTime, from.A, to.A, _duration)};
    for (engine::SpriteRenderer* element : _animatedObjects) element->Color = c;
}

void SpriteColorAnimation::OnEnd() {
    // Mirrors the swap in Step: a reversed run settles on the initial colour.
    const engine::Color end = Reversed ? _initialColor : _targetColor;
    for (engine::SpriteRenderer* element : _animatedObjects) element->Color = end;
    ReleaseObjects();
}
