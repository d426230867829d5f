#pragma once
// One half of the turn of converted tokens: each turns about the world's x axis while it swells or
// shrinks. The two halves (IsolatedHideAnimation, IsolatedShowAnimation) differ only in their angles,
// their scales and whether y and z are mirrored. Sets no final state. Owned by the isolated-token rules.
#include <vector>

#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class Transform;
}

class IsolatedTurnAnimation : public AnimationJob {
public:
    void AddObjectToAnimate(engine::Transform* object) { AddToSet(_objects, object); }
    bool HasObjectsToAnimate() const { return !_objects.empty(); }

    void OnBegin() override;
    void Step() override;
    void OnEnd() override { _objects.clear(); }
    void OnCancel() override { _objects.clear(); }

protected:
    // Angles in degrees; mirrored negates y and z of the scale.
    IsolatedTurnAnimation(EasingFunc easingFunc, float duration, float initialRotation, float targetRotation,
                          float initialScale, float targetScale, bool mirrored);

private:
    std::vector<engine::Transform*> _objects;
    EasingFunc _easingFunc;
    float _initialRotation;
    float _targetRotation;
    float _initialScale;
    float _targetScale;
    bool _mirrored;
};
