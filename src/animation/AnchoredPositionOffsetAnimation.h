#pragma once
// Slides layout rectangles by one offset (x and y of it) from the anchored positions they had when they
// were added: ledges and pictures of the level screen, the stars' slots. With PersistObjects every run
// starts again from those recorded positions, also if the rectangles were moved in between. Owned by the
// panel that builds it.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "animation/RecordedStarts.h"
#include "engine/core/Math.h"

class AnchoredPositionOffsetAnimation
    : public ObjectsAnimationJob<engine::LayoutRect, AnchoredPositionStart> {
public:
    AnchoredPositionOffsetAnimation(engine::Vector3 offset, EasingFunc easingFunc, float duration);

    void SetOffset(engine::Vector3 offset) { _offset = offset; }

    void Step() override;
    void OnEnd() override;

    using ObjectsAnimationJob::PersistObjects;

private:
    engine::Vector3 _offset;
    EasingFunc _easingFunc;
};
