#pragma once
// Fades whole tokens (body, face and marks together, through GameToken::SetAlpha): new tokens appear,
// eliminated ones vanish. The set of tokens is dropped at the end and on a cancel. Owned by the board
// part that builds it.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"

class GameToken;

class TokenAlphaAnimation : public ObjectsAnimationJob<GameToken, GameToken*, AnimatedObjects::Set> {
public:
    TokenAlphaAnimation(float initialAlpha, float targetAlpha, EasingFunc easingFunc, float duration);

    void Step() override;
    void OnEnd() override;
    // Leaves the tokens as they are; time and follow-ups are left alone.
    void OnCancel() override { ReleaseObjects(); }

private:
    EasingFunc _easingFunc;
    float _initialAlpha;
    float _targetAlpha;
};
