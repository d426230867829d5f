#pragma once
// The first half of the turn of converted tokens: each turns about the world's x axis from face-on to
// edge-on while it swells, so its old kind disappears. Sets no final state (the second half,
// IsolatedShowAnimation, takes over). Owned by the isolated-token rules.
#include "animation/IsolatedTurnAnimation.h"

class IsolatedHideAnimation : public IsolatedTurnAnimation {
public:
    static constexpr float InitialRotation = 0;
    static constexpr float TargetRotation = 90;
    static constexpr float InitialScale = 1;
    static constexpr float TargetScale = 1.2f;

    IsolatedHideAnimation(EasingFunc easingFunc, float duration)
        : IsolatedTurnAnimation(easingFunc, duration, InitialRotation, TargetRotation, InitialScale,
                                TargetScale, false) {}
};
