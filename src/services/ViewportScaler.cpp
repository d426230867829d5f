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
    _camera = gameObject().GetComponent<Camera>();
    if (Camera* main = Camera::main()) _aspect = main->aspect();
    Rescale();
}

void ViewportScaler::Update() {
    Camera* main = Camera::main();
    if (!main) return;
    float aspect = main->aspect();
    if (aspect == _aspect) return;
    _aspect = aspect;
    Rescale();
}

Rect ViewportScaler::ViewportFor(Vector2 screenPixels, Vector2 referenceSize) {
    float w = screenPixels.x, h = screenPixels.y;
    if (w <= 0 || h <= 0 || referenceSize.y <= 0) return {0, 0, 1, 1};
    float m = std::max(0.0f, (w - h / referenceSize.y * referenceSize.x) / w);
    return {m / 2, 0, 1 - m, 1};
}

float ViewportScaler::OrthographicSizeFor(Vector2 screenPixels) {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return Bootstrap::OrthographicSize;
    float aspect = screenPixels.x / screenPixels.y;
    return Bootstrap::OrthographicSize * std::max(1.0f, Bootstrap::PhoneAspect / aspect);
}

void ViewportScaler::Follow(Canvas& canvas) {
    if (auto* scaler = canvas.gameObject().GetComponent<CanvasScaler>()) {
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
        scaler->referenceResolution = Config::ReferenceResolution;
    }
    const Vector2 band = Config::ReferenceSize;
    canvas.maxContentAspect = band.y > 0 ? band.x / band.y : 0;
}

void ViewportScaler::CoverWindow(SceneObject& assembly) {
    auto* root = assembly.GetComponent<LayoutRect>();
    if (!root) return;
    root->coversCanvas = true;
    const auto& parts = assembly.children();
    const float count = float(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        auto* rect = parts[i]->GetComponent<LayoutRect>();
        if (!rect) continue;
        // The first part is the top of the sheet.
        rect->anchorMin = {0, (count - 1 - float(i)) / count};
        rect->anchorMax = {1, (count - float(i)) / count};
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = {0, 0};
    }
}

void ViewportScaler::Rescale() {
    Camera* main = Camera::main();
    if (!main) return;
    // The interface camera sees the whole window: the canvases keep the interface in its band, and
    // the paper behind it reaches the edges.
    if (_camera) _camera->viewport = {0, 0, 1, 1};
    Rect pixels = main->pixelRect();
    float size = OrthographicSizeFor({pixels.width, pixels.height});
    main->orthographicSize = size;
    if (_camera) _camera->orthographicSize = size;
}
