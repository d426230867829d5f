#pragma once
// Squashes objects back and forth without end, wider and lower, then back: the score and game-over
// panels' buttons invite a tap with it. It never ends by time: it leaves its animator only by a skip,
// a cancel or a reset. Owned by its panel.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"

namespace engine {
class Transform;
}

class SquishAnimation
    : public ObjectsAnimationJob<engine::Transform, engine::Transform*, AnimatedObjects::Set> {
public:
    // size: how far x grows and y shrinks, as a fraction of scale 1; duration: one swing.
    SquishAnimation(float size, EasingFunc easingFunc, float duration);

    // With nothing to squash it cancels itself (see _nothingToAnimate).
    void OnBegin() override;
    void Step() override;
    // Ended only when it had nothing to squash (see OnBegin).
    bool HasEnded() const override { return _nothingToAnimate; }
    // Unless PersistObjects: the objects back to scale 1, and dropped.
    void OnEnd() override;
    // Base cancel, then the objects are dropped as they are, persisted or not.
    void OnCancel() override;

    using ObjectsAnimationJob::PersistObjects;

private:
    EasingFunc _easingFunc;
    float _size;
    bool _reverse = false;
    // A job that never ends by time cannot end by a cancel of its clock either, so an empty squish
    // remembers that it must leave at the next step instead of blocking its animator for good.
    bool _nothingToAnimate = false;
};
