/*
 * Drives a LevelController by hand-stepped frames over the engine's shared scene, clock and
 * animators. Start loads a level; Play turns a move into a press, a growing drag and a release.
 * After a successful load or a move tried in a running game, Settle runs frames until nothing
 * animates. What happened is read back from the recorder, which the controller's interface creates
 * through the factories given in the constructor. Start must succeed before Play can do anything.
 */
#include "tools/sim/SimSession.h"

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "board/FaceAnimationController.h"
#include "board/FrameController.h"
#include "board/GameTokenFrame.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tools/sim/RecordingLevelUI.h"

namespace {
constexpr int DragSteps = 6;
// Fifteen default frames of 1/60 s in one, so that whatever is not skipped outright also needs
// fewer frames.
constexpr float SkipFrameTime = 0.25f;
}  // namespace

LevelController::Services SimSession::NoServices() {
    LevelController::Services services;
    services.ReadLevelDefinitions = false;
    return services;
}

// The scene and the animators are reset before the controller is built, because it receives the
// default animator and should find nothing left from an earlier session.
SimSession::SimSession(LevelController::Services services, bool editorScreen) {
    engine::SceneManager::CreateEmptyScene("Sim");
    AnimationManager::Setup();
    FaceAnimationController::GetInstance().Clear();
    engine::Time::SetTimeScale(1);
    UI::LevelUI::Screens screens;
    // Ownership goes to the caller; _recorder only observes and is valid as long as the
    // controller's interface lives. The captured this is one reason the session must not be
    // copied.
    screens.Level = [this](GameController*, LevelController* levelController) {
        auto recorder = std::make_unique<RecordingLevelUI>(levelController);
        _recorder = recorder.get();
        return recorder;
    };
    if (editorScreen)
        screens.Editor = [this](GameController*, LevelController* levelController) {
            // False: loading a level in the editor interface does not start play.
            auto recorder = std::make_unique<RecordingLevelUI>(levelController, false);
            _editorRecorder = recorder.get();
            return recorder;
        };
    _levelController =
        std::make_unique<LevelController>(nullptr, AnimationManager::DefaultAnimator(), screens, services);
}

// The animators are emptied while the board still exists, so none is left working on tokens that
// the controller takes down with it.
SimSession::~SimSession() {
    AnimationManager::DefaultAnimator()->Reset();
    FaceAnimationController::GetInstance().Clear();
    _levelController.reset();
}

bool SimSession::Start(const std::vector<uint8_t>& levelFile, const Options& options, std::string& error) {
    _options = options;
    // Must come before the load, which already reports to the recorder. A reason left from the
    // last level could also make Over true for the new one.
    _recorder->Clear();
    _recorder->RecordCalls = options.RecordCalls;
    _levelController->SetLevelFile(levelFile);
    _levelController->LoadLevel(
        std::make_unique<LevelData>(options.Name, options.Rounds, options.Isolated, "", ""), false);
    if (!_levelController->LastLoadError().empty()) {
        error = _levelController->LastLoadError();
        return false;
    }
    Settle();
    return true;
}

// Time moves first, so the updates see the new frame. The skip follows the scene update to catch
// animations begun in it; it reaches the default animator only, and the faces go on through their
// own Update.
void SimSession::RunFrame() {
    engine::Time::Advance(_options.SkipAnimations ? SkipFrameTime : _options.FrameTime);
    engine::SceneManager::Update();
    if (_options.SkipAnimations) AnimationManager::DefaultAnimator()->SkipAllAnimations();
    AnimationManager::Step();
    FaceAnimationController::GetInstance().Update();
    engine::SceneManager::EndFrame();
    ++_frames;
}

// An idle board costs no frame. At the limit it gives up with animations still running: 20000
// frames of 1/60 s are about 333 s of game time.
void SimSession::Settle() {
    CustomAnimator* animator = AnimationManager::DefaultAnimator();
    FaceAnimationController* faces = &FaceAnimationController::GetInstance();
    // A move's slide-back starts only after the faces have faded, so both must be idle.
    for (int i = 0; i < _options.MaxFramesPerStep; ++i) {
        if (!animator->Animates() && !faces->Animates()) return;
        RunFrame();
    }
    _settled = false;
}

// Both are needed: before the first level nothing is in game either, but there is no reason yet.
bool SimSession::Over() const {
    return _levelController->InGame() == false && Reason().has_value();
}

std::optional<UI::GameOver::Reason> SimSession::Reason() const {
    return _recorder ? _recorder->LastReason : std::nullopt;
}

SimSession::MoveResult SimSession::Play(const Move& move) {
    MoveResult result;
    if (Over() || !_levelController->InGame()) return result;
    FrameController& frames = _levelController->Frames();
    // A cell outside the board gives no pressed object: the frames still run, but nothing is
    // dragged and the release gets a zero vector.
    engine::SceneObject* pressed =
        frames.Contains(move.X, move.Z) ? &frames.Frame(move.X, move.Z)->SceneObject() : nullptr;
    // Cells are counted in X and Z, but the drag lies in x and y, so north is +y.
    engine::Vector3 direction;
    switch (move.Dir) {
        case Direction::North:
            direction = {0, 1, 0};
            break;
        case Direction::East:
            direction = {1, 0, 0};
            break;
        case Direction::South:
            direction = {0, -1, 0};
            break;
        case Direction::West:
            direction = {-1, 0, 0};
            break;
    }
    engine::Vector3 drag = direction * (move.Cells * frames.ScaledFramesDistance());
    // The pointer travels over a few frames, as a hand would; the press itself moves nothing. As in the
    // game loop, input only counts while the board is still (a refused move's shake swallows the rest).
    CustomAnimator* animator = AnimationManager::DefaultAnimator();
    _levelController->StartDrag();
    RunFrame();
    for (int i = 1; i <= DragSteps; ++i) {
        // The offset is measured from the press, not from the last step: sixths of the drag,
        // ending at the whole. The animator is asked again each time because a drag step or frame
        // may have started an animation.
        if (pressed && !animator->Animates())
            _levelController->DragTokens(drag * (float(i) / DragSteps), pressed);
        RunFrame();
    }
    // A move counts as played only if the recorder's MovePlayed count rises during PlayMove, so
    // compare before Settle runs further frames.
    int playedBefore = _recorder->MovePlayedCount;
    if (!animator->Animates()) _levelController->PlayMove(pressed ? drag : engine::Vector3{});
    result.Played = _recorder->MovePlayedCount > playedBefore;
    Settle();
    // Read after Settle, when the cascades are over. A refused move keeps 0 instead of the count
    // of an earlier move.
    if (result.Played) result.Eliminated = _levelController->EliminatedInLastMove();
    return result;
}
