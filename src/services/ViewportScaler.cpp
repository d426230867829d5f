/*
 * Keeps the main camera and the camera on this component's own object at one orthographic size
 * that suits the window's shape. Awake applies the size once; Update then compares the main
 * camera's aspect with the remembered one and calls Rescale again when it differs. The static
 * helpers keep no state, so the arithmetic and the canvas set-up can be used without an instance.
 */
#include "services/ViewportScaler.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRect.h"
#include "services/Bootstrap.h"
#include "services/Config.h"

using namespace engine;

void ViewportScaler::Awake() {
    _camera = SceneObject().GetComponent<Camera>();
    // Without a main camera the remembered aspect stays 0, so Update sees a difference and
    // rescales once one appears.
    if (Camera* main = Camera::Main()) _aspect = main->Aspect();
    Rescale();
}

void ViewportScaler::Update() {
    Camera* main = Camera::Main();
    if (!main) return;
    float aspect = main->Aspect();
    if (aspect == _aspect) return;
    _aspect = aspect;
    Rescale();
}

Rect ViewportScaler::ViewportFor(Vector2 screenPixels, Vector2 referenceSize) {
    float w = screenPixels.X, h = screenPixels.Y;
    if (w <= 0 || h <= 0 || referenceSize.Y <= 0) return {0, 0, 1, 1};
    // The share of the width left over beside the band. On 2000 x 1000 with a square reference, m
    // is 0.5 and the result is {0.25, 0, 0.5, 1}. The max keeps narrower screens at full width.
    float m = std::max(0.0f, (w - h / referenceSize.Y * referenceSize.X) / w);
    return {m / 2, 0, 1 - m, 1};
}

float ViewportScaler::OrthographicSizeFor(Vector2 screenPixels) {
    if (screenPixels.X <= 0 || screenPixels.Y <= 0) return Bootstrap::OrthographicSize;
    float aspect = screenPixels.X / screenPixels.Y;
    // Below PhoneAspect the size grows as the aspect shrinks, which keeps the visible world width
    // constant: half the aspect doubles the size.
    return Bootstrap::OrthographicSize * std::max(1.0f, Bootstrap::PhoneAspect / aspect);
}

void ViewportScaler::Follow(Canvas& canvas) {
    if (auto* scaler = canvas.SceneObject().GetComponent<CanvasScaler>()) {
        scaler->UIScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->ScreenMatchMode = CanvasScaler::ScreenMatchModeEnum::Expand;
        scaler->ReferenceResolution = Config::ReferenceResolution;
    }
    const Vector2 band = Config::ReferenceSize;
    canvas.MaxContentAspect = band.Y > 0 ? band.X / band.Y : 0;
}

void ViewportScaler::CoverWindow(engine::SceneObject& assembly) {
    auto* root = assembly.GetComponent<LayoutRect>();
    if (!root) return;
    root->CoversCanvas = true;
    const auto& parts = assembly.Children();
    const float count = float(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        auto* rect = parts[i]->GetComponent<LayoutRect>();
        // Anchors count from the bottom, hence the reversed index. Of three parts, part 0 spans
        // 2/3 to 1 and part 2 spans 0 to 1/3. A part without a LayoutRect still uses up its share.
        if (!rect) continue;
        // The first part is the top of the sheet.
        rect->AnchorMin = {0, (count - 1 - float(i)) / count};
        rect->AnchorMax = {1, (count - float(i)) / count};
        rect->Pivot = {0.5f, 0.5f};
        rect->AnchoredPosition = {0, 0};
        rect->SizeDelta = {0, 0};
    }
}

void ViewportScaler::Rescale() {
    Camera* main = Camera::Main();
    if (!main) return;
    // The interface camera sees the whole window: the canvases keep the interface in its band, and
    // the paper behind it reaches the edges.
    if (_camera) _camera->Viewport = {0, 0, 1, 1};
    Rect pixels = main->PixelRect();
    float size = OrthographicSizeFor({pixels.Width, pixels.Height});
    main->OrthographicSize = size;
    if (_camera) _camera->OrthographicSize = size;
}
