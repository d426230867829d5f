#pragma once
// Slides one layout rectangle from wherever it is to a target anchored position: the map's scroll, the
// splash sliding away, sheets opening and closing. Built once on its rectangle by its screen.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "engine/core/Math.h"

namespace engine {
class LayoutRect;
}

class AnchoredPositionAnimation : public AnimationJob {
public:
    AnchoredPositionAnimation(engine::LayoutRect* layoutRect, EasingFunc easingFunc, float duration);

    void SetTarget(engine::Vector2 target) { _target = target; }
    // The duration the job was built with, times scale (a shorter slide takes less time).
    void ScaleDuration(float scale) { _duration = _baseDuration * scale; }

    // Without a rectangle it ends at the next step.
    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

private:
    engine::LayoutRect* _layoutRect;
    EasingFunc _easingFunc;
    float _baseDuration;
    engine::Vector2 _start;
    engine::Vector2 _target;
};
