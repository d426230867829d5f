#pragma once
// The desktop cursor. With a real X display and a game window it moves the real pointer and clicks
// through XTest, so the clicks travel the same way as the player's. Without one (headless runs, other
// window systems) it moves the engine's own pointer through Input's injection instead, keeping its own
// cursor position. Owned by PlatformServices.
#include "engine/platform/ICursorControl.h"

namespace engine {

class DesktopCursorControl : public ICursorControl {
public:
    // window: the game's SDL_Window, or nullptr; headless forces injection.
    DesktopCursorControl(void* sdlWindow, bool headless);
    ~DesktopCursorControl() override;
    DesktopCursorControl(const DesktopCursorControl&) = delete;
    DesktopCursorControl& operator=(const DesktopCursorControl&) = delete;

    bool SetCursorPos(int x, int y) override;
    Vector2 GetCursorPos() override;
    void MouseEvent(MouseEventKind kind) override;

    // Whether the real pointer is driven (X display with XTest and a window).
    bool DrivesRealCursor() const { return _display != nullptr; }

private:
    void* _display = nullptr;  // Display*
    unsigned long _window = 0;
    int _x = 0, _y = 0;
};

}  // namespace engine
