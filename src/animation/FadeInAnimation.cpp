/*
 * Eases a canvas group's alpha from its value at the start of the run, so a half-faded panel goes
 * on without a jump.
 */
#include "animation/FadeInAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

FadeInAnimation::FadeInAnimation(engine::CanvasGroup* canvasGroup, EasingFunc easingFunc, float duration)
    : AnimationJob(duration), _canvasGroup(canvasGroup), _easingFunc(easingFunc) {}

void FadeInAnimation::OnBegin() {
    if (!_canvasGroup) return Stop();
    _canvasGroup->SceneObject().SetActive(true);
    _startAlpha = _canvasGroup->Alpha;
}

void FadeInAnimation::Step() {
    _canvasGroup->Alpha = _easingFunc(_animationTime, _startAlpha, 1, _duration);
}

void FadeInAnimation::OnEnd() {
    // Steps run short of the full duration, so the exact 1 is set here.
    if (_canvasGroup) _canvasGroup->Alpha = 1;
}
