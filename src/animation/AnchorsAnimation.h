#pragma once
// Slides layout rectangles by moving their anchors (min and max each by its own offset, in fractions of
// the parent): the menu's screens slide past each other this way at any screen width. Anchors are read
// at the begin of each run. Owned by the menu.
#include "animation/AnimationJob.h"
#include "animation/Easing.h"
#include "engine/core/Math.h"

namespace engine {
class LayoutRect;
}

// A rectangle of an AnchorsAnimation with the anchors it had when the run began.
struct AnchorsStart {
    explicit AnchorsStart(engine::LayoutRect* rect) : Rect(rect) {}

    engine::LayoutRect* Rect;
    engine::Vector2 AnchorMin;
    engine::Vector2 AnchorMax;
};

class AnchorsAnimation : public ObjectsAnimationJob<engine::LayoutRect, AnchorsStart> {
public:
    AnchorsAnimation(EasingFunc easingFunc, float duration);

    void SetOffset(engine::Vector2 anchorMinOffset, engine::Vector2 anchorMaxOffset);

    void OnBegin() override;
    void Step() override;
    void OnEnd() override;

    using ObjectsAnimationJob::PersistObjects;

private:
    EasingFunc _easingFunc;
    engine::Vector2 _minOffset;
    engine::Vector2 _maxOffset;
};
