/*
 * Turns a screen size into a scale factor for the canvas on the same object, which asks for it
 * through ScaleFor whenever it needs its scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::Awake() {
    if (auto* c = SceneObject().GetComponent<Canvas>()) c->AttachScaler(this);
}

float CanvasScaler::MatchScale(Vector2 screen, Vector2 reference, float match) {
    // Sizes of zero or less have no usable ratio or logarithm, so the scale falls back to 1.
    if (screen.X <= 0 || screen.Y <= 0 || reference.X <= 0 || reference.Y <= 0) return 1;
    // Interpolating the logarithms keeps a screen twice as wide and half as high at scale 1 for match 0.5.
    float logW = std::log2(screen.X / reference.X), logH = std::log2(screen.Y / reference.Y);
    return std::pow(2.0f, Mathf::Lerp(logW, logH, match));
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (UIScaleMode == ScaleMode::ConstantPixelSize) return ScaleFactor > 0 ? ScaleFactor : 1;
    if (ScreenMatchMode == ScreenMatchModeEnum::Expand) {
        if (screenSize.X <= 0 || screenSize.Y <= 0 || ReferenceResolution.X <= 0 ||
            ReferenceResolution.Y <= 0)
            return 1;
        // A 1600 by 900 screen with an 800 by 600 reference gives ratios 2 and 1.5; the smaller,
        // 1.5, keeps the full reference height visible.
        return std::min(screenSize.X / ReferenceResolution.X, screenSize.Y / ReferenceResolution.Y);
    }
    return MatchScale(screenSize, ReferenceResolution, MatchWidthOrHeight);
}

}  // namespace engine
