#pragma once
// What the player's presses, drags and clicks do in game mode: a press on a cell and a drag become a
// move of the level flow; everything else does nothing. The editor mode overrides the clicks. Owned by
// the ActionController.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
class IActionControllableRaycastHit;
class LevelController;

class ActionControllerBase {
public:
    explicit ActionControllerBase(::LevelController* levelController) : LevelController(levelController) {}
    virtual ~ActionControllerBase() = default;

    // A press: remembers the cell hit, if any (a press on nothing keeps the last one).
    virtual void StartDrag(const IActionControllableRaycastHit& obj);
    // A drag update, always about the cell pressed first; mousePositionBegin: screen point of the press.
    virtual void DragTokens(const IActionControllableRaycastHit& selectedObject,
                            engine::Vector3& mousePositionBegin);
    // The release: the level flow plays the move, if one was dragged.
    virtual void FinishDrag();
    virtual void RightMouseButtonClick(const IActionControllableRaycastHit&) {}
    virtual void LeftMouseButtonDoubleClick(const IActionControllableRaycastHit&) {}
    virtual void ShiftLeftMouseButtonSingleClick(const IActionControllableRaycastHit&) {}

    ::LevelController* const LevelController;
    engine::Vector3 LastMouseDrag;
    engine::SceneObject* LastClickedTransform = nullptr;
};
