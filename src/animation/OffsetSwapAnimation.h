#pragma once
// Jumps objects through a sequence of offsets from where they stood when added, each offset held for an
// equal share of the duration: the shake of a blocker and the bump of tokens against it. The end always
// leaves the objects at the last offset; the objects are dropped when a run ends. Owned by the move
// logic, which refills the offsets for every use.
#include <vector>

#include "animation/AnimationJob.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class OffsetSwapAnimation : public AnimationJob {
public:
    explicit OffsetSwapAnimation(float duration);

    void AddOffset(engine::Vector3 offset);
    void ClearOffsets() { _offsets.clear(); }
    void AddObjectToAnimate(engine::Transform* object);
    bool HasObjectsToAnimate() const { return !_objects.empty(); }

    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

private:
    void Place(engine::Vector3 offset);

    struct Entry {
        engine::Transform* object;
        engine::Vector3 start;
    };
    std::vector<Entry> _objects;
    std::vector<engine::Vector3> _offsets;
    size_t _current = 0;
    float _offsetTime = 0;
    float _timePerOffset = 0;
};
