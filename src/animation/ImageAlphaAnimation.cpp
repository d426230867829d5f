/*
 * Writes one shared alpha to a mixed list of targets, reached through the same interface whether
 * given from outside or wrapped here. Step and OnEnd both go through Apply; the curve is evaluated
 * once per step, so all targets stay in unison whatever alpha they had before.
 */
#include "animation/ImageAlphaAnimation.h"

ImageAlphaAnimation::ImageAlphaAnimation(float initialAlpha, float targetAlpha, EasingFunc easingFunc,
                                         float duration, bool persistObjects)
    : ObjectsAnimationJob(duration, 8),
      _easingFunc(easingFunc),
      _initialAlpha(initialAlpha),
      _targetAlpha(targetAlpha) {
    PersistObjects = persistObjects;
}

void ImageAlphaAnimation::AddObjectToAnimate(engine::Image* image) {
    if (image) _animatedObjects.emplace_back(AlphaAnimationableAdapter(image));
}

void ImageAlphaAnimation::AddObjectToAnimate(engine::CanvasGroup* canvasGroup) {
    if (canvasGroup) _animatedObjects.emplace_back(AlphaAnimationableAdapter(canvasGroup));
}

void ImageAlphaAnimation::Apply(float alpha) {
    for (AlphaAnimationTarget& e : _animatedObjects) {
        engine::Color c = e.Target().color();
        c.A = alpha;
        e.Target().SetColor(c);
    }
}

void ImageAlphaAnimation::Step() {
    Apply(_easingFunc(_animationTime, _initialAlpha, _targetAlpha, _duration));
}

void ImageAlphaAnimation::OnEnd() {
    // The final alpha must be written before the release, which can empty the list.
    Apply(_targetAlpha);
    ReleaseObjects();
}
