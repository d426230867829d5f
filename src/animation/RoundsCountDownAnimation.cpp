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
    if (!_next || !_active || !_next->layoutRect() || !_active->layoutRect()) return Stop();
    _nextStart = _next->layoutRect()->anchoredPosition;
    _activeStart = _active->layoutRect()->anchoredPosition;
}

void RoundsCountDownAnimation::Step() {
    const float dy = _easingFunc(_animationTime, 0, _offset, _duration);
    const float f = _easingFunc(_animationTime, 0, 1, _duration);
    _next->layoutRect()->anchoredPosition = _nextStart + engine::Vector2(0, dy);
    _active->layoutRect()->anchoredPosition = _activeStart + engine::Vector2(0, dy);
    _next->color.a = f;
    _active->color.a = 1 - f;
}

void RoundsCountDownAnimation::OnEnd() {
    if (!_next || !_active || !_next->layoutRect() || !_active->layoutRect()) return;
    _next->color.a = 0;
    _active->color.a = 1;
    _next->layoutRect()->anchoredPosition = _nextStart;
    _active->layoutRect()->anchoredPosition = _activeStart;
}
