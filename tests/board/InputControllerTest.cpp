/*
 * Drives the real input chain with hand-made SDL events and checks what comes out at the far end.
 * An event goes into the static Input state, Frame lets InputController read it, and
 * ActionController passes the result to its current action controller. Some tests put a recorder
 * in that last place to see the bare order of calls; others leave the real one and look at the
 * level, its tokens and the recorded UI calls. Tests on the fixture must call Build before the
 * first Frame, and an event has no effect on the chain until a Frame follows it.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "animation/CustomAnimator.h"
#include "board/ActionController.h"
#include "board/ActionControllerBase.h"
#include "board/FaceAnimationController.h"
#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/GameTokenFrame.h"
#include "board/IActionControllableRaycastHit.h"
#include "board/InputController.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "board/LevelFixture.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "tools/sim/RecordingLevelUI.h"
#include "tools/sim/SimSession.h"

namespace {

using engine::Input;

constexpr int ScreenW = 540, ScreenH = 960;

// Three tokens carry a star and none is a Circle. Later checks count from this: 4 stars left after
// one is added, and exactly 3 Circles after three cells are painted.
const std::vector<std::string> Board = {
    "P T P T",
    "T P T* P",
    "S H* S H",
    "H* S H S",
};

// Every action the input chain hands to the current action controller, by name.
class RecordingActions : public ActionControllerBase {
public:
    // The base gets no level, so an action without an override here must not be reached by these
    // tests.
    RecordingActions() : ActionControllerBase(nullptr) {}
    void StartDrag(const IActionControllableRaycastHit& hit) override { Add("press", hit); }
    void DragTokens(const IActionControllableRaycastHit&, engine::Vector3&) override {
        Calls.push_back("drag");
    }
    void FinishDrag() override { Calls.push_back("release"); }
    void RightMouseButtonClick(const IActionControllableRaycastHit& hit) override { Add("right", hit); }
    void LeftMouseButtonDoubleClick(const IActionControllableRaycastHit& hit) override { Add("double", hit); }
    void ShiftLeftMouseButtonSingleClick(const IActionControllableRaycastHit& hit) override {
        Add("shift", hit);
    }
    // Empties the list as it returns it, so each check sees just the calls since the last one.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }
    std::vector<std::string> Calls;

private:
    void Add(const char* what, const IActionControllableRaycastHit& hit) {
        // A press outside every cell still arrives, with a hit that has no object; the suffix
        // tells the two apart.
        Calls.push_back(std::string(what) + (hit.GameObject() ? "" : " nothing"));
    }
};

class InputControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time, random numbers, screen and input are static and outlive a test, so they are set
        // before the session is built.
        engine::Time::Reset();
        engine::Random::Seed(3);
        engine::Screen::SetSizeWithoutApplication(ScreenW, ScreenH);
        Input::SetScreenMetrics(ScreenW, ScreenH, ScreenW, ScreenH);
        Input::Reset();
        // The second argument gives the scene an editor screen, which the F12 and painting tests
        // need.
        session = std::make_unique<SimSession>(SimSession::NoServices(), true);
        auto* cameraObject = engine::SceneObject::Create("Main Camera");
        cameraObject->Transform().LocalPosition = {0, 0, -10};
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->OrthographicSize = 13.66f;
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a level that
        // failed to start.
        ASSERT_TRUE(session->Start(fixture::Level(Board, "HST"), SimSession::Options{}, error)) << error;
    }
    // A test may end with a key still down, as the last one does with left Shift; the reset keeps
    // it out of the next test.
    void TearDown() override { Input::Reset(); }

    void Build(bool allowEditor) {
        // Made first because the input controller is handed its raw pointer. A second call
        // replaces the pair but keeps the session and its recorded counts.
        actions = std::make_unique<ActionController>(&session->Levels(), allowEditor);
        input = std::make_unique<InputController>(actions.get());
    }
    engine::Vector2 CellOnScreen(int x, int z) {
        engine::Vector3 p =
            camera->WorldToScreenPoint(session->Levels().Frames().Frame(x, z)->Transform().Position());
        return {p.X, p.Y};
    }
    void Send(const SDL_Event& e) { Input::HandleEvent(&e); }
    void Move(engine::Vector2 screen) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = int(screen.X);
        // SDL counts y from the top and the engine's screen from the bottom, so y = 5 is sent as
        // 955.
        e.motion.y = ScreenH - int(screen.Y);
        Send(e);
    }
    void Button(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        // The button acts where the pointer already is, so call Move first.
        engine::Vector3 at = Input::MousePosition();
        e.button.x = int(at.X);
        e.button.y = ScreenH - int(at.Y);
        Send(e);
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        Send(e);
    }
    // One frame of the game loop: input only while the board is still, then the animators.
    void Frame(float dt = 1.0f / 60.0f) {
        // Time moves before the input is read, so a press is stamped with the time after dt.
        // BeginFrame comes last: events sent between two frames must still be there for the next
        // Update.
        engine::Time::Advance(dt);
        input->Update();
        session->Levels().Animator()->Step();
        FaceAnimationController::GetInstance().Update();
        Input::BeginFrame();
    }
    // The engine holds one frame to at most a quarter of a second.
    void Wait(float seconds = 1) {
        // Wait(1) runs four frames of a quarter second; a wait that is no multiple is rounded up,
        // so 0.3 gives two.
        for (float t = 0; t < seconds; t += 0.25f) Frame(0.25f);
    }
    void Settle() {
        // At most 600 frames, ten seconds of game time, so an animation that never ends cannot
        // hang the test. Half a second more lets follow-up work finish.
        for (int i = 0; i < 600 && session->Levels().Animator()->Animates(); ++i) Frame();
        for (int i = 0; i < 30; ++i) Frame();
    }

    // Members are destroyed in reverse order, so the input goes before the actions it points to,
    // and the session they use goes last.
    std::unique_ptr<SimSession> session;
    engine::Camera* camera = nullptr;
    std::unique_ptr<ActionController> actions;
    std::unique_ptr<InputController> input;
};

TEST_F(InputControllerTest, ModifiersAreTestedInTheirOrderAndTheFirstHeldDecides) {
    struct Case {
        std::vector<SDL_Keycode> held;
        bool onCell;
        std::vector<std::string> down, up;
    };
    // The pairs show the order. Ctrl with Alt gives nothing, like Ctrl alone, so Ctrl wins over
    // Alt; Alt with Shift gives a press, like Alt alone, so Alt wins over Shift. Ctrl with Shift
    // matches neither key alone and is a case of its own. Right Shift counts as no modifier. Left
    // Shift outside a cell drops the press but still sends the release.
    const Case cases[] = {
        {{}, true, {"press", "drag"}, {"release"}},
        {{}, false, {"press nothing", "drag"}, {"release"}},
        {{SDLK_LSHIFT}, true, {"shift"}, {"release"}},
        {{SDLK_LSHIFT}, false, {}, {"release"}},
        {{SDLK_LCTRL}, true, {}, {}},
        {{SDLK_LCTRL, SDLK_LSHIFT}, true, {"press"}, {"release"}},
        {{SDLK_LCTRL, SDLK_LALT}, true, {}, {}},
        {{SDLK_LALT}, true, {"press"}, {"release"}},
        {{SDLK_LALT, SDLK_LSHIFT}, true, {"press"}, {"release"}},
        {{SDLK_RSHIFT}, true, {"press", "drag"}, {"release"}},
    };
    Build(true);
    RecordingActions recorder;
    actions->Current = &recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held.size() ? SDL_GetKeyName(c.held[0]) : "no modifier");
        for (SDL_Keycode k : c.held) Key(k, true);
        Move(c.onCell ? CellOnScreen(1, 1) : engine::Vector2{5, 5});
        Frame();
        // Throws away whatever the keys and the pointer move caused, so the next check holds the
        // press alone.
        recorder.Take();
        Button(SDL_BUTTON_LEFT, true);
        Frame();
        EXPECT_EQ(recorder.Take(), c.down);
        Button(SDL_BUTTON_LEFT, false);
        Frame();
        EXPECT_EQ(recorder.Take(), c.up);
        for (SDL_Keycode k : c.held) Key(k, false);
        // Far apart, so no press here is a double click of the one before.
        Wait();
    }
}

TEST_F(InputControllerTest, APressWithinAThirdOfASecondIsADoubleClickAndTheNextPressIsSingleAgain) {
    Build(true);
    RecordingActions recorder;
    actions->Current = &recorder;
    Move(CellOnScreen(2, 2));
    Wait();
    auto click = [&](float wait) {
        Button(SDL_BUTTON_LEFT, true);
        Frame(wait);
        Button(SDL_BUTTON_LEFT, false);
        Frame(0.01f);
    };
    // The presses are read at 0.10, 0.21 and 0.27 seconds after the wait. The second comes 0.11
    // after the first and is a double click. The third comes only 0.06 after that, yet is single,
    // because a double click does not count as the first half of another.
    click(0.1f);
    click(0.1f);
    click(0.05f);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"press", "drag", "release", "double", "drag",
                                                         "release", "press", "drag", "release"}));
    // With Alt held there is no double-click test.
    Key(SDLK_LALT, true);
    Wait();
    click(0.05f);
    click(0.05f);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"press", "release", "press", "release"}));
}

TEST_F(InputControllerTest, ADragThroughTheInputChainPlaysAMoveAndAPressOutsideEveryCellNone) {
    Build(false);
    LevelController& levels = session->Levels();
    engine::Vector2 from = CellOnScreen(0, 0), to = CellOnScreen(0, 1);
    auto drag = [&](engine::Vector2 start, engine::Vector2 step) {
        Move(start);
        Frame();
        Button(SDL_BUTTON_LEFT, true);
        Frame();
        for (int i = 1; i <= 6; ++i) {
            // Six steps of a tenth each, so the pointer stops at 0.6 of the way to the
            // neighbouring cell.
            Move(start + step * (0.6f * float(i) / 6));
            Frame();
        }
        Button(SDL_BUTTON_LEFT, false);
        Frame();
        Settle();
    };
    drag({5, 5}, to - from);
    // The press hit no cell, so the same movement that costs a round below leaves all 20 here.
    EXPECT_EQ(levels.GetLevelData()->Round, 20);
    EXPECT_EQ(session->Recorder().MovePlayedCount, 0);
    drag(from, to - from);
    EXPECT_EQ(session->Recorder().MovePlayedCount, 1);
    EXPECT_EQ(levels.GetLevelData()->Round, 19);
}

TEST_F(InputControllerTest, TheFirstTouchPressesDragsAndReleases) {
    Build(true);
    RecordingActions recorder;
    actions->Current = &recorder;
    // SDL also moves the mouse pointer with the first finger (the game asks it to), so the engine's pointer
    // follows the touch.
    auto finger = [&](Uint32 type, engine::Vector2 at) {
        Move(at);
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 1;
        e.tfinger.x = at.X / ScreenW;
        // SDL gives touch positions as fractions of the window, from 0 to 1 with y from the top,
        // hence the division and the flip.
        e.tfinger.y = 1 - at.Y / ScreenH;
        Send(e);
    };
    EXPECT_FALSE(input->HasInput());
    finger(SDL_FINGERDOWN, CellOnScreen(1, 1));
    Frame();
    EXPECT_TRUE(input->HasInput());
    Frame();  // a still finger does nothing
    finger(SDL_FINGERMOTION, CellOnScreen(1, 2));
    Frame();
    finger(SDL_FINGERUP, CellOnScreen(1, 2));
    Frame();
    // One more frame after the release shows that it is not sent twice.
    Frame();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"press", "drag", "release"}));
    EXPECT_FALSE(input->HasInput());
}

TEST_F(InputControllerTest, F12SwitchesModesOnlyWhereTheEditorIsAllowed) {
    auto f12 = [&] {
        Key(SDLK_F12, true);
        Frame();
        // The key must go up again, or the next call would not be a new press.
        Key(SDLK_F12, false);
        Frame();
    };
    Build(false);
    f12();
    EXPECT_EQ(actions->GameMode(), ActionController::GameModeEnum::Game);
    EXPECT_EQ(session->Recorder().Count("Hide"), 0);
    EXPECT_EQ(session->EditorRecorder(), nullptr);

    // Same session as above, so the counts of 1 below also confirm that the first F12 added
    // nothing.
    Build(true);
    f12();
    ASSERT_EQ(actions->GameMode(), ActionController::GameModeEnum::Editor);
    EXPECT_EQ(session->Recorder().Count("Hide"), 1);
    ASSERT_NE(session->EditorRecorder(), nullptr);
    EXPECT_EQ(&session->Levels().Current(), session->EditorRecorder());
    EXPECT_EQ(session->EditorRecorder()->Count("Show"), 1);
    f12();
    EXPECT_EQ(actions->GameMode(), ActionController::GameModeEnum::Game);
    EXPECT_EQ(session->EditorRecorder()->Count("Hide"), 1);
    EXPECT_EQ(session->Recorder().Count("Show"), 1);
    EXPECT_EQ(&session->Levels().Current(), &session->Recorder());
}

TEST(InputControllerWithoutEditorTest, F12DoesNothingWhenTheSceneHasNoEditorScreen) {
    SimSession session;
    std::string error;
    ASSERT_TRUE(session.Start(fixture::Level(Board, "HST"), SimSession::Options{}, error)) << error;
    ActionController actions(&session.Levels(), true);
    // Calls the switch directly with the editor allowed, so the absent screen alone keeps the mode
    // at Game.
    actions.SwapActionControllers();
    EXPECT_EQ(actions.GameMode(), ActionController::GameModeEnum::Game);
    EXPECT_EQ(session.Recorder().Count("Hide") + session.Recorder().Count("Show"), 0);
}

TEST_F(InputControllerTest, InEditorModeTheRightButtonPaintsEveryFrameAndShiftClicksToggleStars) {
    Build(true);
    LevelController& levels = session->Levels();
    Key(SDLK_F12, true);
    Frame();
    Key(SDLK_F12, false);
    ASSERT_EQ(actions->GameMode(), ActionController::GameModeEnum::Editor);
    // The kind to paint is read from the UI that is current, here the editor's.
    session->EditorRecorder()->SelectedTokenType = GameToken::TypeEnum::Circle;
    Move(CellOnScreen(1, 0));
    Frame();
    Button(SDL_BUTTON_RIGHT, true);
    Frame();
    EXPECT_EQ(levels.Frames().TokenAt(1, 0)->Type, GameToken::TypeEnum::Circle);
    Move(CellOnScreen(2, 0));
    Frame();
    Move(CellOnScreen(3, 0));
    Frame();
    // Released before the pointer goes to (0, 3), which must therefore keep its kind.
    Button(SDL_BUTTON_RIGHT, false);
    Frame();
    Move(CellOnScreen(0, 3));
    Frame();
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(levels.Frames().TokenAt(x, 0)->Type, GameToken::TypeEnum::Circle) << x;
    EXPECT_NE(levels.Frames().TokenAt(0, 3)->Type, GameToken::TypeEnum::Circle);
    EXPECT_EQ(levels.GetLevelData()->GameTokensOfType(GameToken::TypeEnum::Circle).size(), 3u);

    GameToken* token = levels.Frames().TokenAt(0, 3);
    ASSERT_FALSE(token->IsStarGameToken);
    Key(SDLK_LSHIFT, true);
    Frame();
    Button(SDL_BUTTON_LEFT, true);
    Frame();
    Button(SDL_BUTTON_LEFT, false);
    Frame();
    EXPECT_TRUE(token->IsStarGameToken);
    EXPECT_EQ(levels.GetLevelData()->StarsLeft, 4);
    ASSERT_NE(token->StarMark, nullptr);
    EXPECT_EQ(token->StarMark->Color, engine::Color::White());
    EXPECT_EQ(token->StarMark->Transform().LocalScale, engine::Vector3::One());
    // Keeps the second click well outside the double-click time of the first.
    Wait();
    Button(SDL_BUTTON_LEFT, true);
    Frame();
    Button(SDL_BUTTON_LEFT, false);
    Frame();
    EXPECT_FALSE(token->IsStarGameToken);
    EXPECT_EQ(levels.GetLevelData()->StarsLeft, 3);
}

TEST_F(InputControllerTest, InGameModeRightDoubleAndShiftClicksDoNothing) {
    Build(true);
    LevelController& levels = session->Levels();
    // Picks a kind that differs from the token's, so a right click that painted would show.
    session->Recorder().SelectedTokenType = GameToken::TypeEnum::Circle;
    GameToken* token = levels.Frames().TokenAt(1, 0);
    GameToken::TypeEnum before = token->Type;
    Move(CellOnScreen(1, 0));
    Frame();
    Button(SDL_BUTTON_RIGHT, true);
    Frame();
    Button(SDL_BUTTON_RIGHT, false);
    Key(SDLK_LSHIFT, true);
    Frame();
    Button(SDL_BUTTON_LEFT, true);
    Frame();
    Button(SDL_BUTTON_LEFT, false);
    Frame();
    EXPECT_EQ(token->Type, before);
    EXPECT_FALSE(token->IsStarGameToken);
    EXPECT_EQ(levels.GetLevelData()->StarsLeft, 3);
    EXPECT_EQ(levels.GetLevelData()->Round, 20);
}

}  // namespace
