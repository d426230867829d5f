#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/InstanceRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"

namespace engine {

Camera::Camera() : _serial(InstanceRegistry<Camera>::Add(this)) {}

Camera::~Camera() {
    InstanceRegistry<Camera>::Remove(this);
}

const std::vector<Camera*>& Camera::All() {
    return InstanceRegistry<Camera>::All();
}

Camera* Camera::main() {
    for (Camera* c : InstanceRegistry<Camera>::All())
        if (c->isActiveAndEnabled() && c->gameObject().name == "Main Camera" &&
            !c->gameObject().destroyedInHierarchy())
            return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    float x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
    float y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    float size = orthographicSize != 0 ? orthographicSize : 1e-4f;
    return pixelRect().height / (2 * size);
}

Vector3 Camera::WorldToViewPoint(Vector3 world) const {
    const Transform& t = transform();
    return t.rotation().Inverse() * (world - t.position());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewPoint(world);
    Rect r = pixelRect();
    float ppu = pixelsPerUnit();
    return {r.x + r.width * 0.5f + v.x * ppu, r.y + r.height * 0.5f + v.y * ppu, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    float ppu = pixelsPerUnit();
    if (ppu == 0) ppu = 1;
    Vector3 v{(screen.x - r.x - r.width * 0.5f) / ppu, (screen.y - r.y - r.height * 0.5f) / ppu, screen.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * v;
}

}  // namespace engine
