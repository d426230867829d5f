#pragma once
// Ray casts against the live 2D box colliders: what lies under a screen point through a camera, the
// nearest (smallest world z) first. Static, over the list the colliders keep themselves in.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;
class Camera;

class Physics2D {
public:
    // The nearest hittable collider under the screen point (pixels, bottom-left origin) seen through the
    // camera: inside the camera's pixel rectangle, on a layer the camera shows, in front of it. nullptr
    // when nothing is hit. On equal z the collider created last wins (it was put on top).
    static BoxCollider2D* Raycast(const Camera& camera, Vector2 screenPoint);
    // The same through every enabled camera, the highest depth first; the hit camera in hitCamera.
    static BoxCollider2D* RaycastAllCameras(Vector2 screenPoint, const Camera** hitCamera = nullptr);
    // The nearest hittable collider containing the world point, on a layer of layerMask.
    static BoxCollider2D* OverlapPoint(Vector2 worldPoint, uint32_t layerMask = ~0u);

    // Engine internals: the colliders keep themselves in the list.
    static void Register(BoxCollider2D* collider);
    static void Unregister(BoxCollider2D* collider);
    static const std::vector<BoxCollider2D*>& Colliders();
};

}  // namespace engine
