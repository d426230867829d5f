/*
 * Passes a press, drag and release on to the level controller, keeping the pressed object and last
 * drag between calls.
 */
#include "board/ActionControllerBase.h"

#include "board/IActionControllableRaycastHit.h"
#include "board/LevelController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void ActionControllerBase::StartDrag(const IActionControllableRaycastHit& obj) {
    if (engine::SceneObject* hit = obj.GameObject()) LastClickedTransform = hit;
    if (LevelController) LevelController->StartDrag();
}

void ActionControllerBase::DragTokens(const IActionControllableRaycastHit&,
                                      engine::Vector3& mousePositionBegin) {
    if (!LastClickedTransform) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // Both screen points are converted on each update, so the drag is the whole world distance
    // since the press, not a step.
    engine::Vector3 now = camera->ScreenToWorldPoint(engine::Input::MousePosition());
    engine::Vector3 begin = camera->ScreenToWorldPoint(mousePositionBegin);
    LastMouseDrag = now - begin;
    LevelController->DragTokens(LastMouseDrag, LastClickedTransform);
}

void ActionControllerBase::FinishDrag() {
    LevelController->PlayMove(LastMouseDrag);
    // Cleared only after PlayMove has used it; DragTokens then does nothing until a press hits an
    // object.
    LastMouseDrag = engine::Vector3{};
    LastClickedTransform = nullptr;
}
