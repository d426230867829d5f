/*
 * Keeps each collider in Physics2D's list from constructor to destructor and answers hit tests in
 * world space. The object's matrix is applied to Size and Offset on each query, so a moved, scaled
 * or turned object needs no update call.
 */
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

Vector3 BoxCollider2D::WorldCenter() const {
    return Transform().LocalToWorldMatrix().MultiplyPoint(Vector3(Offset));
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    // Solve point = centre + u * halfX + v * halfY in the x-y plane; inside when |u|, |v| <= 1.
    Matrix4x4 world = Transform().LocalToWorldMatrix();
    Vector3 centre = world.MultiplyPoint(Vector3(Offset));
    Vector3 halfX = world.MultiplyVector(Vector3(Size.X * 0.5f, 0, 0));
    Vector3 halfY = world.MultiplyVector(Vector3(0, Size.Y * 0.5f, 0));
    float det = halfX.X * halfY.Y - halfX.Y * halfY.X;
    // A box of zero size, or one seen edge-on, has no area to divide by and is hit by nothing.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    float dx = worldPoint.X - centre.X, dy = worldPoint.Y - centre.Y;
    // Cramer's rule. For a 2 by 2 box without turn or scale, a point 0.5 right of the centre gives
    // u = 0.5 and v = 0.
    float u = (dx * halfY.Y - dy * halfY.X) / det;
    float v = (halfX.X * dy - halfX.Y * dx) / det;
    constexpr float edge = 1.0f + 1e-5f;
    return std::fabs(u) <= edge && std::fabs(v) <= edge;
}

bool BoxCollider2D::IsHittable() const {
    return IsActiveAndEnabled() && !SceneObject().DestroyedInHierarchy();
}

}  // namespace engine
