#pragma once
// Rolls the round counter: the next element slides in and fades in while the active one slides out and
// fades out, both by the same offset in y; at the end both are back where they were, the next one
// invisible, so the owner's callback only has to copy the new value into the active one. Built once by
// the round counter for its texts and once for its pictures.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "engine/core/Math.h"

namespace engine {
class Graphic;
}

class RoundsCountDownAnimation : public AnimationJob {
public:
    RoundsCountDownAnimation(engine::Graphic* nextCounter, engine::Graphic* activeCounter, float offset,
                             EasingFunc easingFunc, float duration);

    // Without both elements it ends at the next step.
    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

private:
    engine::Graphic* _next;
    engine::Graphic* _active;
    float _offset;
    EasingFunc _easingFunc;
    engine::Vector2 _nextStart;
    engine::Vector2 _activeStart;
};
