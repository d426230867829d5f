/*
 * Eases a canvas group's alpha to 0 from its value at the start of the run, and keeps the object
 * active until the end so that the fade can be seen.
 */
#include "animation/FadeOutAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

FadeOutAnimation::FadeOutAnimation(engine::CanvasGroup* canvasGroup, EasingFunc easingFunc, float duration)
    : AnimationJob(duration), _canvasGroup(canvasGroup), _easingFunc(easingFunc) {}

void FadeOutAnimation::OnBegin() {
    if (!_canvasGroup) return Stop();
    _startAlpha = _canvasGroup->Alpha;
}

void FadeOutAnimation::Step() {
    _canvasGroup->Alpha = _easingFunc(_animationTime, _startAlpha, 0, _duration);
}

void FadeOutAnimation::OnEnd() {
    if (!_canvasGroup) return;
    _canvasGroup->SceneObject().SetActive(false);
    _canvasGroup->Alpha = 0;
}
