/*
 * Moves and clicks the pointer by one of two routes, chosen once in the constructor. A non-null
 * _display means X requests on a connection of its own to the game's window; otherwise moves and
 * clicks are injected into Input, and the position read back is the last one set. The methods
 * branch on _display alone, so it is set only after the checks have passed.
 */
#include "engine/platform/DesktopCursorControl.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

// Last: Xlib (also pulled in by SDL_syswm.h) defines macros (None, True, ...) that clash with engine names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace engine {

namespace {

Display* AsDisplay(void* d) {
    return static_cast<Display*>(d);
}

}  // namespace

DesktopCursorControl::DesktopCursorControl(void* sdlWindow, bool headless) {
    if (headless || !sdlWindow) return;
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to learn its layout, so it must be filled in before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11) {
        Log::Info("Cursor control: no X11 window; clicks are injected into the game");
        return;
    }
    // Our own connection, so the pointer requests never interleave with SDL's.
    Display* display = XOpenDisplay(DisplayString(info.info.x11.display));
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        // The destructor closes only _display, so a connection that is not kept has to be closed
        // here.
        if (display) XCloseDisplay(display);
        Log::Warning("Cursor control: the X display has no XTest; clicks are injected into the game");
        return;
    }
    _display = display;
    _window = info.info.x11.window;
}

DesktopCursorControl::~DesktopCursorControl() {
    if (_display) XCloseDisplay(AsDisplay(_display));
}

bool DesktopCursorControl::SetCursorPos(int x, int y) {
    _x = x;
    _y = y;
    if (_display) {
        // With None as the source window the move is unconditional, and x and y count from the
        // game window's origin.
        XWarpPointer(AsDisplay(_display), None, Window(_window), 0, 0, 0, 0, x, y);
        // Xlib buffers requests; without the flush the move could wait for a later call.
        XFlush(AsDisplay(_display));
        return true;
    }
    Input::InjectMouseMove(Input::WindowToScreen(Vector2(float(x), float(y))));
    return true;
}

Vector2 DesktopCursorControl::GetCursorPos() {
    if (_display) {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, winX = 0, winY = 0;
        unsigned int mask = 0;
        // False means that the pointer is on another screen, where it has no position relative to
        // the window.
        if (!XQueryPointer(AsDisplay(_display), Window(_window), &root, &child, &rootX, &rootY, &winX, &winY,
                           &mask))
            return {0, 0};
        return {float(winX), float(winY)};
    }
    return {float(_x), float(_y)};
}

void DesktopCursorControl::MouseEvent(MouseEventKind kind) {
    const bool down = kind == MouseEventKind::LeftDown || kind == MouseEventKind::RightDown;
    const bool right = kind == MouseEventKind::RightDown || kind == MouseEventKind::RightUp;
    if (_display) {
        // X numbers the left button 1 and the right 3, while Input uses 0 and 1: RightUp releases
        // button 3 here and button 1 below.
        XTestFakeButtonEvent(AsDisplay(_display), right ? 3 : 1, down ? True : False, CurrentTime);
        XFlush(AsDisplay(_display));
        return;
    }
    Input::InjectMouseButton(right ? 1 : 0, down);
}

}  // namespace engine
