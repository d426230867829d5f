/*
 * Builds the board parts, connects them and hands each stage of a level to the right ones. Most
 * stages end in an animation, so a method here starts the work and returns, and control comes back
 * later through a callback or the level flow.
 */
#include "board/Board.h"

#include "animation/CustomAnimator.h"
#include "board/FaceAnimationController.h"
#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/GameTokenEliminator.h"
#include "board/GameTokenMover.h"
#include "board/GameTokenSwitcher.h"
#include "board/ILevelFlow.h"
#include "board/IsolatedTokensController.h"
#include "board/LevelData.h"
#include "board/TokenBuilder.h"
#include "board/TokenObjectPool.h"
#include "engine/core/SceneObject.h"

Board::Board(ILevelFlow* flow, CustomAnimator* animator, FaceAnimationController& faces, AudioManager* audio)
    : _flow(flow), _animator(animator), _faces(faces), _world(engine::SceneObject::Create("GameWorld")) {
    // Each part takes raw pointers to parts already made, so the order matters: the switcher, for
    // one, needs the eliminator and the isolation controller.
    _pool = std::make_unique<TokenObjectPool>(flow, _world);
    _frames = std::make_unique<FrameController>(_world);
    _builder = std::make_unique<TokenBuilder>(flow, _pool.get(), _frames.get(), animator, audio);
    _mover = std::make_unique<GameTokenMover>(_frames.get(), animator, _builder.get());
    _eliminator = std::make_unique<GameTokenEliminator>(flow, _frames.get(), _mover.get(), animator, audio);
    _isolation =
        std::make_unique<IsolatedTokensController>(flow, _frames.get(), _pool.get(), animator, faces, audio);
    _switcher = std::make_unique<GameTokenSwitcher>(_frames.get(), _eliminator.get(), _isolation.get(),
                                                    animator, faces, audio);
    _loader = std::make_unique<LevelLoader>(_frames.get(), _builder.get(), _pool.get());
}

Board::~Board() {
    // Each part goes before the parts it was given.
    _loader.reset();
    // The explicit resets keep this order even if the members are declared in another one.
    _switcher.reset();
    _isolation.reset();
    _eliminator.reset();
    _mover.reset();
    _builder.reset();
    _frames.reset();
    _pool.reset();
}

LevelLoader::Result Board::Load(LevelData& levelData, const std::vector<uint8_t>* bytes) {
    LevelLoader::Result result =
        bytes ? _loader->LoadFromBytes(levelData, bytes->data(), bytes->size()) : _loader->Load(levelData);
    // CanEliminateTokens relies on the length worked out here, which is skipped when the load
    // fails.
    if (result.Ok()) _eliminator->ComputeMinEliminationLengths();
    return result;
}

void Board::Start() {
    // The face controller lives outside the board, so tokens or a cross-fade left in it are
    // dropped before this level begins.
    _faces.Clear();
    _builder->AnimateTokens([this] { StartCallback(); });
    _frames->Show(_animator);
}

void Board::StartCallback() {
    _isolation->Mark();
    _isolation->DeclareIsolated();
    _isolation->CountdownSuicides();
    _faces.Animate(true);
    _builder->AnimateStarMarks();
}

// A refused move keeps the previous count. A played one sets it afresh, and EliminateGameTokens
// adds to it: 3 tokens marked by the move and 4 by a cascade make 7.
bool Board::PlayMove(engine::Vector3 mouseDrag) {
    if (!_switcher->PlayMove(mouseDrag, _flow)) return false;
    // The slide-back ends by eliminating what the move's last exchange marked.
    _eliminatedInLastMove = int(_eliminator->MarkedTokens().size());
    return true;
}

void Board::EliminateGameTokens() {
    _eliminator->Mark(false);
    // Counted between marking and eliminating, while the set holds exactly what this marking
    // found.
    _eliminatedInLastMove += int(_eliminator->MarkedTokens().size());
    _eliminator->EliminateMarked();
}

void Board::HandleIsolated() {
    _isolation->Mark();
    _isolation->DeclareIsolated();
    _isolation->CommitSuicides();
}

Board::RoundOutcome Board::FinishRound() {
    const LevelData* levelData = _flow->GetLevelData();
    // Stars are tested first, so taking the last star in the last round ends as NoStarsLeft, not
    // NoRoundsLeft.
    if (levelData->StarsLeft <= 0) return RoundOutcome::NoStarsLeft;
    if (levelData->Round <= 0) return RoundOutcome::NoRoundsLeft;
    if (!CanEliminateTokens()) return RoundOutcome::NoMovesLeft;
    RoundEnd();
    return RoundOutcome::GoesOn;
}

void Board::RoundEnd() {
    _isolation->CountdownSuicides();
    _faces.Animate(true);
}

bool Board::CanEliminateTokens() const {
    const LevelData* levelData = _flow->GetLevelData();
    if (!levelData) return false;
    int total = 0;
    int max = 0;
    for (const auto& tokens : levelData->CurrentGameTokensByType) {
        // The first token speaks for its whole list, so each list must hold a single kind; lists
        // that are empty or not integrable count for nothing.
        if (tokens.empty() || !tokens.front()->IsIntegrable()) continue;
        int count = int(tokens.size());
        total += count;
        if (count > max) max = count;
    }
    // Counts of 10, 3 and 2 leave 15 - 10 = 5 tokens outside the commonest kind; with a shortest
    // section of 5, 5 / 2 = 2 are needed, so play goes on. A board of one kind leaves 0 and fails.
    return total - max >= _eliminator->MinEliminationLength / 2;
}
