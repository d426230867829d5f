#include "animation/ImageAlphaAnimation.h"

ImageAlphaAnimation::ImageAlphaAnimation(float initialAlpha, float targetAlpha, EasingFunc easingFunc,
                                         float duration, bool persistObjects)
    : AnimationJob(duration),
      PersistObjects(persistObjects),
      _easingFunc(easingFunc),
      _initialAlpha(initialAlpha),
      _targetAlpha(targetAlpha) {
    _animatedObjects.reserve(8);
}

void ImageAlphaAnimation::AddObjectToAnimate(IAlphaAnimationable* object) {
    if (object) _animatedObjects.push_back({object, std::nullopt});
}

void ImageAlphaAnimation::AddObjectToAnimate(engine::Image* image) {
    if (image) _animatedObjects.push_back({nullptr, AlphaAnimationableAdapter(image)});
}

void ImageAlphaAnimation::AddObjectToAnimate(engine::CanvasGroup* canvasGroup) {
    if (canvasGroup) _animatedObjects.push_back({nullptr, AlphaAnimationableAdapter(canvasGroup)});
}

void ImageAlphaAnimation::OnBegin() {
    if (_animatedObjects.empty()) Stop();
}

void ImageAlphaAnimation::Apply(float alpha) {
    for (Entry& e : _animatedObjects) {
        engine::Color c = e.Target().color();
        c.a = alpha;
        e.Target().SetColor(c);
    }
}

void ImageAlphaAnimation::Step() {
    Apply(_easingFunc(_animationTime, _initialAlpha, _targetAlpha, _duration));
}

void ImageAlphaAnimation::OnEnd() {
    Apply(_targetAlpha);
    if (!PersistObjects) _animatedObjects.clear();
}
