#pragma once
// Makes its element's width and/or height follow the preferred size of its text or image, before the
// element is laid out each frame. Owned by its scene object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    void Awake() override;

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    // Engine internal: sets the size delta from the preferred size, for a parent rectangle of this size.
    void Apply(Vector2 parentSize);
};

}  // namespace engine
