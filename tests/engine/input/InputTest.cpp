/*
 * Checks how raw SDL events become the per-frame state that Input offers: buttons, keys, touches,
 * wheel, pointer position and typed text. The helpers of the fixture build SDL events and hand
 * them straight to Input::HandleEvent, with no window or event queue. A test then reads the state
 * and calls Input::BeginFrame to step to the next frame, which ends one-frame signals such as
 * down, up, wheel and text. Input is static, so the fixture resets it before and after each test.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window of 200x100 drawn at 400x200, so that a mix-up of window units and output pixels
        // shows as a factor of two.
        Input::SetScreenMetrics(200, 100, 400, 200);
        Input::Reset();
        Input::BeginFrame();
    }
    void TearDown() override { Input::Reset(); }

    static void Button(Uint8 button, bool down, int x = 0, int y = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Input::HandleEvent(&e);
    }
    static void Key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        Input::HandleEvent(&e);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels as for
    // the mouse.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Input::HandleEvent(&e);
    }
    struct Frame {
        bool down, held, up;
    };
    // A snapshot of the left button, to be taken again after each event or frame step.
    static Frame Left() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }
};

TEST_F(InputTest, ButtonIsDownHeldAndUpAcrossFrames) {
    Button(SDL_BUTTON_LEFT, true, 50, 25);
    Frame f = Left();
    EXPECT_TRUE(f.down && f.held && !f.up);
    Input::BeginFrame();
    f = Left();
    EXPECT_TRUE(!f.down && f.held && !f.up);
    Button(SDL_BUTTON_LEFT, false, 50, 25);
    f = Left();
    EXPECT_TRUE(!f.down && !f.held && f.up);
    Input::BeginFrame();
    f = Left();
    EXPECT_TRUE(!f.down && !f.held && !f.up);
    // Index 1 is the right button, which must not be touched by events of the left.
    EXPECT_FALSE(Input::GetMouseButton(1));
}

// Two full clicks arrive before the first frame is read. Each press and release gets a frame of
// its own, in order, so that a fast click is not lost to code that looks once per frame.
TEST_F(InputTest, ClickWithinOneFrameIsReleasedInTheNext) {
    Button(SDL_BUTTON_RIGHT, true);
    Button(SDL_BUTTON_RIGHT, false);
    Button(SDL_BUTTON_RIGHT, true);
    Button(SDL_BUTTON_RIGHT, false);
    std::vector<std::pair<bool, bool>> seen;  // (down, up) per frame
    for (int frame = 0; frame < 5; ++frame) {
        // Read before BeginFrame, so the first pair belongs to the frame in which the events came.
        seen.emplace_back(Input::GetMouseButtonDown(1), Input::GetMouseButtonUp(1));
        Input::BeginFrame();
    }
    std::vector<std::pair<bool, bool>> expected = {
        {true, false}, {false, true}, {true, false}, {false, true}, {false, false}};
    EXPECT_EQ(seen, expected);
}

TEST_F(InputTest, PositionIsInOutputPixelsFromTheBottomLeft) {
    // Window 200x100 drawn at 400x200 pixels (HiDPI 2x): y is flipped and everything doubled.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 50;
    e.motion.y = 10;
    Input::HandleEvent(&e);
    // x is 50 * 2 = 100 and y is (100 - 10) * 2 = 180.
    EXPECT_EQ(Input::MousePosition(), Vector3(100, 180, 0));
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    // x is 0.25 * 400 = 100 and y is (1 - 0.75) * 200 = 50.
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(100, 50));
}

TEST_F(InputTest, WheelCountsForOneFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Input::HandleEvent(&e);
    Input::HandleEvent(&e);
    // The two events of 1.5 add up within the frame.
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 3));
    Input::BeginFrame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, KeyTable) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    const Case cases[] = {{SDLK_F12, KeyCode::F12},
                          {SDLK_ESCAPE, KeyCode::Escape},
                          {SDLK_LSHIFT, KeyCode::LeftShift},
                          {SDLK_LCTRL, KeyCode::LeftControl},
                          {SDLK_LALT, KeyCode::LeftAlt},
                          {SDLK_RETURN, KeyCode::Return},
                          {SDLK_BACKSPACE, KeyCode::Backspace},
                          {SDLK_a, KeyCode::A},
                          {SDLK_z, KeyCode::Z},
                          {SDLK_0, KeyCode::Alpha0},
                          {SDLK_9, KeyCode::Alpha9},
                          {SDLK_LEFT, KeyCode::Left}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        Key(c.sym, true);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        Input::BeginFrame();
        // The system's repeat of a held key must not look like a new press; only
        // GetKeyDownOrRepeat reports it.
        Key(c.sym, true, /*repeat=*/true);
        EXPECT_FALSE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKeyDownOrRepeat(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        Key(c.sym, false);
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
        // Ends the frame of the release, so the next key starts from a clean frame.
        Input::BeginFrame();
    }
    // The right-hand modifiers are not the left ones the game tests.
    Key(SDLK_RSHIFT, true);
    Key(SDLK_RCTRL, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    // Touch counts as supported from the first finger event on, so Input::Reset has to forget the
    // fingers of earlier tests.
    EXPECT_FALSE(Input::TouchSupported());
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    EXPECT_TRUE(Input::TouchSupported());
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    // Changes the position though not the phase: the next frame's movement is measured from 0.6.
    Finger(SDL_FINGERMOTION, 42, 0.6f, 0.5f);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);  // Began wins in its own frame

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(0, 0));
    Finger(SDL_FINGERMOTION, 42, 0.7f, 0.5f);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    // From 0.6 to 0.7 of a width of 400 pixels.
    EXPECT_NEAR(Input::GetTouch(0).DeltaPosition.X, 40, 1e-3);

    Input::BeginFrame();
    Finger(SDL_FINGERUP, 42, 0.7f, 0.5f);
    // A lifted finger stays listed for the rest of its frame, so its end can be seen, and is
    // dropped by the next BeginFrame.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// As with a fast click, the end is held back one frame so that both phases can be seen.
TEST_F(InputTest, TapWithinOneFrameBeginsThenEnds) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 1, 0.1f, 0.1f);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, LosingFocusCancelsTouchesAndReleasesButtonsAndKeys) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    Button(SDL_BUTTON_LEFT, true);
    Key(SDLK_LSHIFT, true);
    // Ends the frame of the press. Otherwise the release below would be put off to the next frame,
    // as for a click within one frame.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(1).FingerId, 1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The events for letting go may never reach a window without focus, so Input has to end
    // everything held by itself, or the keys would seem stuck.
    Input::HandleEvent(&e);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
}

TEST_F(InputTest, InjectionActsLikeThePlayer) {
    // Injected positions are already output pixels from the bottom left: they are neither flipped
    // nor doubled, unlike those of SDL events.
    Input::InjectMouseMove({123, 45});
    Input::InjectMouseButton(0, true);
    EXPECT_EQ(Input::MousePosition(), Vector3(123, 45, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::InjectMouseButton(0, false);
    // The release came in the frame of the press, so it shows only after this step.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::InjectMouseButton(7, true);  // no such button: ignored
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, TypedTextIsKeptForOneFrame) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Two bytes in UTF-8; the pieces of one frame are joined in the order they arrive.
    SDL_strlcpy(e.text.text, "č", sizeof e.text.text);
    Input::HandleEvent(&e);
    SDL_strlcpy(e.text.text, "a", sizeof e.text.text);
    Input::HandleEvent(&e);
    EXPECT_EQ(Input::TextInputThisFrame(), "ča");
    Input::BeginFrame();
    EXPECT_EQ(Input::TextInputThisFrame(), "");
}

}  // namespace
}  // namespace engine
