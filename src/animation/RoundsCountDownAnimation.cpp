/*
 * Moves two counter elements side by side by one shared offset while their alphas cross over, then
 * puts both back. The start positions recorded in OnBegin serve the steps and the final restore,
 * so repeated runs don't drift.
 */
#include "animation/RoundsCountDownAnimation.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"

RoundsCountDownAnimation::RoundsCountDownAnimation(engine::Graphic* nextCounter,
                                                   engine::Graphic* activeCounter, float offset,
                                                   EasingFunc easingFunc, float duration)
    : AnimationJob(duration),
      _next(nextCounter),
      _active(activeCounter),
      _offset(offset),
      _easingFunc(easingFunc) {}

void RoundsCountDownAnimation::OnBegin() {
    if (!_next || !_active || !_next->LayoutRect() || !_active->LayoutRect()) return Stop();
    _nextStart = _next->LayoutRect()->AnchoredPosition;
    _activeStart = _active->LayoutRect()->AnchoredPosition;
}

void RoundsCountDownAnimation::Step() {
    const float dy = _easingFunc(_animationTime, 0, _offset, _duration);
    // The alphas always add up to 1: at f = 0.25 the next element has 0.25 and the active one
    // 0.75.
    const float f = _easingFunc(_animationTime, 0, 1, _duration);
    _next->LayoutRect()->AnchoredPosition = _nextStart + engine::Vector2(0, dy);
    _active->LayoutRect()->AnchoredPosition = _activeStart + engine::Vector2(0, dy);
    _next->Color.A = f;
    _active->Color.A = 1 - f;
}

void RoundsCountDownAnimation::OnEnd() {
    // Same test as in OnBegin: where it fails, no start positions were recorded to go back to.
    if (!_next || !_active || !_next->LayoutRect() || !_active->LayoutRect()) return;
    _next->Color.A = 0;
    _active->Color.A = 1;
    _next->LayoutRect()->AnchoredPosition = _nextStart;
    _active->LayoutRect()->AnchoredPosition = _activeStart;
}
