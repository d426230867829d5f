#pragma once
// The operating system's cursor as the graphics tester drives it: move it, read it, press and release
// the left and right buttons. Coordinates are pixels of the game window, origin at its top-left corner (like
// the desktop's own cursor functions, but relative to the window so a script works wherever the window is).
// Owned by PlatformServices.
#include "engine/core/Math.h"

namespace engine {

class ICursorControl {
public:
    enum class MouseEventKind { LeftDown, LeftUp, RightDown, RightUp };

    virtual ~ICursorControl() = default;
    virtual bool SetCursorPos(int x, int y) = 0;
    // (0, 0) when the cursor cannot be read.
    virtual Vector2 GetCursorPos() = 0;
    virtual void MouseEvent(MouseEventKind kind) = 0;
};

}  // namespace engine
