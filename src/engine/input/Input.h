#pragma once
// The player's pointer, touches and keys as the game reads them once per frame. Fed with SDL events by
// the Application (HandleEvent), reset for a new frame by BeginFrame before the frame's events arrive.
// Positions are pixels of the render output with the origin at the bottom-left, y up. Static: there is
// one player at one screen; tests drive it with Reset, HandleEvent and the Inject calls.
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Escape,
    F12,
    LeftShift,
    LeftControl,
    LeftAlt,
    Return,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Space,
    Tab,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

class Input {
public:
    static constexpr int MaxTouches = 10;

    // Mouse buttons: 0 left, 1 right, 2 middle. A press and release within one frame is reported as
    // down in that frame and up in the next, so nothing reading once per frame misses a click.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    static Vector2 MouseScrollDelta();

    // Touches of this frame in the order the fingers went down. A touch that began and ended within one
    // frame shows Began in that frame and Ended in the next.
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool TouchSupported();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Down this frame or repeated by the keyboard while held (caret movement, backspace in text fields).
    static bool GetKeyDownOrRepeat(KeyCode key);

    // UTF-8 text typed this frame, for text fields.
    static const std::string& TextInputThisFrame();

    // Starts a new frame: clears the per-frame flags and applies transitions held over from last frame.
    static void BeginFrame();
    // Takes one SDL_Event (as const void*, so callers need no SDL header).
    static void HandleEvent(const void* sdlEvent);
    // Size of the window in SDL's coordinates and of the render output in pixels; the pointer is scaled
    // from one to the other (HiDPI). The Application keeps this current; tests set it themselves.
    static void SetScreenMetrics(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
    // Between SDL's window coordinates (top-left origin) and screen pixels (bottom-left origin).
    static Vector2 WindowToScreen(Vector2 windowPoint);
    static Vector2 ScreenToWindow(Vector2 screenPoint);

    // For the headless graphics tester and tests: the pointer as if moved or clicked by the player.
    static void InjectMouseMove(Vector2 screen);
    static void InjectMouseButton(int button, bool down);

    // Forgets every button, key, touch and text; for tests and scene tear-down.
    static void Reset();
};

}  // namespace engine
