#include "animation/AnchoredPositionOffsetAnimation.h"

#include "engine/ui/LayoutRect.h"

AnchoredPositionOffsetAnimation::AnchoredPositionOffsetAnimation(engine::Vector3 offset,
                                                                 EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration, 8), _offset(offset), _easingFunc(easingFunc) {}

void AnchoredPositionOffsetAnimation::Step() {
    const engine::Vector2 o{_easingFunc(_animationTime, 0, _offset.x, _duration),
                            _easingFunc(_animationTime, 0, _offset.y, _duration)};
    for (const AnchoredPositionStart& e : _animatedObjects) e.rect->anchoredPosition = e.start + o;
}

void AnchoredPositionOffsetAnimation::OnEnd() {
    for (const AnchoredPositionStart& e : _animatedObjects)
        e.rect->anchoredPosition = e.start + engine::Vector2(_offset.x, _offset.y);
    ReleaseObjects();
}
