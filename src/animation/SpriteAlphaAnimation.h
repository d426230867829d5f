#pragma once
// Fades sprite elements as white with a changing alpha: cell backgrounds, token faces, star marks. A
// SpriteColorAnimation between (1, 1, 1, initialAlpha) and (1, 1, 1, targetAlpha). Owned by its builder.
#include "animation/SpriteColorAnimation.h"

class SpriteAlphaAnimation : public SpriteColorAnimation {
public:
    SpriteAlphaAnimation(float initialAlpha, float targetAlpha, EasingFunc easingFunc, float duration)
        : SpriteColorAnimation({1, 1, 1, initialAlpha}, {1, 1, 1, targetAlpha}, easingFunc, duration) {}
};
