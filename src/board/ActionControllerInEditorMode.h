#pragma once
// The action controller of editor mode: moves still play, a held right button paints the cells under
// the pointer with the kind chosen in the editor, and a shift-click toggles a token's star.
#include "board/ActionControllerBase.h"

class ActionControllerInEditorMode final : public ActionControllerBase {
public:
    using ActionControllerBase::ActionControllerBase;
    void RightMouseButtonClick(const IActionControllableRaycastHit& selectedObject) override;
    void ShiftLeftMouseButtonSingleClick(const IActionControllableRaycastHit& selectedObject) override;
};
