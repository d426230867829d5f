#pragma once
// Slides layout rectangles by one offset (x and y of it) from the anchored positions they had when they
// were added: ledges and pictures of the level screen, the stars' slots. With PersistObjects every run
// starts again from those recorded positions, also if the rectangles were moved in between. Owned by the
// panel that builds it.
#include <vector>

#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "engine/core/Math.h"

namespace engine {
class LayoutRect;
}

class AnchoredPositionOffsetAnimation : public AnimationJob {
public:
    AnchoredPositionOffsetAnimation(engine::Vector3 offset, EasingFunc easingFunc, float duration);

    void SetOffset(engine::Vector3 offset) { _offset = offset; }
    void AddObjectToAnimate(engine::LayoutRect* layoutRect);
    bool HasObjectsToAnimate() const { return !_objects.empty(); }

    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

    bool PersistObjects = false;

private:
    struct Entry {
        engine::LayoutRect* rect;
        engine::Vector2 start;
    };
    std::vector<Entry> _objects;
    engine::Vector3 _offset;
    EasingFunc _easingFunc;
};
