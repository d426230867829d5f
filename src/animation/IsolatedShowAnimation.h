#pragma once
// The second half of the turn of converted tokens: each turns on about the world's x axis from edge-on
// to the back (180 degrees) while it shrinks back, mirrored in y and z so that the new kind faces the
// viewer the right way up. Sets no final state. Owned by the isolated-token rules.
#include <vector>

#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class Transform;
}

class IsolatedShowAnimation : public AnimationJob {
public:
    static constexpr float InitialRotation = 90;
    static constexpr float TargetRotation = 180;
    static constexpr float InitialScale = 1.2f;
    static constexpr float TargetScale = 1;

    IsolatedShowAnimation(EasingFunc easingFunc, float duration);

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
