/*
 * Turns SDL events into button, key, touch and text state that stays steady for polling during a
 * frame. HandleEvent maps each button or key to a target index and passes it to Transit, which
 * shows a target's first change at once and queues further ones. BeginFrame clears the one-frame
 * flags, replays queued changes and moves touches to their next phase, so it has to run before the
 * frame's events are handled, or it would wipe them. Everything lives in one unlocked State.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <array>
#include <string>

namespace engine {

namespace {

constexpr int MaxButtons = 3;
constexpr int KeyCount = int(KeyCode::Count);
constexpr int MaxPending = 64;
constexpr size_t MaxTextPerFrame = 1024;

// One change of a button or key that could not be shown this frame because that button or key already
// changed in it. Targets 0..MaxButtons-1 are mouse buttons, the rest keys.
struct Transition {
    int target;
    bool down;
};

// A finger's touch, plus an ending that arrived while the touch was still in its Began frame.
// pendingPhase counts only while endPending is set.
struct TouchSlot {
    SDL_FingerID sdlId = 0;
    Touch touch;
    bool endPending = false;
    TouchPhase pendingPhase = TouchPhase::Ended;
};

// The arrays are indexed by target: buttons at 0 to 2, then keys at 3 plus the key code. The
// getters read held, down, up and repeat, while latest may run ahead of them when changes are
// queued.
struct State {
    static constexpr int Targets = MaxButtons + KeyCount;
    std::array<bool, Targets> held{}, down{}, up{}, changed{}, repeat{};
    // The state after every held-over transition: what the next event is compared with.
    std::array<bool, Targets> latest{};
    // How many queued changes each target has; it must rise and fall together with the entries in
    // pending.
    std::array<int, Targets> pendingFor{};
    std::array<Transition, MaxPending> pending{};
    int pendingCount = 0;

    Vector3 mouse;
    Vector2 scroll;
    // The first touchCount slots are the live ones, without gaps, in the order the fingers went
    // down.
    std::array<TouchSlot, Input::MaxTouches> touches{};
    int touchCount = 0;
    bool sawFinger = false;
    std::string text;

    int windowWidth = 540, windowHeight = 960, outputWidth = 540, outputHeight = 960;
};

State& S() {
    static State state;
    return state;
}

// None and codes out of range give -1, which callers treat as no key. Escape, code 1, gives target
// 4.
int KeyTarget(KeyCode key) {
    int k = int(key);
    return (k <= 0 || k >= KeyCount) ? -1 : MaxButtons + k;
}

void Apply(State& s, int target, bool down) {
    s.held[target] = down;
    (down ? s.down : s.up)[target] = true;
    s.changed[target] = true;
}

// Press, release and press again within one frame: the first press shows now, the release in the
// next frame and the second press in the frame after.
void Transit(int target, bool down) {
    State& s = S();
    // Compared with latest, not held: after a press and a queued release, held is still true, and
    // a second press would be taken for no change.
    if (target < 0 || s.latest[target] == down) return;
    s.latest[target] = down;
    if (!s.changed[target] && s.pendingFor[target] == 0) {
        Apply(s, target, down);
        return;
    }
    // Out of room only after dozens of clicks in one frame; keep the final state rather than the history.
    if (s.pendingCount == MaxPending) {
        s.held[target] = down;
        return;
    }
    s.pending[s.pendingCount++] = {target, down};
    ++s.pendingFor[target];
}

KeyCode KeyFromSdl(SDL_Keycode sym) {
    // Relies on KeyCode listing A to Z, and below Alpha0 to Alpha9, in unbroken order: SDLK_c lies
    // 2 past SDLK_a and so gives C.
    if (sym >= SDLK_a && sym <= SDLK_z) return KeyCode(int(KeyCode::A) + int(sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + int(sym - SDLK_0));
    switch (sym) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one, so the numbers are mapped by case instead of
// by subtraction. Other buttons give -1, which Transit ignores.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Scales to output pixels and flips y. With a 540x960 window and a 1080x1920 output, (100, 200)
// becomes (200, 1520). A window size of zero or less falls back to a scale of 1 instead of
// dividing by it.
Vector3 WindowPointToScreen(const State& s, float x, float y) {
    float sx = s.windowWidth > 0 ? float(s.outputWidth) / float(s.windowWidth) : 1.0f;
    float sy = s.windowHeight > 0 ? float(s.outputHeight) / float(s.windowHeight) : 1.0f;
    return {x * sx, float(s.outputHeight) - y * sy, 0};
}

// SDL gives finger positions as fractions of the window with y down, so the window size plays no
// part: (0.25, 0.25) on a 540x960 output is (135, 720).
Vector2 FingerToScreen(const State& s, float nx, float ny) {
    return {nx * float(s.outputWidth), (1.0f - ny) * float(s.outputHeight)};
}

TouchSlot* FindTouch(State& s, SDL_FingerID id) {
    for (int i = 0; i < s.touchCount; ++i)
        if (s.touches[i].sdlId == id) return &s.touches[i];
    return nullptr;
}

// Gives the lowest number no live touch uses: with 0 and 2 taken, it returns 1. The loop ends
// because touchCount touches can occupy at most that many numbers.
int FreeFingerId(const State& s) {
    for (int candidate = 0;; ++candidate) {
        bool used = false;
        for (int i = 0; i < s.touchCount; ++i) used |= s.touches[i].touch.FingerId == candidate;
        if (!used) return candidate;
    }
}

// A touch still in Began keeps that phase for the rest of the frame, and BeginFrame applies the
// ending. The first ending wins: a cancel after a lifted finger changes nothing.
void EndTouch(TouchSlot& slot, TouchPhase phase) {
    if (slot.touch.Phase == TouchPhase::Ended || slot.touch.Phase == TouchPhase::Canceled || slot.endPending)
        return;
    if (slot.touch.Phase == TouchPhase::Began) {
        slot.endPending = true;
        slot.pendingPhase = phase;
    } else {
        slot.touch.Phase = phase;
    }
}

void FingerEvent(State& s, const SDL_TouchFingerEvent& f, Uint32 type) {
    s.sawFinger = true;
    Vector2 pos = FingerToScreen(s, f.x, f.y);
    TouchSlot* slot = FindTouch(s, f.fingerId);
    if (type == SDL_FINGERDOWN) {
        // A finger that already has a slot, or one too many, is ignored. Later motion and release
        // of a finger without a slot end at the null check below.
        if (slot || s.touchCount == Input::MaxTouches) return;
        TouchSlot& fresh = s.touches[s.touchCount];
        fresh = TouchSlot{};
        fresh.sdlId = f.fingerId;
        // The number is chosen before touchCount grows, so the search doesn't look at the new slot
        // itself.
        fresh.touch.FingerId = FreeFingerId(s);
        fresh.touch.Position = pos;
        fresh.touch.Phase = TouchPhase::Began;
        ++s.touchCount;
        return;
    }
    if (!slot) return;
    // Adds up all motion since BeginFrame: x going from 10 to 14 to 20 in one frame gives a delta
    // of 10.
    slot->touch.DeltaPosition += pos - slot->touch.Position;
    slot->touch.Position = pos;
    if (type == SDL_FINGERMOTION) {
        // Began must survive motion in the same frame, or a reader polling once per frame would
        // miss the start of the touch.
        if (slot->touch.Phase == TouchPhase::Stationary) slot->touch.Phase = TouchPhase::Moved;
    } else {
        EndTouch(*slot, TouchPhase::Ended);
    }
}

// Losing focus takes the pointer and keyboard away from the game: held buttons and keys are released
// and touches cancelled, so nothing stays pressed forever.
void LoseFocus(State& s) {
    // Going through Transit skips targets already up, gives the others their up flag, and queues
    // the release of one pressed in this same frame.
    for (int t = 0; t < State::Targets; ++t) Transit(t, false);
    for (int i = 0; i < s.touchCount; ++i) EndTouch(s.touches[i], TouchPhase::Canceled);
}

}  // namespace

bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < MaxButtons && S().down[b];
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < MaxButtons && S().held[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < MaxButtons && S().up[b];
}
Vector3 Input::MousePosition() {
    return S().mouse;
}
Vector2 Input::MouseScrollDelta() {
    return S().scroll;
}

int Input::TouchCount() {
    return S().touchCount;
}
Touch Input::GetTouch(int index) {
    const State& s = S();
    // The default Touch has phase Began, so callers need to stay below TouchCount rather than
    // judge by the phase.
    if (index < 0 || index >= s.touchCount) return Touch{};
    return s.touches[index].touch;
}
bool Input::TouchSupported() {
    // A finger already seen is proof enough; otherwise SDL is asked, but only once its video part
    // is running.
    return S().sawFinger || (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0);
}

bool Input::GetKeyDown(KeyCode key) {
    int t = KeyTarget(key);
    return t >= 0 && S().down[t];
}
bool Input::GetKey(KeyCode key) {
    int t = KeyTarget(key);
    return t >= 0 && S().held[t];
}
bool Input::GetKeyUp(KeyCode key) {
    int t = KeyTarget(key);
    return t >= 0 && S().up[t];
}
bool Input::GetKeyDownOrRepeat(KeyCode key) {
    int t = KeyTarget(key);
    return t >= 0 && (S().down[t] || S().repeat[t]);
}

const std::string& Input::TextInputThisFrame() {
    return S().text;
}

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.changed.fill(false);
    s.repeat.fill(false);
    s.scroll = {};
    s.text.clear();

    // Walks the queue in order: each target's oldest change goes live, and later ones for that
    // target stay for another frame. Packing in place works because kept never passes i.
    int kept = 0;
    for (int i = 0; i < s.pendingCount; ++i) {
        Transition t = s.pending[i];
        if (!s.changed[t.target]) {
            Apply(s, t.target, t.down);
            --s.pendingFor[t.target];
        } else {
            s.pending[kept++] = t;
        }
    }
    s.pendingCount = kept;

    int alive = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        TouchSlot slot = s.touches[i];
        // The ending was readable for a full frame, so the slot is now dropped and the survivors
        // close up in their old order.
        if (slot.touch.Phase == TouchPhase::Ended || slot.touch.Phase == TouchPhase::Canceled) continue;
        slot.touch.DeltaPosition = {};
        if (slot.endPending) {
            slot.touch.Phase = slot.pendingPhase;
            slot.endPending = false;
        } else {
            // A moving touch also returns to Stationary here; only new motion in this frame makes
            // it Moved again.
            slot.touch.Phase = TouchPhase::Stationary;
        }
        s.touches[alive++] = slot;
    }
    s.touchCount = alive;
}

void Input::HandleEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    State& s = S();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            s.mouse = WindowPointToScreen(s, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position is taken from the click itself, so the pointer is right even without a
            // motion event before it.
            s.mouse = WindowPointToScreen(s, float(e.button.x), float(e.button.y));
            Transit(ButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            // SDL reports reversed values for a flipped wheel direction; the factor turns them
            // back.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            s.scroll += Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int target = KeyTarget(KeyFromSdl(e.key.keysym.sym));
            if (target < 0) break;
            // Repeats bypass Transit, so GetKeyDown stays false for them and only
            // GetKeyDownOrRepeat sees them.
            if (e.type == SDL_KEYDOWN && e.key.repeat) {
                s.repeat[target] = true;
                break;
            }
            Transit(target, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            // The limit is checked before adding, so an event's text goes in whole or not at all:
            // at 1023 bytes one more is still taken, and the total may pass 1024.
            if (s.text.size() < MaxTextPerFrame) {
                const char* typed = e.text.text;
                size_t length = 0;
                while (length < sizeof e.text.text && typed[length]) ++length;
                s.text.append(typed, length);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FingerEvent(s, e.tfinger, e.type);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus(s);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            LoseFocus(s);
            break;
        default:
            break;
    }
}

void Input::SetScreenMetrics(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    State& s = S();
    s.windowWidth = windowWidth;
    s.windowHeight = windowHeight;
    s.outputWidth = outputWidth;
    s.outputHeight = outputHeight;
}

Vector2 Input::WindowToScreen(Vector2 windowPoint) {
    return Vector2(WindowPointToScreen(S(), windowPoint.X, windowPoint.Y));
}

// Undoes WindowPointToScreen with the same scales: with a 540x960 window and a 1080x1920 output,
// (200, 1520) returns to (100, 200).
Vector2 Input::ScreenToWindow(Vector2 screenPoint) {
    const State& s = S();
    float sx = s.windowWidth > 0 ? float(s.outputWidth) / float(s.windowWidth) : 1.0f;
    float sy = s.windowHeight > 0 ? float(s.outputHeight) / float(s.windowHeight) : 1.0f;
    return {screenPoint.X / sx, (float(s.outputHeight) - screenPoint.Y) / sy};
}

// The point is already in screen pixels with y up, so it is neither scaled nor flipped.
void Input::InjectMouseMove(Vector2 screen) {
    S().mouse = Vector3(screen);
}

void Input::InjectMouseButton(int button, bool down) {
    // The range check matters because Transit takes targets of both kinds: button 4 would
    // otherwise press the Escape key. Injected clicks queue just as real ones do.
    if (button >= 0 && button < MaxButtons) Transit(button, down);
}

void Input::Reset() {
    State& s = S();
    // The sizes describe the window, not the player's input, so they outlive the reset; otherwise
    // positions would be scaled by the 540x960 defaults until SetScreenMetrics is called again.
    int ww = s.windowWidth, wh = s.windowHeight, ow = s.outputWidth, oh = s.outputHeight;
    s = State{};
    s.windowWidth = ww;
    s.windowHeight = wh;
    s.outputWidth = ow;
    s.outputHeight = oh;
}

}  // namespace engine
