/*
 * Finds the sections of the board whose tokens can go, removes them with animations and decides
 * how the level continues. Mark collects tokens from rows and columns into one list, which
 * EliminateMarked animates, recycles and empties. The end of the scale animation calls
 * TokensEliminated, which either lets the remaining tokens move down or clears the board through
 * ClearTokens and finishes the level. Both removal paths share the scale and fade animations, so
 * each sets the scale animation's callback before queueing them.
 */
#include "board/GameTokenEliminator.h"

#include <algorithm>

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/PositionAnimation.h"
#include "animation/PositionOffsetAnimation.h"
#include "animation/SpriteColorAnimation.h"
#include "animation/TokenAlphaAnimation.h"
#include "animation/UniformScaleAnimation.h"
#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/GameTokenMover.h"
#include "board/ILevelFlow.h"
#include "board/LevelData.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "services/AudioManager.h"
#include "services/Config.h"

using engine::Color;
using Type = GameToken::TypeEnum;

namespace {

constexpr Color WithAlpha(Color color, float alpha) {
    return {color.R, color.G, color.B, alpha};
}

}  // namespace

GameTokenEliminator::GameTokenEliminator(ILevelFlow* levelController, FrameController* frameController,
                                         GameTokenMover* tokenMover, CustomAnimator* animator,
                                         AudioManager* audio)
    : _levelController(levelController),
      _frameController(frameController),
      _gameTokenMover(tokenMover),
      _animator(animator),
      _audio(audio),
      _scaleAnimation(std::make_unique<UniformScaleAnimation>(1.0f, 1.5f, Easing::EaseOutCubic,
                                                              EliminateAnimationDuration)),
      _alphaAnimation(std::make_unique<TokenAlphaAnimation>(1.0f, 0.0f, Easing::EaseOutCubic,
                                                            EliminateAnimationDuration)),
      _starTaken_startScaleAnimation(std::make_unique<UniformScaleAnimation>(
          0.33f, 1.0f, Easing::EaseOutCubic, StarTakenAnimationHalfDuration)),
      _starTaken_endScaleAnimation(std::make_unique<UniformScaleAnimation>(1.0f, 0.33f, Easing::EaseOutCubic,
                                                                           StarTakenAnimationHalfDuration)),
      _starTaken_startPositionAnimation(
          std::make_unique<PositionAnimation>(Easing::EaseOutQuint, StarTakenAnimationHalfDuration)),
      _starTaken_startColorAnimation(std::make_unique<SpriteColorAnimation>(
          Color::White(), Config::GainedStarColor, Easing::Linear, StarTakenAnimationHalfDuration)),
      _starTaken_endColorAnimation(std::make_unique<SpriteColorAnimation>(
          Config::GainedStarColor, WithAlpha(Config::GainedStarColor, 0), Easing::EaseOutCubic,
          StarTakenAnimationHalfDuration)),
      _starFailed_colorAnimation(
          std::make_unique<SpriteColorAnimation>(Color::White(), WithAlpha(Config::FailedStarColor, 0),
                                                 Easing::EaseOutCubic, StarFailedAnimationDuration)),
      _starFailed_offsetAnimation(std::make_unique<PositionOffsetAnimation>(
          engine::Vector3{0, -1.5f, 0}, Easing::EaseOutCubic, StarFailedAnimationDuration)) {
    // Room for all 64 cells; as each token is listed once, marking does not regrow the list.
    _markedTokens.reserve(FrameController::MaxSize * FrameController::MaxSize);
    // A taken star first grows and turns from white to the gained colour, then shrinks while it
    // fades. EliminateMarked queues only the first halves; the second halves follow through these
    // links.
    _starTaken_startColorAnimation->AddNext(_starTaken_endColorAnimation.get());
    _starTaken_startScaleAnimation->AddNext(_starTaken_endScaleAnimation.get());
}

GameTokenEliminator::~GameTokenEliminator() = default;

// Closes one section: its length counts toward the minimum if nothing blocked it and it has at
// least two cells. Both references are then reset for the next section, whether or not this one
// counted.
void GameTokenEliminator::SetMinEliminationLength(bool& canEliminate, int& length) {
    if (canEliminate && length > 1) MinEliminationLength = std::min(MinEliminationLength, int32_t(length));
    length = 0;
    canEliminate = true;
}

// Measures the shortest section that could be eliminated, by its room and not by how its tokens
// match. In a line of 8 with a PlaygroundReducer at index 3 and nothing blocking, the sections
// have 3 and 4 cells, so the minimum becomes at most 3. NoEliminationLength remains when no
// section qualifies.
void GameTokenEliminator::ComputeMinEliminationLengths() {
    MinEliminationLength = NoEliminationLength;
    auto walk = [this](int count, auto typeAt) {
        int length = 0;
        bool ok = true;
        for (int j = 0; j < count; ++j) {
            const GameToken* token = typeAt(j);
            // An empty cell counts as an ordinary one here, whereas in MarkLine it spoils its
            // section.
            const Type type = token ? token->Type : Type::Hexa;
            if (GameToken::IsBlocking(type))
                ok = false;
            else if (type == Type::PlaygroundReducer)
                SetMinEliminationLength(ok, length);
            else
                ++length;
        }
        SetMinEliminationLength(ok, length);
    };
    const int lengthX = _frameController->LengthX;
    const int lengthZ = _frameController->LengthZ;
    for (int z = 0; z < lengthZ; ++z) walk(lengthX, [&](int x) { return _frameController->TokenAt(x, z); });
    for (int x = 0; x < lengthX; ++x) walk(lengthZ, [&](int z) { return _frameController->TokenAt(x, z); });
}

// Kinds must differ unless one of the two is Universal. MarkLine applies this to direct neighbours
// only, so integrable kinds A, B, A in a row pass.
bool GameTokenEliminator::SatisfiesEliminationRules(const GameToken* first, const GameToken* second) {
    if (!first || !second || !first->IsIntegrable() || !second->IsIntegrable()) return false;
    return first->Type == Type::Universal || second->Type == Type::Universal || first->Type != second->Type;
}

// Marking leaves the tokens in their cells, so columns are read from the same board as rows and a
// token can belong to both.
void GameTokenEliminator::Mark(bool changeTokensFaces) {
    _animateTokensFaces = changeTokensFaces;
    for (int z = 0; z < _frameController->LengthZ; ++z) MarkRow(z);
    for (int x = 0; x < _frameController->LengthX; ++x) MarkCol(x);
}

void GameTokenEliminator::EndSection(bool row, int line, int from, int to, bool ok) {
    if (!ok || to - from < 2) return;
    if (row)
        MarkRowSection(line, from, to);
    else
        MarkColSection(line, from, to);
}

void GameTokenEliminator::MarkRow(int row) {
    MarkLine(true, row);
}

void GameTokenEliminator::MarkCol(int col) {
    MarkLine(false, col);
}

// A section counts as a whole: one empty cell, blocking token or failing pair spoils it up to the
// next PlaygroundReducer. In a line of 6 with a PlaygroundReducer at index 2, the sections are 0
// to 1 and 3 to 5; if tokens 3 and 4 are of one kind other than Universal, this line marks none of
// 3 to 5.
void GameTokenEliminator::MarkLine(bool row, int line) {
    int start = 0;
    const GameToken* previous = nullptr;
    bool ok = true;
    const int length = row ? _frameController->LengthX : _frameController->LengthZ;
    for (int j = 0; j < length; ++j) {
        const GameToken* token =
            row ? _frameController->TokenAt(j, line) : _frameController->TokenAt(line, j);
        if (!token || token->IsBlocking()) {
            ok = false;
        } else if (token->Type == Type::PlaygroundReducer) {
            EndSection(row, line, start, j, ok);
            start = j + 1;
            previous = nullptr;
            ok = true;
        } else {
            if (ok && previous) ok = SatisfiesEliminationRules(previous, token);
            previous = token;
        }
    }
    EndSection(row, line, start, length, ok);
}

void GameTokenEliminator::MarkRowSection(int z, int x1, int x2) {
    if (x2 - x1 <= 1) return;
    for (int x = x1; x < x2; ++x) MarkToken(x, z);
}

void GameTokenEliminator::MarkColSection(int x, int z1, int z2) {
    if (z2 - z1 <= 1) return;
    for (int z = z1; z < z2; ++z) MarkToken(x, z);
}

bool GameTokenEliminator::IsMarked(const GameToken* token) const {
    return std::find(_markedTokens.begin(), _markedTokens.end(), token) != _markedTokens.end();
}

// A token where a marked row and column cross is added once; a second entry would recycle it twice
// and could count its star twice.
void GameTokenEliminator::MarkToken(int x, int z) {
    GameToken* token = _frameController->TokenAt(x, z);
    if (!token || IsMarked(token)) return;
    _markedTokens.push_back(token);
    token->SetFace(GameToken::FaceType::ToBeEliminated, _animateTokensFaces);
}

void GameTokenEliminator::EliminateMarked() {
    _scaleAnimation->SetCallback([this] { TokensEliminated(); });
    // With nothing marked no animation is queued and TokensEliminated is not reached, so control
    // goes to HandleIsolated instead.
    if (_markedTokens.empty()) {
        _levelController->HandleIsolated();
        return;
    }
    AudioManager::Play(_audio, engine::Random::Value() > 0.5f ? AudioManager::Sound::Eliminated1
                                                              : AudioManager::Sound::Eliminated2);
    // Animations are registered while the tokens still hold their star marks; RecycleTokens then
    // takes the marks away and empties the cells before the jobs are queued.
    for (GameToken* token : _markedTokens) {
        EliminateToken(token, true);
        token->SetFace(GameToken::FaceType::Eliminated, false);
    }
    RecycleTokens();
    _animator->AddAnimationJob(_scaleAnimation.get());
    _animator->AddAnimationJob(_alphaAnimation.get());
    _animator->AddAnimationJob(_starTaken_startColorAnimation.get());
    _animator->AddAnimationJob(_starTaken_startPositionAnimation.get());
    _animator->AddAnimationJob(_starTaken_startScaleAnimation.get());
}

void GameTokenEliminator::EliminateToken(GameToken* token, bool taken) {
    if (!token) return;
    _scaleAnimation->AddObjectToAnimate(&token->Transform());
    _alphaAnimation->AddObjectToAnimate(token);
    if (!token->IsStarGameToken || !token->StarMark) return;
    engine::SpriteRenderer* star = token->StarMark;
    // A taken star is reported before its animation runs, so the level flow has heard of it by the
    // time TokensEliminated reads StarsLeft.
    if (taken) {
        AudioManager::Play(_audio, AudioManager::Sound::EliminatedStar);
        _levelController->StarTokenEliminated();
        _starTaken_startPositionAnimation->AddObjectToAnimate(&star->Transform(),
                                                              token->Transform().Position());
        _starTaken_startColorAnimation->AddObjectToAnimate(star);
        _starTaken_endColorAnimation->AddObjectToAnimate(star);
        _starTaken_startScaleAnimation->AddObjectToAnimate(&star->Transform());
        _starTaken_endScaleAnimation->AddObjectToAnimate(&star->Transform());
    } else {
        // A star left over at the end sinks by 1.5 units while it fades out.
        _starFailed_colorAnimation->AddObjectToAnimate(star);
        _starFailed_offsetAnimation->AddObjectToAnimate(&star->Transform());
    }
}

void GameTokenEliminator::RecycleTokens() {
    for (GameToken* token : _markedTokens) token->Recycle();
    // Pooled tokens can be handed out again, so no pointers to them are kept.
    _markedTokens.clear();
}

void GameTokenEliminator::TokensEliminated() {
    auto* levelData = _levelController->GetLevelData();
    // Missing level data ends the level just as having no stars left does.
    if (levelData && levelData->StarsLeft != 0)
        _gameTokenMover->MoveRemainingTokensDown();
    else
        ClearTokens([this] { _levelController->FinishLevel(); });
}

void GameTokenEliminator::ClearTokens(std::function<void()> callback) {
    // Replaces the call to TokensEliminated, so the end of this scaling runs the given callback;
    // EliminateMarked sets its own again.
    _scaleAnimation->SetCallback(std::move(callback));
    _markedTokens.clear();
    for (int z = 0; z < _frameController->LengthZ; ++z) {
        for (int x = 0; x < _frameController->LengthX; ++x) {
            if (GameToken* token = _frameController->TokenAt(x, z)) {
                // Has to precede Recycle, which clears StarMark; without it a leftover star would
                // get no animation.
                EliminateToken(token, false);
                token->Recycle();
            }
        }
    }
    _frameController->Hide(_animator);
    _animator->AddAnimationJob(_scaleAnimation.get());
    _animator->AddAnimationJob(_alphaAnimation.get());
    _animator->AddAnimationJob(_starFailed_offsetAnimation.get());
    _animator->AddAnimationJob(_starFailed_colorAnimation.get());
}
