/*
 * Eases each object's local x and y from its recorded start to 0.
 */
#include "animation/MoveToLocalOriginAnimation.h"

#include "engine/core/Transform.h"

// The built duration is kept apart so that time scales don't pile up: 3 and then 2 gives twice the
// duration, not six times.
MoveToLocalOriginAnimation::MoveToLocalOriginAnimation(EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration), _easingFunc(easingFunc), _initDuration(duration) {}

void MoveToLocalOriginAnimation::Step() {
    for (const LocalPositionStart& e : _animatedObjects)
        e.Object->LocalPosition = {_easingFunc(_animationTime, e.Start.X, 0, _duration),
                                   _easingFunc(_animationTime, e.Start.Y, 0, _duration), e.Start.Z};
}

void MoveToLocalOriginAnimation::OnEnd() {
    for (const LocalPositionStart& e : _animatedObjects) e.Object->LocalPosition = {0, 0, e.Start.Z};
    ReleaseObjects();
}
