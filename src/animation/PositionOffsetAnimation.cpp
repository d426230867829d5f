#include "animation/PositionOffsetAnimation.h"

#include "engine/core/Transform.h"

PositionOffsetAnimation::PositionOffsetAnimation(engine::Vector3 offset, EasingFunc easingFunc,
                                                 float duration)
    : AnimationJob(duration), _offset(offset), _easingFunc(easingFunc) {
    _objects.reserve(ReservedObjects);
}

void PositionOffsetAnimation::AddObjectToAnimate(engine::Transform* object) {
    if (object) _objects.push_back({object, object->position()});
}

void PositionOffsetAnimation::OnBegin() {
    if (_objects.empty()) Stop();
}

void PositionOffsetAnimation::Step() {
    const engine::Vector3 o{_easingFunc(_animationTime, 0, _offset.x, _duration),
                            _easingFunc(_animationTime, 0, _offset.y, _duration), 0};
    for (const Entry& e : _objects) e.object->SetPosition(e.start + o);
}

void PositionOffsetAnimation::OnEnd() {
    for (const Entry& e : _objects) e.object->SetPosition(e.start + _offset);
    _objects.clear();
}
