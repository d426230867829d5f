#include "animation/AnchorsAnimation.h"

#include "engine/ui/LayoutRect.h"

AnchorsAnimation::AnchorsAnimation(EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration, 8), _easingFunc(easingFunc) {}

void AnchorsAnimation::SetOffset(engine::Vector2 anchorMinOffset, engine::Vector2 anchorMaxOffset) {
    _minOffset = anchorMinOffset;
    _maxOffset = anchorMaxOffset;
}

void AnchorsAnimation::OnBegin() {
    ObjectsAnimationJob::OnBegin();
    for (AnchorsStart& e : _animatedObjects) {
        e.anchorMin = e.rect->anchorMin;
        e.anchorMax = e.rect->anchorMax;
    }
}

void AnchorsAnimation::Step() {
    auto ease = [this](engine::Vector2 offset) {
        return engine::Vector2{_easingFunc(_animationTime, 0, offset.x, _duration),
                               _easingFunc(_animationTime, 0, offset.y, _duration)};
    };
    const engine::Vector2 dmin = ease(_minOffset), dmax = ease(_maxOffset);
    for (const AnchorsStart& e : _animatedObjects) {
        e.rect->anchorMin = e.anchorMin + dmin;
        e.rect->anchorMax = e.anchorMax + dmax;
    }
}

void AnchorsAnimation::OnEnd() {
    for (const AnchorsStart& e : _animatedObjects) {
        e.rect->anchorMin = e.anchorMin + _minOffset;
        e.rect->anchorMax = e.anchorMax + _maxOffset;
    }
    ReleaseObjects();
}
