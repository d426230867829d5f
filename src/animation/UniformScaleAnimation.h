#pragma once
// Scales objects alike on all three axes from one scale to another: eliminated tokens swell, star marks
// grow in, buttons pop up. The set of objects is dropped at the end or on a cancel unless PersistObjects
// (set when the job is built on one object, which it then animates on every run). Owned by its builder.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class Transform;
}

class UniformScaleAnimation
    : public ObjectsAnimationJob<engine::Transform, engine::Transform*, AnimatedObjects::Set> {
public:
    UniformScaleAnimation(float initialScale, float targetScale, EasingFunc easingFunc, float duration);
    // From the object's current scale (its x) to the target, on that object for good.
    UniformScaleAnimation(engine::Transform& object, float targetScale, EasingFunc easingFunc,
                          float duration);

    void RemoveObject(engine::Transform* object);

    void Step() override;
    void OnEnd() override;
    // Leaves the scales where they are; time and follow-ups are left alone.
    void OnCancel() override { ReleaseObjects(); }

    using ObjectsAnimationJob::PersistObjects;

private:
    EasingFunc _easingFunc;
    float _initialScale;
    float _targetScale;
};
