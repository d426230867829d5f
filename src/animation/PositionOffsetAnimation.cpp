#include "animation/PositionOffsetAnimation.h"

#include "engine/core/Transform.h"

PositionOffsetAnimation::PositionOffsetAnimation(engine::Vector3 offset, EasingFunc easingFunc,
                                                 float duration)
    : ObjectsAnimationJob(duration), _offset(offset), _easingFunc(easingFunc) {}

void PositionOffsetAnimation::Step() {
    const engine::Vector3 o{_easingFunc(_animationTime, 0, _offset.x, _duration),
                            _easingFunc(_animationTime, 0, _offset.y, _duration), 0};
    for (const WorldPositionStart& e : _animatedObjects) e.object->SetPosition(e.start + o);
}

void PositionOffsetAnimation::OnEnd() {
    for (const WorldPositionStart& e : _animatedObjects) e.object->SetPosition(e.start + _offset);
    ReleaseObjects();
}
