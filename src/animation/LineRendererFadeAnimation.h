#pragma once
// Fades a drawn line (the menu's map path) by the alpha of its start and end colours, keeping the
// reference colour's red, green and blue. Built once on its line by the menu.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
}

class LineRendererFadeAnimation : public AnimationJob {
public:
    LineRendererFadeAnimation(engine::LineRenderer* lineElement, EasingFunc easingFunc, float duration);

    // The colour's alpha is replaced by the faded one.
    void SetOpacities(float initialOpacity, float targetOpacity, engine::Color referenceColor);

    void OnBegin() override { Apply(_initialOpacity); }
    void Step() override { Apply(_easingFunc(_animationTime, _initialOpacity, _targetOpacity, _duration)); }
    void OnEnd() override { Apply(_targetOpacity); }

private:
    void Apply(float alpha);

    engine::LineRenderer* _line;
    EasingFunc _easingFunc;
    float _initialOpacity = 0;
    float _targetOpacity = 1;
    engine::Color _referenceColor;
};
