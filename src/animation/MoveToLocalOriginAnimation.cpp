#include "animation/MoveToLocalOriginAnimation.h"

#include "engine/core/Transform.h"

MoveToLocalOriginAnimation::MoveToLocalOriginAnimation(EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration), _easingFunc(easingFunc), _initDuration(duration) {}

void MoveToLocalOriginAnimation::Step() {
    for (const LocalPositionStart& e : _animatedObjects)
        e.object->localPosition = {_easingFunc(_animationTime, e.start.x, 0, _duration),
                                   _easingFunc(_animationTime, e.start.y, 0, _duration), e.start.z};
}

void MoveToLocalOriginAnimation::OnEnd() {
    for (const LocalPositionStart& e : _animatedObjects) e.object->localPosition = {0, 0, e.start.z};
    ReleaseObjects();
}
