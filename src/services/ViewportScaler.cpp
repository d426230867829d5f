#include "services/ViewportScaler.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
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

Rect ViewportScaler::ViewportFor(Vector2 mainCameraPixels, Vector2 referenceSize) {
    float w = mainCameraPixels.x, h = mainCameraPixels.y;
    if (w <= 0 || h <= 0 || referenceSize.y <= 0) return {0, 0, 1, 1};
    float m = std::max(0.0f, (w - h / referenceSize.y * referenceSize.x) / w);
    return {m / 2, 0, 1 - m, 1};
}

void ViewportScaler::Rescale() {
    Camera* main = Camera::main();
    if (!_camera || !main) return;
    Rect pixels = main->pixelRect();
    _camera->viewport = ViewportFor({pixels.width, pixels.height}, Config::ReferenceSize);
}
