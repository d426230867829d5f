#include "services/ViewportScaler.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "services/Config.h"

using namespace engine;

void ViewportScaler::Awake() {
    _camera = SceneObject().GetComponent<Camera>();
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

Rect ViewportScaler::ViewportFor(Vector2 mainCameraPixels, Vector2 referenceSize) {
    float w = mainCameraPixels.X, h = mainCameraPixels.Y;
    if (w <= 0 || h <= 0 || referenceSize.Y <= 0) return {0, 0, 1, 1};
    float m = std::max(0.0f, (w - h / referenceSize.Y * referenceSize.X) / w);
    return {m / 2, 0, 1 - m, 1};
}

void ViewportScaler::Rescale() {
    Camera* main = Camera::Main();
    if (!_camera || !main) return;
    Rect pixels = main->PixelRect();
    _camera->Viewport = ViewportFor({pixels.Width, pixels.Height}, Config::ReferenceSize);
}
