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
    int layer = collider.gameObject().layer;
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Nearest hit: smallest z; later in the list (created later) wins a tie.
BoxCollider2D* Nearest(Vector2 worldPoint, uint32_t mask, const Camera* inFrontOf) {
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (BoxCollider2D* c : InstanceRegistry<BoxCollider2D>::All()) {
        if (!c->isHittable() || !OnLayer(*c, mask) || !c->OverlapPoint(worldPoint)) continue;
        Vector3 centre = c->worldCenter();
        if (inFrontOf && inFrontOf->WorldToViewPoint(centre).z < 0) continue;
        if (!best || centre.z <= bestZ) {
            best = c;
            bestZ = centre.z;
        }
    }
    return best;
}

}  // namespace

BoxCollider2D* Physics2D::Raycast(const Camera& camera, Vector2 screenPoint) {
    if (!camera.isActiveAndEnabled() || !camera.pixelRect().Contains(screenPoint)) return nullptr;
    Vector3 world = camera.ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0));
    return Nearest(Vector2(world.x, world.y), camera.cullingMask, &camera);
}

BoxCollider2D* Physics2D::RaycastAllCameras(Vector2 screenPoint, const Camera** hitCamera) {
    const Camera* bestCamera = nullptr;
    BoxCollider2D* best = nullptr;
    for (const Camera* camera : Camera::All()) {
        if (!camera || (bestCamera && camera->depth <= bestCamera->depth)) continue;
        if (BoxCollider2D* hit = Raycast(*camera, screenPoint)) {
            best = hit;
            bestCamera = camera;
        }
    }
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
    PointerEventDispatcher::Forget(collider);
}

const std::vector<BoxCollider2D*>& Physics2D::colliders() {
    return InstanceRegistry<BoxCollider2D>::All();
}

}  // namespace engine
