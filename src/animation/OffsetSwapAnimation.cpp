/*
 * Shows a list of offsets one by one, without easing between them. Offsets are added before the
 * run, since each add changes the share of time they all get.
 */
#include "animation/OffsetSwapAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

OffsetSwapAnimation::OffsetSwapAnimation(float duration) : ObjectsAnimationJob(duration) {
    _offsets.reserve(8);
}

void OffsetSwapAnimation::AddOffset(engine::Vector3 offset) {
    _offsets.push_back(offset);
    // A duration of 0.4 with four offsets holds each for 0.1.
    _timePerOffset = _duration / float(_offsets.size());
}

void OffsetSwapAnimation::Place(engine::Vector3 offset) {
    for (const LocalPositionStart& e : _animatedObjects) e.Object->LocalPosition = e.Start + offset;
}

void OffsetSwapAnimation::OnBegin() {
    _current = 0;
    _offsetTime = 0;
    if (!_offsets.empty()) Place(_offsets.front());
}

void OffsetSwapAnimation::Step() {
    if (_offsetTime > _timePerOffset) {
        // Keeps the remainder, so lateness does not add up: 0.12 against a share of 0.1 leaves
        // 0.02.
        _offsetTime -= _timePerOffset;
        if (_current + 1 < _offsets.size()) Place(_offsets[++_current]);
    }
    _offsetTime += engine::Time::DeltaTime();
}

void OffsetSwapAnimation::OnEnd() {
    if (!_offsets.empty()) Place(_offsets.back());
    ReleaseObjects();
}
