#pragma once
// Reads the touch screen, mouse and keyboard once per frame (only while the game loop allows it) and
// turns them into the actions of the current action controller: press, drag update, release, double
// click, right click, shift click and the mode switch (F12). Owned by the GameController.
#include "board/RayCaster.h"
#include "engine/core/Math.h"

class ActionController;

class InputController {
public:
    static constexpr float DoubleClickTime = 0.3f;

    explicit InputController(ActionController* actionController);

    void Update();
    // A touch is present (on a touch screen) or the left mouse button is held.
    bool HasInput() const;

private:
    void Press(bool testDoubleClick);
    void Release();

    ActionController* _actionController;
    RayCaster _rayCaster;
    engine::Vector3 _mousePositionBegin;
    // Game time of the last single press; -1 after a double click (and before the first press).
    float _doubleClickStart = -1;
};
