#pragma once
// Jumps objects through a sequence of offsets from where they stood when added, each offset held for an
// equal share of the duration: the shake of a blocker and the bump of tokens against it. The end always
// leaves the objects at the last offset; the objects are dropped when a run ends. Owned by the move
// logic, which refills the offsets for every use.
#include <vector>

#include "animation/AnimationJob.h"
#include "animation/RecordedStarts.h"
#include "engine/core/Math.h"

class OffsetSwapAnimation : public ObjectsAnimationJob<engine::Transform, LocalPositionStart> {
public:
    explicit OffsetSwapAnimation(float duration);

    void AddOffset(engine::Vector3 offset);
    void ClearOffsets() { _offsets.clear(); }

    // Runs also with no objects (it then places nothing).
    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

private:
    void Place(engine::Vector3 offset);

    std::vector<engine::Vector3> _offsets;
    size_t _current = 0;
    float _offsetTime = 0;
    float _timePerOffset = 0;
};
