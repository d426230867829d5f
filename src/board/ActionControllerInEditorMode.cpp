/*
 * Editor clicks act only on a hit object that has a GameTokenFrame with a token in it. Painting is
 * left to the level controller, while the star toggle works on the token and its mark directly.
 */
#include "board/ActionControllerInEditorMode.h"

#include "board/GameToken.h"
#include "board/GameTokenFrame.h"
#include "board/IActionControllableRaycastHit.h"
#include "board/LevelController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Null both for no hit and for an object without the component, so callers need one test.
GameTokenFrame* CellOf(const IActionControllableRaycastHit& hit) {
    engine::SceneObject* object = hit.GameObject();
    return object ? object->GetComponent<GameTokenFrame>() : nullptr;
}
}  // namespace

void ActionControllerInEditorMode::RightMouseButtonClick(
    const IActionControllableRaycastHit& selectedObject) {
    GameTokenFrame* cell = CellOf(selectedObject);
    if (cell && cell->Token) LevelController->ChangeTokenTypeAtFrame(cell);
}

void ActionControllerInEditorMode::ShiftLeftMouseButtonSingleClick(
    const IActionControllableRaycastHit& selectedObject) {
    GameTokenFrame* cell = CellOf(selectedObject);
    if (!cell || !cell->Token) return;
    GameToken* token = cell->Token;
    // The returned mark is not deactivated by the pool (an eliminated star keeps
    // animating), so hide it.
    if (token->IsStarGameToken && token->StarMark) token->StarMark->SceneObject().SetActive(false);
    // Splits the method: the flag tested above is the old state, the one tested below the new.
    token->ToggleStarToken();
    if (token->IsStarGameToken && token->StarMark) {
        token->StarMark->Color = engine::Color::White();
        token->StarMark->Transform().LocalScale = engine::Vector3::One();
    }
}
