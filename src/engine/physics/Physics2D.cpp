/*
 * Answers point queries by walking the list of live colliders. Both the camera casts and the plain
 * world query end in Nearest, which filters by state, layer and area and then compares the z of
 * the centres. A cast through a camera adds its pixel rectangle, its culling mask and the test for
 * lying in front of it.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/InstanceRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PointerEventDispatcher.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

bool OnLayer(const BoxCollider2D& collider, uint32_t mask) {
    int layer = collider.SceneObject().Layer;
    // The range test comes first because shifting by a negative count, or by 32 or more, is
    // undefined. Layer 3 tests the mask bit of value 8.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Nearest hit: smallest z; later in the list (created later) wins a tie.
BoxCollider2D* Nearest(Vector2 worldPoint, uint32_t mask, const Camera* inFrontOf) {
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (BoxCollider2D* c : InstanceRegistry<BoxCollider2D>::All()) {
        if (!c->IsHittable() || !OnLayer(*c, mask) || !c->OverlapPoint(worldPoint)) continue;
        Vector3 centre = c->WorldCenter();
        // Only the centre is tested, so a tilted box counts as in front or behind as a whole.
        if (inFrontOf && inFrontOf->WorldToViewPoint(centre).Z < 0) continue;
        if (!best || centre.Z <= bestZ) {
            best = c;
            bestZ = centre.Z;
        }
    }
    return best;
}

}  // namespace

BoxCollider2D* Physics2D::Raycast(const Camera& camera, Vector2 screenPoint) {
    if (!camera.IsActiveAndEnabled() || !camera.PixelRect().Contains(screenPoint)) return nullptr;
    Vector3 world = camera.ScreenToWorldPoint(Vector3(screenPoint.X, screenPoint.Y, 0));
    return Nearest(Vector2(world.X, world.Y), camera.CullingMask, &camera);
}

BoxCollider2D* Physics2D::RaycastAllCameras(Vector2 screenPoint, const Camera** hitCamera) {
    const Camera* bestCamera = nullptr;
    BoxCollider2D* best = nullptr;
    for (const Camera* camera : Camera::All()) {
        // A camera that is no higher than the one already hit is skipped, so the first in the list
        // wins on equal Depth. A higher camera that hits nothing leaves the earlier hit standing:
        // depth 0 hits, depth 1 misses, and the result is depth 0's.
        if (!camera || (bestCamera && camera->Depth <= bestCamera->Depth)) continue;
        if (BoxCollider2D* hit = Raycast(*camera, screenPoint)) {
            best = hit;
            bestCamera = camera;
        }
    }
    // Written on a miss too, as nullptr.
    if (hitCamera) *hitCamera = bestCamera;
    return best;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 worldPoint, uint32_t layerMask) {
    return Nearest(worldPoint, layerMask, nullptr);
}

void Physics2D::Register(BoxCollider2D* collider) {
    InstanceRegistry<BoxCollider2D>::Add(collider);
}

void Physics2D::Unregister(BoxCollider2D* collider) {
    InstanceRegistry<BoxCollider2D>::Remove(collider);
    // The dispatcher holds the pressed collider as a raw pointer, which would dangle without this
    // call.
    PointerEventDispatcher::Forget(collider);
}

const std::vector<BoxCollider2D*>& Physics2D::Colliders() {
    return InstanceRegistry<BoxCollider2D>::All();
}

}  // namespace engine
