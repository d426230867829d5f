#pragma once
// One half of the turn of converted tokens: each turns about the world's x axis while it swells or
// shrinks. The two halves (IsolatedHideAnimation, IsolatedShowAnimation) differ only in their angles,
// their scales and whether y and z are mirrored. Sets no final state. Owned by the isolated-token rules.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class Transform;
}

class IsolatedTurnAnimation
    : public ObjectsAnimationJob<engine::Transform, engine::Transform*, AnimatedObjects::Set> {
public:
    void Step() override;
    void OnEnd() override { ReleaseObjects(); }
    void OnCancel() override { ReleaseObjects(); }

protected:
    // Angles in degrees; mirrored negates y and z of the scale.
    IsolatedTurnAnimation(EasingFunc easingFunc, float duration, float initialRotation, float targetRotation,
                          float initialScale, float targetScale, bool mirrored);

private:
    EasingFunc _easingFunc;
    float _initialRotation;
    float _targetRotation;
    float _initialScale;
    float _targetScale;
    bool _mirrored;
};
