#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

BoxCollider2D::BoxCollider2D() {
    Physics2D::Register(this);
}

BoxCollider2D::~BoxCollider2D() {
    Physics2D::Unregister(this);
}

Vector3 BoxCollider2D::worldCenter() const {
    return transform().localToWorldMatrix().MultiplyPoint(Vector3(offset));
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    // Solve point = centre + u * halfX + v * halfY in the x-y plane; inside when |u|, |v| <= 1.
    Matrix4x4 world = transform().localToWorldMatrix();
    Vector3 centre = world.MultiplyPoint(Vector3(offset));
    Vector3 halfX = world.MultiplyVector(Vector3(size.x * 0.5f, 0, 0));
    Vector3 halfY = world.MultiplyVector(Vector3(0, size.y * 0.5f, 0));
    float det = halfX.x * halfY.y - halfX.y * halfY.x;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    float dx = worldPoint.x - centre.x, dy = worldPoint.y - centre.y;
    float u = (dx * halfY.y - dy * halfY.x) / det;
    float v = (halfX.x * dy - halfX.y * dx) / det;
    constexpr float edge = 1.0f + 1e-5f;
    return std::fabs(u) <= edge && std::fabs(v) <= edge;
}

bool BoxCollider2D::isHittable() const {
    return isActiveAndEnabled() && !gameObject().destroyedInHierarchy();
}

}  // namespace engine
