#pragma once
// Hides a panel: fades its canvas group's alpha from where it is down to 0, then deactivates the group's
// object. Built once by the panel or screen it hides; keeps its group until SetAnimatedObject.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class CanvasGroup;
}

class FadeOutAnimation : public AnimationJob {
public:
    FadeOutAnimation(engine::CanvasGroup* canvasGroup, EasingFunc easingFunc, float duration);
    FadeOutAnimation(EasingFunc easingFunc, float duration)
        : FadeOutAnimation(nullptr, easingFunc, duration) {}

    void SetAnimatedObject(engine::CanvasGroup* canvasGroup) { _canvasGroup = canvasGroup; }

    // Without a group it ends at the next step.
    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

private:
    engine::CanvasGroup* _canvasGroup;
    EasingFunc _easingFunc;
    float _startAlpha = 1;
};
