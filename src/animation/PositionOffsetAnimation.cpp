/*
 * Computes one eased offset per step and adds it to every recorded start, so the objects keep
 * their distances to each other.
 */
#include "animation/PositionOffsetAnimation.h"

#include "engine/core/Transform.h"

PositionOffsetAnimation::PositionOffsetAnimation(engine::Vector3 offset, EasingFunc easingFunc,
                                                 float duration)
    : ObjectsAnimationJob(duration), _offset(offset), _easingFunc(easingFunc) {}

void PositionOffsetAnimation::Step() {
    const engine::Vector3 o{_easingFunc(_animationTime, 0, _offset.X, _duration),
                            _easingFunc(_animationTime, 0, _offset.Y, _duration), 0};
    for (const WorldPositionStart& e : _animatedObjects) e.Object->SetPosition(e.Start + o);
}

void PositionOffsetAnimation::OnEnd() {
    // The whole offset, z included: with (0, -5, 2), z jumps by 2 here.
    for (const WorldPositionStart& e : _animatedObjects) e.Object->SetPosition(e.Start + _offset);
    ReleaseObjects();
}
