#include "animation/AnchoredPositionOffsetAnimation.h"

#include "engine/ui/LayoutRect.h"

AnchoredPositionOffsetAnimation::AnchoredPositionOffsetAnimation(engine::Vector3 offset,
                                                                 EasingFunc easingFunc, float duration)
    : AnimationJob(duration), _offset(offset), _easingFunc(easingFunc) {
    _objects.reserve(8);
}

void AnchoredPositionOffsetAnimation::AddObjectToAnimate(engine::LayoutRect* layoutRect) {
    if (layoutRect) _objects.push_back({layoutRect, layoutRect->anchoredPosition});
}

void AnchoredPositionOffsetAnimation::OnBegin() {
    if (_objects.empty()) Stop();
}

void AnchoredPositionOffsetAnimation::Step() {
    const engine::Vector2 o{_easingFunc(_animationTime, 0, _offset.x, _duration),
                            _easingFunc(_animationTime, 0, _offset.y, _duration)};
    for (const Entry& e : _objects) e.rect->anchoredPosition = e.start + o;
}

void AnchoredPositionOffsetAnimation::OnEnd() {
    for (const Entry& e : _objects)
        e.rect->anchoredPosition = e.start + engine::Vector2(_offset.x, _offset.y);
    if (!PersistObjects) _objects.clear();
}
