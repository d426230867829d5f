#pragma once
// Sets its canvas's scale factor: constant, or scaling with the screen size from a reference resolution,
// matching width or height in log space: scale = exp(lerp(log(w / refW), log(h / refH), match)), or
// expanding: the largest scale at which the whole reference rectangle still fits on the screen.
// Owned by the canvas's scene object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchModeEnum { MatchWidthOrHeight, Expand };

    void Awake() override;

    ScaleMode UIScaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchModeEnum ScreenMatchMode = ScreenMatchModeEnum::MatchWidthOrHeight;
    Vector2 ReferenceResolution{800, 600};
    float MatchWidthOrHeight = 0;
    float ScaleFactor = 1;  // used by ConstantPixelSize
    float DynamicPixelsPerUnit = 1;
    float ReferencePixelsPerUnit = 100;

    // Scale factor for a screen of this size.
    float ScaleFor(Vector2 screenSize) const;
    static float MatchScale(Vector2 screen, Vector2 reference, float match);
};

}  // namespace engine
