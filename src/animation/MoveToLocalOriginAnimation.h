#pragma once
// Slides objects to the origin of their parents in x and y, keeping each one's local z: tokens return to
// their cells after a drag, fall into new cells and drop in when they arrive. Start positions are read
// when an object is added; the objects are dropped when a run ends or is cancelled. Owned by the board
// part that builds it.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "animation/RecordedStarts.h"

class MoveToLocalOriginAnimation : public ObjectsAnimationJob<engine::Transform, LocalPositionStart> {
public:
    MoveToLocalOriginAnimation(EasingFunc easingFunc, float duration);

    // Scales the duration the job was built with (a fall over n rows takes n times one row's time).
    void SetTimeScale(float scale) { _duration = _initDuration * scale; }

    void Step() override;
    void OnEnd() override;
    // Drops the objects where they are; time and follow-ups are left alone.
    void OnCancel() override { ReleaseObjects(); }

private:
    EasingFunc _easingFunc;
    float _initDuration;
};
