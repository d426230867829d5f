#pragma once
// The first half of the turn of converted tokens: each turns about the world's x axis from face-on to
// edge-on while it swells, so its old kind disappears. Sets no final state (the second half,
// IsolatedShowAnimation, takes over). Owned by the isolated-token rules.
#include <vector>

#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class Transform;
}

class IsolatedHideAnimation : public AnimationJob {
public:
    static constexpr float InitialRotation = 0;
    static constexpr float TargetRotation = 90;
    static constexpr float InitialScale = 1;
    static constexpr float TargetScale = 1.2f;

    IsolatedHideAnimation(EasingFunc easingFunc, float duration);

    void AddObjectToAnimate(engine::Transform* object) { AddToSet(_objects, object); }
    bool HasObjectsToAnimate() const { return !_objects.empty(); }

    void OnBegin() override;
    void Step() override;
    void OnEnd() override { _objects.clear(); }
    void OnCancel() override { _objects.clear(); }

private:
    std::vector<engine::Transform*> _objects;
    EasingFunc _easingFunc;
};
