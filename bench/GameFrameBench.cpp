// The real level scene ("Game") headless at 1080 x 1920: the scene builder of the app, the start-up, the
// level screen and the board, stepped by Application::RunFrame as the game loop steps it (input,
// behaviours, animators, render, present). Measures the idle frame of play, every frame of rounds
// played with a dragged pointer (an 8 by 8 board with a two-step cascade, and chapter 1's first level
// to its score panel), the software renderer's share of a frame, and the start-up from Init to the
// first rendered frame. Reports CPU time and heap allocations per frame; a frame of play must
// allocate nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tests/board/BoardHarness.h"
#include "AllocationCounter.h"
#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "app/Scenes.h"
#include "board/FaceAnimationController.h"
#include "board/FrameController.h"
#include "board/GameController.h"
#include "board/GameTokenFrame.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "services/Config.h"
#include "services/LevelMap.h"
#include "services/Settings.h"
#include "tools/graphics_tester/GraphicsTester.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// One folder for the whole run, removed when the process ends: the player, made once per process,
// keeps writing there.
const std::string& DataFolder() {
    struct RunFolder {
        std::string path =
            (std::filesystem::temp_directory_path() / ("vexmoor-game-bench-" + std::to_string(::getpid())))
                .string();
        RunFolder() { std::filesystem::create_directories(path); }
        ~RunFolder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static RunFolder folder;
    return folder.path;
}

// The player's pointer, set from inside the frame before the game reads input, as the graphics tester
// sets it: made before the scene, it steps first.
class Pointer : public Behaviour {
public:
    void Update() override {
        Input::InjectMouseMove(Position);
        if (_button != Button::None) Input::InjectMouseButton(0, _button == Button::Down);
        _button = Button::None;
    }
    void Press(Vector2 at) {
        Position = at;
        _button = Button::Down;
    }
    void Release() { _button = Button::Up; }

    Vector2 Position;

private:
    enum class Button { None, Down, Up };
    Button _button = Button::None;
};

// A drag over the board from one screen point to another.
struct Drag {
    Vector2 From, To;
};

// The one application of the run, as the game has one per process (the player, made once, keeps
// pointing at its services): headless at 1080 x 1920, the app's scenes registered. The first call
// measures the cold start up to the first rendered frame of the level scene.
struct Shell {
    std::unique_ptr<Application> App;
    double ColdStartSeconds = 0;
};
Shell& TheShell() {
    static Shell shell = [] {
        Log::SetEchoToStderr(false);
        Shell made;
        ApplicationOptions options;
        options.Headless = true;
        options.Width = 1080;
        options.Height = 1920;
        options.DataDir = DataFolder();
        options.ShippedDir = VEXMOOR_TEST_DATA_DIR;
        const auto start = Clock::now();
        made.App = std::make_unique<Application>(options);
        if (!made.App->Init()) {
            made.App.reset();
            return made;
        }
        Prefs::Load(DataFolder());
        Random::Seed(7);
        app::RegisterScenes(app::CommandLine{});
        SceneManager::LoadSceneNow("Game");
        made.App->RunFrame();
        made.ColdStartSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        return made;
    }();
    return shell;
}

// After each benchmark of the level scene: no scene and no persistent services, as the other benchmarks
// expect the process to be. The application stays for the next benchmark of the level scene.
void EndGameBenchmark(const benchmark::State&) {
    SceneManager::Shutdown();
    Input::Reset();
}

// The app's "Game" scene loaded afresh on the level given, with the start animations finished.
class GameScene {
public:
    // levelIndex: which level of the first chapter is current; levelFile: a level file to play instead
    // of its packaged one; clicksFile: a click script for the graphics tester to play, story on, from the
    // scene's first frame.
    GameScene(int levelIndex, std::vector<uint8_t> levelFile = {}, std::string clicksFile = {}) {
        _app = TheShell().App.get();
        if (!_app) return;
        // Without the story the level starts with its board; the tutorial still shows where it has one.
        Settings::SetOption(Settings::Options::Story, !clicksFile.empty());
        Random::Seed(7);
        // As the shell does: persistent, and made before the scene so that it steps first.
        _driver = SceneObject::Create("BenchPointer");
        SceneObject::DontDestroyOnLoad(_driver);
        if (clicksFile.empty()) {
            _pointer = _driver->AddComponent<Pointer>();
        } else {
            _tester = _driver->AddComponent<GraphicsTester>(clicksFile);
            _tester->SetScreenCapture([](const std::string&) {});
        }
        LevelMap& map = LevelMap::GetInstance();
        if (map.Chapters().empty()) return;
        auto chapter = map.Chapters().begin();
        auto level = chapter->Levels.begin();
        std::advance(level, std::min<int>(levelIndex, int(chapter->Levels.size()) - 1));
        map.SetCurrentLevel(chapter, level);
        const auto start = Clock::now();
        SceneManager::LoadSceneNow("Game");
        _app->RunFrame();
        StartSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        SceneObject* controller = SceneObject::FindGlobal("GameController");
        _game = controller ? controller->GetComponent<GameController>() : nullptr;
        if (!_game || !_game->Levels()) return;
        if (_tester) {
            _ok = true;
            return;
        }
        if (!levelFile.empty()) {
            _game->Levels()->SetLevelFile(std::move(levelFile));
            _game->Play(false);
        }
        Settle();
        _ok = _game->Levels()->InGame();
    }
    ~GameScene() {
        if (_driver) SceneObject::Destroy(_driver);
        if (_app) _app->RunFrame();
        Input::Reset();
    }

    bool ok() const { return _ok; }
    Application& app() { return *_app; }
    LevelController& Levels() { return *_game->Levels(); }
    GraphicsTester* Tester() const { return _tester; }
    bool Busy() const {
        return AnimationManager::DefaultAnimator()->Animates() ||
               FaceAnimationController::GetInstance().Animates();
    }
    // Frames until no animation runs (at most ten seconds), then a few more so that jobs that ended call
    // back and the interface settles.
    void Settle() {
        for (int i = 0; i < 600 && Busy(); ++i) _app->RunFrame();
        for (int i = 0; i < 5; ++i) _app->RunFrame();
    }
    // The screen point of the centre of cell (x, z), and that point moved by cells cell distances up.
    Drag Upwards(int x, int z, float cells) const {
        FrameController& frames = _game->Levels()->Frames();
        Vector3 at = frames.Frames[size_t(z)][size_t(x)]->SceneObject().Transform().Position();
        Vector3 to = at + Vector3{0, frames.ScaledFramesDistance() * cells, 0};
        Vector3 a = Camera::Main()->WorldToScreenPoint(at), b = Camera::Main()->WorldToScreenPoint(to);
        return {{a.X, a.Y}, {b.X, b.Y}};
    }
    Pointer& pointer() { return *_pointer; }

    // From loading the scene to its first rendered frame.
    double StartSeconds = 0;

private:
    Application* _app = nullptr;
    SceneObject* _driver = nullptr;
    GameController* _game = nullptr;
    Pointer* _pointer = nullptr;
    GraphicsTester* _tester = nullptr;
    bool _ok = false;
};

// Steps the frames of one move: the press, the drag in DragFrames steps, the release, then frames until
// the board and the interface are still. Step() runs one frame; false once the move is over.
class MovePlayer {
public:
    static constexpr int DragFrames = 6;

    MovePlayer(GameScene& scene, Drag drag) : _scene(scene), _drag(drag) {}
    bool Step() {
        Pointer& pointer = _scene.pointer();
        if (_frame == 0) {
            pointer.Press(_drag.From);
        } else if (_frame <= DragFrames) {
            float t = float(_frame) / DragFrames;
            pointer.Position = _drag.From + (_drag.To - _drag.From) * t;
        } else if (_frame == DragFrames + 1) {
            pointer.Release();
        } else if (!_scene.Busy()) {
            if (++_stillFrames > 3) return false;
        }
        _scene.app().RunFrame();
        ++_frame;
        return true;
    }

private:
    GameScene& _scene;
    Drag _drag;
    int _frame = 0, _stillFrames = 0;
};

// Runs frames and keeps their numbers, splitting each frame at the application's last frame hook: before
// it the game's part (input, behaviours, animators, routines), after it the rest, almost all of it the
// software renderer filling and presenting the screen.
class FrameMeter {
public:
    explicit FrameMeter(Application& app) : _app(app) {
        _hook = _app.AddFrameHook([this] { _split = Clock::now(); });
    }
    ~FrameMeter() { _app.RemoveFrameHook(_hook); }

    // Runs one frame through step (which calls RunFrame once) and returns what step returned.
    template <typename Step>
    bool Frame(Step&& step) {
        Renderer* renderer = _app.Renderer();
        if (renderer) renderer->SetSubmitObserver(&FrameMeter::Drawing, this);
        const uint64_t drawnBefore = DrawingAllocations;
        AllocCounter::Scope frame;
        CountAllocations gameThread;
        const auto start = Clock::now();
        _split = start;
        const bool result = step();
        const auto end = Clock::now();
        const uint64_t allocations = frame.Count(), onGameThread = gameThread.Count();
        if (renderer) renderer->SetSubmitObserver(nullptr, nullptr);
        Allocations += allocations;
        BackgroundAllocations += allocations - std::min<uint64_t>(allocations, onGameThread);
        const uint64_t outside = onGameThread - (DrawingAllocations - drawnBefore);
        OutsideDrawingAllocations += outside;
        if (outside > 0) ++FramesAllocatingOutsideDrawing;
        const double game = Seconds(start, _split), total = Seconds(start, end);
        if (total > 0.033) ++FramesOver33ms;
        GameSeconds += game;
        TotalSeconds += total;
        SlowestGame = std::max(SlowestGame, game);
        SlowestTotal = std::max(SlowestTotal, total);
        ++Frames;
        return result;
    }
    void Report(benchmark::State& state) const {
        const double frames = double(std::max<int64_t>(Frames, 1));
        state.counters["allocs_per_frame"] = double(Allocations) / frames;
        state.counters["drawing_allocs_per_frame"] = double(DrawingAllocations) / frames;
        state.counters["allocs_outside_drawing"] = double(OutsideDrawingAllocations);
        state.counters["background_allocs"] = double(BackgroundAllocations);
        state.counters["game_ms"] = GameSeconds * 1000 / frames;
        state.counters["render_ms"] = (TotalSeconds - GameSeconds) * 1000 / frames;
        state.counters["slowest_game_ms"] = SlowestGame * 1000;
        state.counters["slowest_frame_ms"] = SlowestTotal * 1000;
    }

    std::string Failure(const char* what) const {
        return std::string(what) + " allocated on the heap: " + std::to_string(Allocations) +
               " allocations in " + std::to_string(Frames) + " frames";
    }

    uint64_t Allocations = 0;
    // Of those, the ones made on the game's thread inside SDL's drawing calls, and the ones made there
    // anywhere else (the game, the engine, text and pictures made ready too late) and in how many frames.
    uint64_t DrawingAllocations = 0, OutsideDrawingAllocations = 0;
    // Made meanwhile by the engine's other threads (pictures and sounds a scene asked for at its load
    // finishing their decoding, the mixer, the save writer): not the frame's own work, so they are reported
    // apart and "outside drawing" counts the game's thread only.
    uint64_t BackgroundAllocations = 0;
    int64_t FramesAllocatingOutsideDrawing = 0, FramesOver33ms = 0;
    int64_t Frames = 0;
    double GameSeconds = 0, TotalSeconds = 0, SlowestGame = 0, SlowestTotal = 0;

private:
    static double Seconds(Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    }
    static void Drawing(bool begins, void* context) {
        auto* meter = static_cast<FrameMeter*>(context);
        if (begins) {
            meter->_drawingOnGameThread.emplace();
        } else {
            if (meter->_drawingOnGameThread)
                meter->DrawingAllocations += meter->_drawingOnGameThread->Count();
            meter->_drawingOnGameThread.reset();
        }
    }
    Application& _app;
    std::optional<CountAllocations> _drawingOnGameThread;
    int _hook = 0;
    Clock::time_point _split;
};

// From Application::Init to the first rendered frame of the level scene, the start-up's baking of
// glyphs and pictures included (the process's cold start, once), and from loading the level scene
// again to its first rendered frame (each iteration).
void BM_GameStartup(benchmark::State& state) {
    const double cold = TheShell().ColdStartSeconds;
    if (!TheShell().App) {
        state.SkipWithError("no headless application");
        return;
    }
    for (auto _ : state) {
        GameScene scene(0);
        state.SetIterationTime(scene.StartSeconds);
    }
    state.counters["cold_start_ms"] = cold * 1000;
}
BENCHMARK(BM_GameStartup)
    ->Iterations(3)
    ->UseManualTime()
    ->Teardown(EndGameBenchmark)
    ->Unit(benchmark::kMillisecond);

// The menu, the level scene, the menu and the level scene again, each shown for a second: a scene shown
// again finds the pictures it decoded the first time still decoded while memory allows. Reports the
// pictures each showing decoded ("*_decoded") and the time from loading it to its first frame ("*_ms").
void BM_GameSceneReentry(benchmark::State& state) {
    if (!TheShell().App) {
        state.SkipWithError("no headless application");
        return;
    }
    Application& app = *TheShell().App;
    Settings::SetOption(Settings::Options::Story, false);
    auto show = [&](const char* scene, const char* name) {
        const uint64_t decoded = Texture::PicturesDecoded();
        const auto start = Clock::now();
        SceneManager::LoadSceneNow(scene);
        app.RunFrame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        for (int i = 0; i < 60; ++i) app.RunFrame();
        state.counters[std::string(name) + "_decoded"] = double(Texture::PicturesDecoded() - decoded);
        state.counters[std::string(name) + "_ms"] = seconds * 1000;
    };
    for (auto _ : state) {
        LevelMap& map = LevelMap::GetInstance();
        if (map.Chapters().empty()) break;
        map.SetCurrentLevel(map.Chapters().begin(), map.Chapters().begin()->Levels.begin());
        show("Menu", "menu");
        show("Game", "level");
        show("Menu", "menu_again");
        show("Game", "level_again");
    }
}
BENCHMARK(BM_GameSceneReentry)->Iterations(1)->Teardown(EndGameBenchmark)->Unit(benchmark::kMillisecond);

// A frame of play where nothing moves: the board waits for the player.
void BM_GameIdleFrame(benchmark::State& state) {
    GameScene scene(0);
    if (!scene.ok()) {
        state.SkipWithError("the level scene did not start");
        return;
    }
    FrameMeter meter(scene.app());
    for (auto _ : state)
        meter.Frame([&] {
            scene.app().RunFrame();
            return true;
        });
    meter.Report(state);
    state.counters["draw_calls"] = double(scene.app().Renderer()->LastDrawCalls());
    if (meter.Allocations != 0) state.SkipWithError(meter.Failure("an idle frame of play").c_str());
}
BENCHMARK(BM_GameIdleFrame)->Teardown(EndGameBenchmark)->Unit(benchmark::kMillisecond);

// Every frame of rounds on an 8 by 8 board: pressing (0, 0) and dragging up completes the bottom row,
// the fall completes column 0, the second refill completes nothing. The level restarts after each round.
void BM_GameCascadeRoundFrame(benchmark::State& state) {
    using namespace board_test;
    GameScene scene(2, LevelBytes(CascadeRows, CascadeStars, CascadeKinds));
    if (!scene.ok()) {
        state.SkipWithError("the level scene did not start");
        return;
    }
    const Drag drag = scene.Upwards(0, 0, 0.8f);
    auto restart = [&] {
        scene.Levels().RestartLevel();
        scene.Settle();
    };
    // A first round warms every job's and list's buffers up.
    for (MovePlayer move(scene, drag); move.Step();) {
    }
    const int eliminated = scene.Levels().EliminatedInLastMove();
    restart();
    FrameMeter meter(scene.app());
    auto move = std::make_unique<MovePlayer>(scene, drag);
    int64_t rounds = 0;
    for (auto _ : state) {
        if (!meter.Frame([&] { return move->Step(); })) {
            state.PauseTiming();
            ++rounds;
            restart();
            move = std::make_unique<MovePlayer>(scene, drag);
            state.ResumeTiming();
        }
    }
    meter.Report(state);
    state.counters["eliminated_per_round"] = double(eliminated);
    state.counters["rounds"] = double(rounds);
    if (eliminated < 16) state.SkipWithError("the round did not cascade");
    if (meter.Allocations != 0) state.SkipWithError(meter.Failure("a frame of a round").c_str());
}
BENCHMARK(BM_GameCascadeRoundFrame)
    ->Iterations(400)
    ->Teardown(EndGameBenchmark)
    ->Unit(benchmark::kMillisecond);

// Chapter 1's first level as its click script plays it through the graphics tester, story on: the intro,
// the tutorial, three moves with the chat's bubbles, the save of the result and the score panel with
// three stars, every frame after the scene is shown measured (the frame that loads the scene is not one
// of them: that is BM_GameStartup's). "worst_frame_ms" is the slowest of those frames and
// "frames_over_33ms" how many took longer than two frames at 60 fps; the frames from the end of play on
// (the score panel appearing) are also reported on their own ("end_"). The heap allocations are counted
// process-wide and split: on the engine's other threads ("background_allocs": decoding what the scene
// asked for at its load, the sounds it loads, the mixer, the save writer), on the game's thread inside
// SDL's drawing calls ("drawing_allocs_per_frame": textures made because the memory for pictures came
// first) and everywhere else on the game's thread ("allocs_outside_drawing" in all, in
// "frames_allocating_outside_drawing" frames), which must be none: the run stops with an error otherwise.
// One iteration is the whole script; with --benchmark_repetitions=2 the second plays the level again, as a
// player replaying it does.
void BM_GameLevelOneScript(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        GameScene scene(
            0, {}, std::string(VEXMOOR_TEST_SOURCE_DIR) + "/tools/graphics_tester/level01_three_stars.xml");
        if (!scene.ok()) {
            state.SkipWithError("the level scene did not start");
            return;
        }
        FrameMeter meter(scene.app()), end(scene.app());
        bool played = false;
        state.ResumeTiming();
        while (!(scene.Tester()->Done() && !scene.Busy()) && meter.Frames < 60 * 60) {
            played = played || scene.Levels().InGame();
            FrameMeter& which = played && !scene.Levels().InGame() ? end : meter;
            which.Frame([&] {
                scene.app().RunFrame();
                return true;
            });
        }
        state.PauseTiming();
        meter.Report(state);
        const uint64_t outside = meter.OutsideDrawingAllocations + end.OutsideDrawingAllocations;
        state.counters["worst_frame_ms"] = std::max(meter.SlowestTotal, end.SlowestTotal) * 1000;
        state.counters["frames_over_33ms"] = double(meter.FramesOver33ms + end.FramesOver33ms);
        state.counters["allocs_outside_drawing"] = double(outside);
        state.counters["frames_allocating_outside_drawing"] =
            double(meter.FramesAllocatingOutsideDrawing + end.FramesAllocatingOutsideDrawing);
        state.counters["frames"] = double(meter.Frames + end.Frames);
        state.counters["stars"] = double(scene.Levels().GetLevelData()->Stars);
        state.counters["end_frames"] = double(end.Frames);
        state.counters["end_game_ms"] = end.GameSeconds * 1000 / double(std::max<int64_t>(end.Frames, 1));
        state.counters["end_slowest_game_ms"] = end.SlowestGame * 1000;
        state.counters["end_slowest_frame_ms"] = end.SlowestTotal * 1000;
        state.counters["end_allocs"] = double(end.Allocations);
        state.counters["end_drawing_allocs"] = double(end.DrawingAllocations);
        state.ResumeTiming();
        if (outside != 0)
            state.SkipWithError(
                (std::to_string(outside) + " heap allocations outside SDL's drawing in " +
                 std::to_string(meter.FramesAllocatingOutsideDrawing + end.FramesAllocatingOutsideDrawing) +
                 " frames of the level")
                    .c_str());
    }
}
BENCHMARK(BM_GameLevelOneScript)->Iterations(1)->Teardown(EndGameBenchmark)->Unit(benchmark::kMillisecond);

// The rendering alone of an idle frame (the software renderer filling 1080 x 1920 and presenting).
void BM_GameIdleRenderOnly(benchmark::State& state) {
    GameScene scene(0);
    if (!scene.ok()) {
        state.SkipWithError("the level scene did not start");
        return;
    }
    Renderer& renderer = *scene.app().Renderer();
    for (auto _ : state) {
        renderer.Invalidate();
        renderer.Invalidate();
        renderer.RenderFrame();
        renderer.Present();
    }
}
BENCHMARK(BM_GameIdleRenderOnly)->Teardown(EndGameBenchmark)->Unit(benchmark::kMillisecond);

}  // namespace
