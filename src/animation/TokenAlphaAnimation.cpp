/*
 * Gives a whole set of tokens the same eased alpha at each step, and the exact target alpha at the
 * end.
 */
#include "animation/TokenAlphaAnimation.h"

#include "board/GameToken.h"

TokenAlphaAnimation::TokenAlphaAnimation(float initialAlpha, float targetAlpha, EasingFunc easingFunc,
                                         float duration)
    : ObjectsAnimationJob(duration),
      _easingFunc(easingFunc),
      _initialAlpha(initialAlpha),
      _targetAlpha(targetAlpha) {}

void TokenAlphaAnimation::Step() {
    const float alpha = _easingFunc(_animationTime, _initialAlpha, _targetAlpha, _duration);
    for (GameToken* token : _animatedObjects) token->SetAlpha(alpha);
}

void TokenAlphaAnimation::OnEnd() {
    // Written before the release, which drops the tokens and would leave nothing to set.
    for (GameToken* token : _animatedObjects) token->SetAlpha(_targetAlpha);
    ReleaseObjects();
}
