#pragma once
// A rectangle in its object's local x-y plane that pointer rays can hit: the board's cells and the
// menu canvas carry one. Size and offset are in local units, so the object's scale and z rotation apply.
// Owned by its scene object; Physics2D keeps a list of the live ones.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D : public Component {
public:
    BoxCollider2D();
    ~BoxCollider2D() override;

    Vector2 Size{1, 1};
    Vector2 Offset;

    // Whether the world point, seen along z, lies inside the rectangle (edges included).
    bool OverlapPoint(Vector2 worldPoint) const;
    // World position of the rectangle's centre; its z orders overlapping hits (smaller is nearer).
    Vector3 WorldCenter() const;
    // Takes part in ray casts: enabled, on an active object that is not being destroyed.
    bool IsHittable() const;
};

}  // namespace engine
