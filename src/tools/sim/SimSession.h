#pragma once
// Plays one level with the real level flow and no window: an empty scene, the default animator, a
// fixed frame time and a RecordingLevelUI. Moves are pressed, dragged and released on cells as the
// player's input chain would, then frames run until the round's animations are over. Used by
// vexmoor-sim, the level checker and the tests; owns its level flow.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelController.h"
#include "ui/level/GameOver.h"

class RecordingLevelUI;

class SimSession {
public:
    enum class Direction { North, East, South, West };
    struct Move {
        int X = 0;
        int Z = 0;
        Direction Dir = Direction::North;
        float Cells = 1.0f;  // drag length in visible cell distances: a whole cell plays on every board size
    };
    struct MoveResult {
        bool Played = false;
        int Eliminated = 0;  // tokens eliminated in that round, cascades included
    };
    struct Options {
        std::string Name = "sim";
        int16_t Rounds = 20;
        bool Isolated = false;
        // Finish every board animation at once instead of stepping it frame by frame.
        bool SkipAnimations = false;
        float FrameTime = 1.0f / 60.0f;
        // Bounds a round whose animations never end.
        int MaxFramesPerStep = 20000;
        // Keep the interface's reports by name (tests); off for long searches.
        bool RecordCalls = true;
    };

    // Without results, achievements or level definitions: nothing of the player's is touched.
    static LevelController::Services NoServices();

    // Starts a fresh empty scene with idle animators. One session at a time.
    // editorScreen: the scene also has an editor interface, a second recorder.
    explicit SimSession(LevelController::Services services = NoServices(), bool editorScreen = false);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Loads the level file and lets the start animations finish. False, with the loader's one-line
    // reason, for a file that breaks the format's limits.
    bool Start(const std::vector<uint8_t>& levelFile, const Options& options, std::string& error);
    // Plays one move, or ignores it once the level is over.
    MoveResult Play(const Move& move);

    bool Over() const;
    std::optional<UI::GameOver::Reason> Reason() const;
    LevelController& Levels() const { return *_levelController; }
    RecordingLevelUI& Recorder() const { return *_recorder; }
    // The editor's recorder once the editor mode was switched on; none before.
    RecordingLevelUI* EditorRecorder() const { return _editorRecorder; }
    long long FramesRun() const { return _frames; }
    // False when a round hit MaxFramesPerStep (its animations never ended).
    bool Settled() const { return _settled; }

private:
    void RunFrame();
    void Settle();

    std::unique_ptr<LevelController> _levelController;
    RecordingLevelUI* _recorder = nullptr;
    RecordingLevelUI* _editorRecorder = nullptr;
    Options _options;
    long long _frames = 0;
    bool _settled = true;
};
