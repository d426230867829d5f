/*
 * Eases x and y separately from the position read at the begin to the target, then writes the
 * exact target at the end.
 */
#include "animation/AnchoredPositionAnimation.h"

#include "engine/ui/LayoutRect.h"

AnchoredPositionAnimation::AnchoredPositionAnimation(engine::LayoutRect* layoutRect, EasingFunc easingFunc,
                                                     float duration)
    : AnimationJob(duration), _layoutRect(layoutRect), _easingFunc(easingFunc), _baseDuration(duration) {}

void AnchoredPositionAnimation::OnBegin() {
    // Stop puts the time past the end, so the animator goes straight to OnEnd and Step can use the
    // rectangle unchecked.
    if (!_layoutRect) return Stop();
    _start = _layoutRect->AnchoredPosition;
}

void AnchoredPositionAnimation::Step() {
    _layoutRect->AnchoredPosition = {_easingFunc(_animationTime, _start.X, _target.X, _duration),
                                     _easingFunc(_animationTime, _start.Y, _target.Y, _duration)};
}

void AnchoredPositionAnimation::OnEnd() {
    if (_layoutRect) _layoutRect->AnchoredPosition = _target;
}
