/*
 * Lists each live camera in a registry and converts points between world, camera axes and screen
 * pixels. The screen conversions rest on PixelRect: its centre is where the camera's position
 * lands and its height sets the scale. ScreenToWorldPoint undoes the mapping of
 * WorldToScreenPoint.
 */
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

Camera* Camera::Main() {
    // The first match in registry order wins.
    for (Camera* c : InstanceRegistry<Camera>::All())
        if (c->IsActiveAndEnabled() && c->SceneObject().Name == "Main Camera" &&
            !c->SceneObject().DestroyedInHierarchy())
            return c;
    return nullptr;
}

Rect Camera::PixelRect() const {
    float w = float(Screen::Width()), h = float(Screen::Height());
    float x0 = std::clamp(Viewport.X, 0.0f, 1.0f), y0 = std::clamp(Viewport.Y, 0.0f, 1.0f);
    // Clamping both edges cuts off what lies outside: X 0.75 with Width 0.5 on an 800 pixel wide
    // screen gives 600 to 800, a width of 200.
    float x1 = std::clamp(Viewport.X + Viewport.Width, 0.0f, 1.0f);
    float y1 = std::clamp(Viewport.Y + Viewport.Height, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.Height > 0 ? r.Width / r.Height : 1.0f;
}

float Camera::PixelsPerUnit() const {
    // Zero would divide by zero below; size 5 on a rectangle 1080 high gives 108 pixels per unit.
    float size = OrthographicSize != 0 ? OrthographicSize : 1e-4f;
    return PixelRect().Height / (2 * size);
}

Vector3 Camera::WorldToViewPoint(Vector3 world) const {
    const engine::Transform& t = Transform();
    return t.Rotation().Inverse() * (world - t.Position());
}

Camera::ScreenMap Camera::WorldToScreenMap() const {
    const engine::Transform& t = Transform();
    Rect r = PixelRect();
    const Quaternion toView = t.Rotation().Inverse();
    // A unit quaternion with no x, y or z part is the identity, so the map can skip rotating each
    // point.
    return {toView,
            t.Position(),
            r.X + r.Width * 0.5f,
            r.Y + r.Height * 0.5f,
            PixelsPerUnit(),
            toView.X != 0 || toView.Y != 0 || toView.Z != 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreenMap()(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = PixelRect();
    float ppu = PixelsPerUnit();
    // An empty rectangle has scale 0, which cannot be divided by.
    if (ppu == 0) ppu = 1;
    Vector3 v{(screen.X - r.X - r.Width * 0.5f) / ppu, (screen.Y - r.Y - r.Height * 0.5f) / ppu, screen.Z};
    const engine::Transform& t = Transform();
    return t.Position() + t.Rotation() * v;
}

}  // namespace engine
