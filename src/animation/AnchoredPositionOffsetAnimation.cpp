/*
 * Computes one eased offset per step and applies it to every recorded start, so the rectangles
 * keep their distances to each other.
 */
#include "animation/AnchoredPositionOffsetAnimation.h"

#include "engine/ui/LayoutRect.h"

AnchoredPositionOffsetAnimation::AnchoredPositionOffsetAnimation(engine::Vector3 offset,
                                                                 EasingFunc easingFunc, float duration)
    : ObjectsAnimationJob(duration, 8), _offset(offset), _easingFunc(easingFunc) {}

void AnchoredPositionOffsetAnimation::Step() {
    const engine::Vector2 o{_easingFunc(_animationTime, 0, _offset.X, _duration),
                            _easingFunc(_animationTime, 0, _offset.Y, _duration)};
    // Added to the recorded start, not to the current position, so steps do not accumulate.
    for (const AnchoredPositionStart& e : _animatedObjects) e.Rect->AnchoredPosition = e.Start + o;
}

void AnchoredPositionOffsetAnimation::OnEnd() {
    // The last step usually falls short of the full duration, so the whole offset is applied here
    // before the list is released.
    for (const AnchoredPositionStart& e : _animatedObjects)
        e.Rect->AnchoredPosition = e.Start + engine::Vector2(_offset.X, _offset.Y);
    ReleaseObjects();
}
