#pragma once
// The board, built in one place: the game world object and the board parts over it, made in this order
// (each takes the ones before it): token pool, grid, token builder, fall, eliminator, isolation, moves,
// level loader. It also holds the board's share of a level: loading a level file into the grid, the
// start sequence, the marking and isolation steps of a round and the end of a round. The level flow
// (LevelController in the game, a test's or benchmark's flow) owns it and gives it to the parts as their
// ILevelFlow; the flow forwards the board steps of ILevelFlow here and adds what the player sees.
//
// The start of a level, Start(): the face controller forgets its tokens; the tokens the loader placed
// arrive (TokenBuilder::AnimateTokens) while the cells fade in (FrameController::Show); when they have
// arrived, StartCallback marks, declares and counts down the isolated tokens, commits the faces and
// grows the star marks. Runs that the level file already contains are not eliminated.
//
// A round, from press to end; each arrow names the call that moves it on:
//   press    LevelController::StartDrag → GameTokenSwitcher::PlayMove with no drag: the last drag's
//            direction is forgotten.
//   drag     LevelController::DragTokens → GameTokenSwitcher::DragTokens: the tokens follow the pointer;
//            past 55 % of a cell SwapTokens exchanges the pairs and previews elimination
//            (GameTokenEliminator::Mark(true)) and isolation (IsolatedTokensController::Mark).
//   release  LevelController::PlayMove → Board::PlayMove → GameTokenSwitcher::PlayMove: a played move
//            calls ILevelFlow::Moved (one round used) and commits the faces; their cross-fade's callback
//            starts the slide-back (GameTokenSwitcher::PlayAnimations).
//   slide back  ends → GameTokenEliminator::EliminateMarked (the preview's marked set).
//   eliminate   marked tokens grow and fade, taken stars call ILevelFlow::StarTokenEliminated; the
//            animation ends → GameTokenEliminator::TokensEliminated → with stars left,
//            GameTokenMover::MoveRemainingTokensDown; with none, ClearTokens → ILevelFlow::FinishLevel
//            and the round stops here.
//   fall     ends → TokenBuilder::AddMissingTokens.
//   refill   the new tokens' arrival ends → ILevelFlow::EliminateGameTokens → Board::EliminateGameTokens.
//   mark again  GameTokenEliminator::Mark(false) then EliminateMarked: runs found → back to eliminate;
//            none → ILevelFlow::HandleIsolated → Board::HandleIsolated.
//   isolation   IsolatedTokensController::Mark, DeclareIsolated, CommitSuicides: tokens due destroy
//            themselves and convert a diamond around them, whose animation ends →
//            ILevelFlow::EliminateGameTokens (back to mark again); none due → ILevelFlow::FinishRound.
//   end of round  ILevelFlow::FinishRound → Board::FinishRound: the level is over when no star is left,
//            no round is left or no reasonable move remains (CanEliminateTokens); otherwise RoundEnd
//            counts the isolated tokens down and commits the faces, and the player may move again.
// Input is read only while the default animator is idle, so no move starts while a round runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/LevelLoader.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
class AudioManager;
class CustomAnimator;
class FaceAnimationController;
class FrameController;
class GameTokenEliminator;
class GameTokenMover;
class GameTokenSwitcher;
class ILevelFlow;
class IsolatedTokensController;
class LevelData;
class TokenBuilder;
class TokenObjectPool;

class Board {
public:
    // How a round ended: the level goes on, or why it is over.
    enum class RoundOutcome { GoesOn, NoStarsLeft, NoRoundsLeft, NoMovesLeft };

    // flow: receives the board's hand-overs and knows the level data; animator: the default animator,
    // on which every board job runs; faces: the face controller; audio: none plays no sound. Creates the
    // game world object in the active scene.
    Board(ILevelFlow* flow, CustomAnimator* animator, FaceAnimationController& faces, AudioManager* audio);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Reads the level file into the grid, the pool and the level data: the bytes given, or the packaged
    // resource "Levels/<name>" when none. A good load also works out the shortest eliminable section.
    LevelLoader::Result Load(LevelData& levelData, const std::vector<uint8_t>* bytes = nullptr);
    // The start of a level (see above).
    void Start();
    // The release; true when a move was played and its round has started.
    bool PlayMove(engine::Vector3 mouseDrag);
    // Marks and eliminates new runs (the callback of every refill and conversion).
    void EliminateGameTokens();
    // Marks, declares and destroys isolated tokens (a marking found nothing).
    void HandleIsolated();
    // Decides whether the level goes on; when it does, plays RoundEnd.
    RoundOutcome FinishRound();
    // The isolated tokens count down and the faces are committed.
    void RoundEnd();
    // False when no reasonable move remains: too few tokens differ from the most common kind.
    bool CanEliminateTokens() const;

    // Tokens eliminated since the last played move, cascades and conversions included.
    int EliminatedInLastMove() const { return _eliminatedInLastMove; }

    engine::SceneObject* World() const { return _world; }
    TokenObjectPool& Pool() const { return *_pool; }
    FrameController& Frames() const { return *_frames; }
    TokenBuilder& Builder() const { return *_builder; }
    GameTokenMover& Mover() const { return *_mover; }
    GameTokenEliminator& Eliminator() const { return *_eliminator; }
    IsolatedTokensController& Isolation() const { return *_isolation; }
    GameTokenSwitcher& Switcher() const { return *_switcher; }
    LevelLoader& Loader() const { return *_loader; }
    FaceAnimationController& Faces() const { return _faces; }

private:
    void StartCallback();

    ILevelFlow* _flow;
    CustomAnimator* _animator;
    FaceAnimationController& _faces;
    engine::SceneObject* _world;
    std::unique_ptr<TokenObjectPool> _pool;
    std::unique_ptr<FrameController> _frames;
    std::unique_ptr<TokenBuilder> _builder;
    std::unique_ptr<GameTokenMover> _mover;
    std::unique_ptr<GameTokenEliminator> _eliminator;
    std::unique_ptr<IsolatedTokensController> _isolation;
    std::unique_ptr<GameTokenSwitcher> _switcher;
    std::unique_ptr<LevelLoader> _loader;
    int _eliminatedInLastMove = 0;
};
