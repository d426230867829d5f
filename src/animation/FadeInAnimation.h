#pragma once
// Shows a panel: activates its canvas group's object at once and fades the group's alpha from where it
// is up to 1. Built once by the panel or screen it shows; keeps its group until SetAnimatedObject.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class CanvasGroup;
}

class FadeInAnimation : public AnimationJob {
public:
    FadeInAnimation(engine::CanvasGroup* canvasGroup, EasingFunc easingFunc, float duration);
    FadeInAnimation(EasingFunc easingFunc, float duration) : FadeInAnimation(nullptr, easingFunc, duration) {}

    void SetAnimatedObject(engine::CanvasGroup* canvasGroup) { _canvasGroup = canvasGroup; }

    // Without a group it ends at the next step.
    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

private:
    engine::CanvasGroup* _canvasGroup;
    EasingFunc _easingFunc;
    float _startAlpha = 0;
};
