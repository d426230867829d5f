#include "animation/AnchoredPositionAnimation.h"

#include "engine/ui/LayoutRect.h"

AnchoredPositionAnimation::AnchoredPositionAnimation(engine::LayoutRect* layoutRect, EasingFunc easingFunc,
                                                     float duration)
    : AnimationJob(duration), _layoutRect(layoutRect), _easingFunc(easingFunc), _baseDuration(duration) {}

void AnchoredPositionAnimation::OnBegin() {
    if (!_layoutRect) return Stop();
    _start = _layoutRect->anchoredPosition;
}

void AnchoredPositionAnimation::Step() {
    _layoutRect->anchoredPosition = {_easingFunc(_animationTime, _start.x, _target.x, _duration),
                                     _easingFunc(_animationTime, _start.y, _target.y, _duration)};
}

void AnchoredPositionAnimation::OnEnd() {
    if (_layoutRect) _layoutRect->anchoredPosition = _target;
}
