#include "board/RayCaster.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

ActionControllableObject RayCaster::CastRayAndReturnRaycastHit() const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    engine::Vector3 screen = engine::Input::MousePosition();
    engine::BoxCollider2D* hit = engine::Physics2D::Raycast(*camera, engine::Vector2{screen.X, screen.Y});
    return ActionControllableObject(hit, camera->ScreenToWorldPoint(screen));
}
