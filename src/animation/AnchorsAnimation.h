#pragma once
// Slides layout rectangles by moving their anchors (min and max each by its own offset, in fractions of
// the parent): the menu's screens slide past each other this way at any screen width. Anchors are read
// at the begin of each run. Owned by the menu.
#include <vector>

#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "engine/core/Math.h"

namespace engine {
class LayoutRect;
}

class AnchorsAnimation : public AnimationJob {
public:
    AnchorsAnimation(EasingFunc easingFunc, float duration);

    void SetOffset(engine::Vector2 anchorMinOffset, engine::Vector2 anchorMaxOffset);
    void AddObjectToAnimate(engine::LayoutRect* layoutRect);
    bool HasObjectsToAnimate() const { return !_objects.empty(); }

    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

    bool PersistObjects = false;

private:
    struct Entry {
        engine::LayoutRect* rect;
        engine::Vector2 anchorMin;
        engine::Vector2 anchorMax;
    };
    std::vector<Entry> _objects;
    EasingFunc _easingFunc;
    engine::Vector2 _minOffset;
    engine::Vector2 _maxOffset;
};
