#pragma once
// Tints sprite elements from one colour to another, each channel eased on its own; Reversed runs the
// same job back from the target to the initial colour, so one job shows and hides the same things (the
// board's cells). The set of elements is dropped at the end and on a cancel unless PersistObjects.
// Owned by its builder.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

class SpriteColorAnimation
    : public ObjectsAnimationJob<engine::SpriteRenderer, engine::SpriteRenderer*, AnimatedObjects::Set> {
public:
    SpriteColorAnimation(engine::Color initialColor, engine::Color targetColor, EasingFunc easingFunc,
                         float duration);

    using ObjectsAnimationJob::ClearObjects;

    void Step() override;
    void OnEnd() override;
    // Leaves the colours as the last step left them; time and follow-ups are left alone.
    void OnCancel() override { ReleaseObjects(); }

    bool Reversed = false;
    using ObjectsAnimationJob::PersistObjects;

private:
    EasingFunc _easingFunc;
    engine::Color _initialColor;
    engine::Color _targetColor;
};
