/*
 * Records each rectangle's anchors at the begin, moves them by a shared eased offset and ends on
 * the exact sum. Rectangles have to be added before the run begins, because only OnBegin fills in
 * their starting anchors.
 */
#include "animation/AnchorsAnimation.h"

#include "engine/ui/LayoutRect.h"

AnchorsAnimation::AnchorsAnimation(EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration, 8), _easingFunc(easingFunc) {}

void AnchorsAnimation::SetOffset(engine::Vector2 anchorMinOffset, engine::Vector2 anchorMaxOffset) {
    _minOffset = anchorMinOffset;
    _maxOffset = anchorMaxOffset;
}

void AnchorsAnimation::OnBegin() {
    ObjectsAnimationJob::OnBegin();
    // Reading afresh makes runs of a kept list build on each other: with an x offset of 1, a
    // rectangle at 0 ends at 1 after the first run and at 2 after the second.
    for (AnchorsStart& e : _animatedObjects) {
        e.AnchorMin = e.Rect->AnchorMin;
        e.AnchorMax = e.Rect->AnchorMax;
    }
}

void AnchorsAnimation::Step() {
    auto ease = [this](engine::Vector2 offset) {
        return engine::Vector2{_easingFunc(_animationTime, 0, offset.X, _duration),
                               _easingFunc(_animationTime, 0, offset.Y, _duration)};
    };
    const engine::Vector2 dmin = ease(_minOffset), dmax = ease(_maxOffset);
    for (const AnchorsStart& e : _animatedObjects) {
        e.Rect->AnchorMin = e.AnchorMin + dmin;
        e.Rect->AnchorMax = e.AnchorMax + dmax;
    }
}

void AnchorsAnimation::OnEnd() {
    for (const AnchorsStart& e : _animatedObjects) {
        e.Rect->AnchorMin = e.AnchorMin + _minOffset;
        e.Rect->AnchorMax = e.AnchorMax + _maxOffset;
    }
    // Comes last, since the loop above still needs the recorded anchors.
    ReleaseObjects();
}
