/*
 * Polls touch, mouse and keyboard and forwards what it finds to the action controller that is
 * Current at that moment. A touch takes precedence over the mouse, and a held modifier narrows the
 * mouse actions before the plain ones are reached. Press stores the pointer position that later
 * drag updates pass on as their start.
 */
#include "board/InputController.h"

#include "board/ActionController.h"
#include "board/ActionControllerBase.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::KeyCode;

InputController::InputController(ActionController* actionController) : _actionController(actionController) {}

bool InputController::HasInput() const {
    return (Input::TouchSupported() && Input::TouchCount() > 0) || Input::GetMouseButton(0);
}

void InputController::Press(bool testDoubleClick) {
    ActionControllableObject hit = _rayCaster.CastRayAndReturnRaycastHit();
    float now = engine::Time::Now();
    // Presses at 2.0 s and 2.2 s make a double click; a third at 2.4 s starts a new drag, because
    // the timer was set back to -1.
    if (testDoubleClick && _doubleClickStart >= 0 && now - _doubleClickStart < DoubleClickTime) {
        _actionController->Current->LeftMouseButtonDoubleClick(hit);
        _doubleClickStart = -1;
        return;
    }
    _doubleClickStart = now;
    _mousePositionBegin = Input::MousePosition();
    _actionController->Current->StartDrag(hit);
}

void InputController::Release() {
    _actionController->Current->FinishDrag();
}

void InputController::Update() {
    if (Input::TouchSupported() && Input::TouchCount() > 0) {
        switch (Input::GetTouch(0).Phase) {
            case engine::TouchPhase::Began:
                Press(true);
                break;
            case engine::TouchPhase::Moved:
                _actionController->Current->DragTokens(_rayCaster.CastRayAndReturnRaycastHit(),
                                                       _mousePositionBegin);
                break;
            case engine::TouchPhase::Ended:
                Release();
                break;
            default:
                break;
        }
        return;
    }

    // Only the left-hand modifiers count, in this order; the first one held
    // decides.
    if (Input::GetKey(KeyCode::LeftControl)) {
        // Control alone ignores the mouse; together with Shift it presses without the double-click
        // test.
        if (!Input::GetKey(KeyCode::LeftShift)) return;
        if (Input::GetMouseButtonDown(0)) Press(false);
        if (Input::GetMouseButtonUp(0)) Release();
        return;
    }
    if (Input::GetKey(KeyCode::LeftAlt)) {
        if (Input::GetMouseButtonDown(0)) Press(false);
        if (Input::GetMouseButtonUp(0)) Release();
        return;
    }
    if (Input::GetKey(KeyCode::LeftShift)) {
        if (Input::GetMouseButtonDown(0)) {
            // Bypasses Press, so the double-click timer and the drag's start stay unchanged.
            ActionControllableObject hit = _rayCaster.CastRayAndReturnRaycastHit();
            if (hit.Hit()) _actionController->Current->ShiftLeftMouseButtonSingleClick(hit);
        }
        if (Input::GetMouseButtonUp(0)) Release();
        return;
    }

    // The press comes first because the held test below already succeeds in the same frame and
    // needs the new start position.
    if (Input::GetMouseButtonDown(0)) Press(true);
    if (Input::GetMouseButton(0))
        _actionController->Current->DragTokens(_rayCaster.CastRayAndReturnRaycastHit(), _mousePositionBegin);
    if (Input::GetMouseButtonUp(0)) Release();
    if (Input::GetMouseButton(1))
        _actionController->Current->RightMouseButtonClick(_rayCaster.CastRayAndReturnRaycastHit());
    // Tested last, so this frame's mouse actions still reach the old controller.
    if (Input::GetKeyDown(KeyCode::F12)) _actionController->SwapActionControllers();
}
