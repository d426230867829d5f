#pragma once
// The second half of the turn of converted tokens: each turns on about the world's x axis from edge-on
// to the back (180 degrees) while it shrinks back, mirrored in y and z so that the new kind faces the
// viewer the right way up. Sets no final state. Owned by the isolated-token rules.
#include "animation/IsolatedTurnAnimation.h"

class IsolatedShowAnimation : public IsolatedTurnAnimation {
public:
    static constexpr float InitialRotation = 90;
    static constexpr float TargetRotation = 180;
    static constexpr float InitialScale = 1.2f;
    static constexpr float TargetScale = 1;

    IsolatedShowAnimation(EasingFunc easingFunc, float duration)
        : IsolatedTurnAnimation(easingFunc, duration, InitialRotation, TargetRotation, InitialScale,
                                TargetScale, true) {}
};
