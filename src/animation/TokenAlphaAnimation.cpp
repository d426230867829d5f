#include "animation/TokenAlphaAnimation.h"

#include "board/GameToken.h"

TokenAlphaAnimation::TokenAlphaAnimation(float initialAlpha, float targetAlpha, EasingFunc easingFunc,
                                         float duration)
    : AnimationJob(duration),
      _easingFunc(easingFunc),
      _initialAlpha(initialAlpha),
      _targetAlpha(targetAlpha) {
    _objects.reserve(ReservedObjects);
}

void TokenAlphaAnimation::OnBegin() {
    if (_objects.empty()) Stop();
}

void TokenAlphaAnimation::Step() {
    const float alpha = _easingFunc(_animationTime, _initialAlpha, _targetAlpha, _duration);
    for (GameToken* token : _objects) token->SetAlpha(alpha);
}

void TokenAlphaAnimation::OnEnd() {
    for (GameToken* token : _objects) token->SetAlpha(_targetAlpha);
    _objects.clear();
}
