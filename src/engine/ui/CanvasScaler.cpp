#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::Awake() {
    if (auto* c = gameObject().GetComponent<Canvas>()) c->AttachScaler(this);
}

float CanvasScaler::MatchScale(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // Interpolating the logarithms keeps a screen twice as wide and half as high at scale 1 for match 0.5.
    float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    return std::pow(2.0f, Mathf::Lerp(logW, logH, match));
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
            referenceResolution.y <= 0)
            return 1;
        return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    }
    return MatchScale(screenSize, referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
