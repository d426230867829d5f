/*
 * Finds tokens enclosed by one foreign shape, counts them down and destroys them in a chain of
 * animation callbacks. Mark fills the marked list, DeclareIsolated passes the declaration to those
 * tokens and empties it, and the countdown and CommitSuicides then work from the level data's
 * IsolatedTokensMap. The first scale pulse calls InitiateSuicide, which records the affected
 * frames and starts a flip; the flip swaps tokens halfway and at its end asks the level flow to
 * eliminate again. The affected frames link these steps and outlive the flip, so that a speaker
 * can still be chosen from them.
 */
#include "board/IsolatedTokensController.h"

#include <algorithm>

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/IsolatedHideAnimation.h"
#include "animation/IsolatedShowAnimation.h"
#include "animation/PositionAnimation.h"
#include "animation/SpriteAlphaAnimation.h"
#include "animation/SpriteSwapAnimation.h"
#include "animation/UniformScaleAnimation.h"
#include "board/FaceAnimationController.h"
#include "board/FrameController.h"
#include "board/GameTokenFrame.h"
#include "board/ILevelFlow.h"
#include "board/LevelData.h"
#include "board/TokenObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "services/AudioManager.h"
#include "services/SpriteManager.h"

using Type = GameToken::TypeEnum;
using Face = GameToken::FaceType;

namespace {

// Matches the largest board, 8 by 8, so the lists can fill without reallocating.
constexpr size_t BoardCells = 64;

}  // namespace

IsolatedTokensController::IsolatedTokensController(ILevelFlow* levelController,
                                                   FrameController* tokenFrameController,
                                                   TokenObjectPool* tokenPool, CustomAnimator* animator,
                                                   FaceAnimationController& faceAnimator, AudioManager* audio)
    : _levelController(levelController),
      _tokenFrameController(tokenFrameController),
      _tokenPool(tokenPool),
      _animator(animator),
      _faceAnimator(&faceAnimator),
      _audio(audio),
      _initSuicideScaleAnim(std::make_unique<UniformScaleAnimation>(1.0f, 1.2f, Easing::EaseOutCubic,
                                                                    SuicideTokenScaleHalfDuration)),
      _finishSuicideScaleAnim(std::make_unique<UniformScaleAnimation>(1.2f, 1.0f, Easing::EaseOutCubic,
                                                                      SuicideTokenScaleHalfDuration)),
      _initSwitchAnimation(
          std::make_unique<IsolatedHideAnimation>(Easing::EaseInCubic, SwitchAnimationHalfDuration)),
      _finishSwitchAnimation(
          std::make_unique<IsolatedShowAnimation>(Easing::EaseOutCubic, SwitchAnimationHalfDuration)),
      _initScaleAnimation(std::make_unique<UniformScaleAnimation>(1.0f, 1.2f, Easing::EaseInCubic,
                                                                  SwitchAnimationHalfDuration)),
      _finishScaleAnimation(std::make_unique<UniformScaleAnimation>(1.2f, 1.0f, Easing::EaseOutCubic,
                                                                    SwitchAnimationHalfDuration)),
      _hideStarMarkPositionAnimation(
          std::make_unique<PositionAnimation>(Easing::EaseOutCubic, StarDropAnimationDuration)),
      _hideStarMarkSpriteAnimation(std::make_unique<SpriteSwapAnimation>(0.0f)),
      _hideStarMarkScaleAnimation(std::make_unique<UniformScaleAnimation>(0.33f, 1.0f, Easing::EaseOutCubic,
                                                                          StarDropAnimationDuration)),
      _hideStarMarkFadeOutAnimation(std::make_unique<SpriteAlphaAnimation>(1.0f, 0.0f, Easing::EaseInCubic,
                                                                           StarDropAnimationDuration)) {
    _markedTokens.reserve(BoardCells);
    _tokensToCommitSuicide.reserve(BoardCells);
    _causingIsolationMap.reserve(BoardCells);
    _affectedTokenFrames.reserve(BoardCells);
    // These callbacks capture this and the links are raw pointers, which works because this object
    // owns the animations and cannot be copied. Each pulse goes from 1.0 to 1.2 and its follower
    // from 1.2 back to 1.0, so the scale does not jump between the halves.
    _initSuicideScaleAnim->SetCallback([this] { InitiateSuicide(); });
    _initSuicideScaleAnim->AddNext(_finishSuicideScaleAnim.get());
    _initSwitchAnimation->SetCallback([this] { SwitchTokensCallback(); });
    _initSwitchAnimation->AddNext(_finishSwitchAnimation.get());
    _finishSwitchAnimation->SetCallback([this] { FinishSwitchCallback(); });
    _initScaleAnimation->AddNext(_finishScaleAnimation.get());
    // The drop and the growth from 0.33 to 1.0 both last 0.35, so the sprite change that follows
    // the one and the fade that follows the other begin together.
    _hideStarMarkPositionAnimation->AddNext(_hideStarMarkSpriteAnimation.get());
    _hideStarMarkSpriteAnimation->AddSprite(SpriteManager::GetInstance().GetStarMarkFrameSprite(1));
    _hideStarMarkScaleAnimation->AddNext(_hideStarMarkFadeOutAnimation.get());
}

IsolatedTokensController::~IsolatedTokensController() = default;

void IsolatedTokensController::Mark() {
    LevelData* levelData = _levelController->GetLevelData();
    if (!levelData || !levelData->IsolatedTokensEnabled) return;
    if (!_markedTokens.empty()) DropPreviewMarks();
    for (int z = 0; z < _tokenFrameController->LengthZ; ++z) {
        for (int x = 0; x < _tokenFrameController->LengthX; ++x) {
            // Tokens already declared isolated are left out, so a new preview does not overwrite
            // the shape they were declared with.
            GameToken* token = _tokenFrameController->TokenAt(x, z);
            if (!token || token->WillBeEliminated() || token->IsIsolatedGameToken || !token->IsMovable())
                continue;
            if (auto surrounding = IsSurroundedBy(x, z)) {
                // MarkToken has to come first: ChangeSurroundersFaces picks neighbours by this
                // token's SuicideType, which MarkToken sets.
                MarkToken(token, *surrounding);
                ChangeSurroundersFaces(x, z, Face::Isolating);
            }
        }
    }
    // Played once for the whole pass, however many tokens were marked.
    if (!_markedTokens.empty()) AudioManager::Play(_audio, AudioManager::Sound::IsolatedMark);
}

// The first movable neighbour sets the candidate shape and all later ones must match it; empty
// cells and immovable tokens are passed over. Neighbours A, A and an immovable B give A, while A,
// A and a movable B give nothing. A token with no movable neighbour is not surrounded, since the
// candidate stays empty.
std::optional<Type> IsolatedTokensController::IsSurroundedBy(int x, int z) const {
    const GameToken* self = _tokenFrameController->TokenAt(x, z);
    if (!self) return std::nullopt;
    std::optional<Type> candidate;
    for (int nz = z - 1; nz <= z + 1; ++nz) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
            if (nx == x && nz == z) continue;
            const GameToken* neighbour = _tokenFrameController->TokenAt(nx, nz);
            if (!neighbour || !neighbour->IsMovable()) continue;
            if (!candidate) {
                // Testing the first neighbour is enough. A later one must equal the candidate,
                // which is neither the token's own shape nor Universal, so either of those fails
                // the comparison below.
                if (neighbour->Type == self->Type || neighbour->Type == Type::Universal) return std::nullopt;
                candidate = neighbour->Type;
            } else if (neighbour->Type != *candidate) {
                return std::nullopt;
            }
        }
    }
    return candidate;
}

void IsolatedTokensController::MarkToken(GameToken* token, Type surroundingType) {
    // A token marked again keeps its single entry but takes the new surrounding shape.
    if (std::find(_markedTokens.begin(), _markedTokens.end(), token) == _markedTokens.end())
        _markedTokens.push_back(token);
    token->SuicideType = surroundingType;
    token->SetFace(Face::Isolated3, true);
}

// Works on the eight cells around (x, z) and needs SuicideType to be set on the token in the
// middle. The shape is compared again here because neighbours may have changed between the marking
// and a later countdown.
void IsolatedTokensController::ChangeSurroundersFaces(int x, int z, Face face) {
    const GameToken* self = _tokenFrameController->TokenAt(x, z);
    if (!self) return;
    for (int nz = z - 1; nz <= z + 1; ++nz) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
            if (nx == x && nz == z) continue;
            GameToken* neighbour = _tokenFrameController->TokenAt(nx, nz);
            if (!neighbour || !neighbour->IsMovable() || neighbour->Type != self->SuicideType) continue;
            neighbour->SetFace(face, true);
            // Only this face records speakers. The search keeps a neighbour that touches several
            // isolated tokens from being listed, and so drawn, more than once.
            if (face == Face::CausedIsolation &&
                std::find(_causingIsolationMap.begin(), _causingIsolationMap.end(), neighbour) ==
                    _causingIsolationMap.end())
                _causingIsolationMap.push_back(neighbour);
        }
    }
}

void IsolatedTokensController::DeclareIsolated() {
    if (!_markedTokens.empty())
        AudioManager::Play(_audio, engine::Random::Value() > 0.5f ? AudioManager::Sound::IsolatedDeclared1
                                                                  : AudioManager::Sound::IsolatedDeclared2);
    // The list of speakers starts over here, so entries from a CountdownSuicides call made before
    // this one are lost and those from a later call remain.
    _causingIsolationMap.clear();
    for (GameToken* token : _markedTokens) token->DeclareIsolated();
    _markedTokens.clear();
}

void IsolatedTokensController::CountdownSuicides() {
    LevelData* levelData = _levelController->GetLevelData();
    if (!levelData) return;
    for (size_t i = 0; i < levelData->IsolatedTokensMap.size(); ++i) {
        GameToken* token = levelData->IsolatedTokensMap[i];
        // Read before SuicideCountdown is called, so the surrounders change face in the pass that
        // finds the value still at 4. The frame is needed because it supplies the coordinates.
        if (token->RoundsTillSuicide == 4 && token->Frame)
            ChangeSurroundersFaces(token->Frame->X, token->Frame->Z, Face::CausedIsolation);
        token->SuicideCountdown();
    }
}

// Collects the due tokens into a list of its own, because RemoveMarks later takes tokens out of
// the isolated set while that list is being walked. With something due, this returns while the
// round is still open and the callbacks carry it on.
void IsolatedTokensController::CommitSuicides() {
    _tokensToCommitSuicide.clear();
    if (LevelData* levelData = _levelController->GetLevelData())
        for (GameToken* token : levelData->IsolatedTokensMap)
            if (token->ShouldCommitSuicide() && token->Frame) _tokensToCommitSuicide.push_back(token);
    if (_tokensToCommitSuicide.empty()) {
        // The round is finished before the list is cleared, since finishing it may choose a
        // speaker from the tokens the last blast affected.
        _levelController->FinishRound();
        _affectedTokenFrames.clear();
        return;
    }
    AudioManager::Play(_audio, AudioManager::Sound::IsolatedExplosion);
    for (GameToken* token : _tokensToCommitSuicide) {
        token->SetFace(Face::Isolated0, true);
        // Both halves get the same transforms now, because the second follows the first without
        // another chance to fill it.
        _initSuicideScaleAnim->AddObjectToAnimate(&token->Transform());
        _finishSuicideScaleAnim->AddObjectToAnimate(&token->Transform());
    }
    _faceAnimator->Animate(false);
    _animator->AddAnimationJob(_initSuicideScaleAnim.get());
}

// Runs as the callback of the first half of the pulse. All blasts are worked out on the board as
// it stands, and tokens are exchanged only later, in SwitchTokensCallback, so one blast does not
// see another's new shapes.
void IsolatedTokensController::InitiateSuicide() {
    _faceAnimator->Reset();
    _faceAnimator->Animate(false);
    // Must be empty before the blasts, as IsAffected would otherwise treat frames from the
    // previous step as already claimed.
    _affectedTokenFrames.clear();
    for (GameToken* token : _tokensToCommitSuicide) MakeADiamondSuicide(token);
    // A destroying token always leaves the isolated set, even in the odd case (an editor change of its
    // kind) where its blast converts nothing; otherwise it would be due again at every isolation step.
    for (GameToken* token : _tokensToCommitSuicide)
        if (token->IsIsolatedGameToken) token->RemoveMarks();
    if (!_affectedTokenFrames.empty()) {
        _animator->AddAnimationJob(_initSwitchAnimation.get());
        _animator->AddAnimationJob(_hideStarMarkPositionAnimation.get());
        _animator->AddAnimationJob(_hideStarMarkScaleAnimation.get());
        // Removes the callback an earlier step without conversions may have left. Kept, it would
        // start an elimination in addition to the one from FinishSwitchCallback.
        _finishScaleAnimation->SetCallback(nullptr);
    } else {
        // With no conversion there is no flip to end the step, so the pulse hands over instead.
        _finishScaleAnimation->SetCallback([this] { _levelController->EliminateGameTokens(); });
    }
    _animator->AddAnimationJob(_initScaleAnimation.get());
}

void IsolatedTokensController::DropPreviewMarks() {
    // Marks left by a drag's last preview describe the board before the move's eliminations and falls,
    // which may have moved, removed or reused those tokens. Only the board as it stands decides: the
    // marks are dropped and marked afresh, and preview faces the board no longer backs go back to
    // Default (the marking below asks again for those it still backs).
    _markedTokens.clear();
    for (int z = 0; z < _tokenFrameController->LengthZ; ++z) {
        for (int x = 0; x < _tokenFrameController->LengthX; ++x) {
            GameToken* token = _tokenFrameController->TokenAt(x, z);
            if (!token) continue;
            const Face face = token->NextFaceType();
            // A declared token keeps Isolated3: Mark skips it and would not ask for that face
            // again.
            if (face == Face::Isolating || (face == Face::Isolated3 && !token->IsIsolatedGameToken))
                token->SetFace(Face::Default, true);
        }
    }
}

// Compares frames, not tokens, because the frame stays the same when the token in it is replaced.
bool IsolatedTokensController::IsAffected(const GameTokenFrame* frame) const {
    return std::any_of(_affectedTokenFrames.begin(), _affectedTokenFrames.end(),
                       [frame](const auto& entry) { return entry.first == frame; });
}

// Covers up to 13 cells: the centre, two in each of four directions and the four diagonals. From
// (3, 3) the arms reach (1, 3), (5, 3), (3, 1) and (3, 5). The outer cell of an arm is tried only
// if the inner one returned true, so an empty cell or immovable token shields what lies behind it;
// the diagonals do not depend on the arms.
void IsolatedTokensController::MakeADiamondSuicide(GameToken* token) {
    if (!token || !token->Frame) return;
    const int a = token->Frame->X;
    const int b = token->Frame->Z;
    // Copied before the first call below, which may strip this token's own marks.
    const Type k = token->SuicideType;
    AffectTokenAfterSuicide(a, b, k);
    if (AffectTokenAfterSuicide(a - 1, b, k)) AffectTokenAfterSuicide(a - 2, b, k);
    if (AffectTokenAfterSuicide(a + 1, b, k)) AffectTokenAfterSuicide(a + 2, b, k);
    if (AffectTokenAfterSuicide(a, b - 1, k)) AffectTokenAfterSuicide(a, b - 2, k);
    if (AffectTokenAfterSuicide(a, b + 1, k)) AffectTokenAfterSuicide(a, b + 2, k);
    AffectTokenAfterSuicide(a + 1, b + 1, k);
    AffectTokenAfterSuicide(a + 1, b - 1, k);
    AffectTokenAfterSuicide(a - 1, b + 1, k);
    AffectTokenAfterSuicide(a - 1, b - 1, k);
}

// The result tells whether the blast passes through the cell, not whether the cell was converted:
// it is also true for a token that already has the shape or was claimed earlier.
bool IsolatedTokensController::AffectTokenAfterSuicide(int x, int z, Type suicideType) {
    GameToken* token = _tokenFrameController->TokenAt(x, z);
    if (!token || !token->IsMovable()) return false;
    GameTokenFrame* frame = token->Frame;
    // Where blasts overlap, the first one decides the shape. The check precedes the type
    // comparison because a claimed token still has its old type; an A due to become B would
    // otherwise also get the pulse when a blast of shape A reaches it.
    if (IsAffected(frame)) return true;
    if (token->Type == suicideType) {
        _initScaleAnimation->AddObjectToAnimate(&token->Transform());
        _finishScaleAnimation->AddObjectToAnimate(&token->Transform());
        return true;
    }
    if (token->IsStarGameToken && token->StarMark) {
        engine::SpriteRenderer* star = token->StarMark;
        _hideStarMarkPositionAnimation->AddObjectToAnimate(&star->Transform(), token->Transform().Position());
        _hideStarMarkSpriteAnimation->AddObjectToAnimate(star);
        _hideStarMarkScaleAnimation->AddObjectToAnimate(&star->Transform());
        _hideStarMarkFadeOutAnimation->AddObjectToAnimate(star);
        AudioManager::Play(_audio, AudioManager::Sound::StarDrop);
    }
    token->RemoveMarks();
    // The second half of the flip is given the token objects when they are switched, so it always
    // turns the object that is then in the cell.
    _initSwitchAnimation->AddObjectToAnimate(&token->Transform());
    _affectedTokenFrames.emplace_back(frame, suicideType);
    // An earlier blast of the token's own shape may have queued it for the pulse. It is taken out
    // so that pulse and flip do not both drive the same scale.
    _initScaleAnimation->RemoveObject(&token->Transform());
    _finishScaleAnimation->RemoveObject(&token->Transform());
    return true;
}

void IsolatedTokensController::SwitchTokensCallback() {
    for (auto& [frame, type] : _affectedTokenFrames) {
        // The old token is given up before a new one is requested, so the exchange never needs
        // both at once.
        if (GameToken* old = frame->Token) old->Recycle();
        GameToken* token = _tokenPool->GetToken(type);
        if (!token) continue;
        frame->AttachToken(token);
        auto& transform = token->Transform();
        // Starting pose for the second half of the flip; FinishSwitchCallback puts scale and
        // rotation back to their resting values.
        transform.LocalPosition = {0, 0, -1};
        transform.LocalScale = {1.2f, -1.2f, -1.2f};
        transform.LocalRotation = engine::Quaternion::Euler(90, 0, 0);
        _finishSwitchAnimation->AddObjectToAnimate(&token->Transform());
    }
}

// Sets the exact resting scale and rotation before going back to elimination, since the new shapes
// may have formed fresh groups. The frame list is left filled for the choice of speaker.
void IsolatedTokensController::FinishSwitchCallback() {
    for (auto& [frame, type] : _affectedTokenFrames) {
        if (GameToken* token = frame->Token) {
            token->Transform().LocalScale = {1, 1, 1};
            token->Transform().LocalRotation = engine::Quaternion::Identity();
        }
    }
    _levelController->EliminateGameTokens();
}

GameToken* IsolatedTokensController::GetRandomAffectedToken() const {
    if (_affectedTokenFrames.empty()) return nullptr;
    const int count = int(_affectedTokenFrames.size());
    const int k = count == 1 ? 0 : engine::Random::Range(0, count - 1);
    // Read through the frame at the time of the call, so it gives whatever token is in the cell
    // now, or null if the cell is empty.
    return _affectedTokenFrames[size_t(k)].first->Token;
}

GameToken* IsolatedTokensController::GetRandomIsolatingToken() const {
    // Null when the last countdown recorded nobody; DidCauseIsolation tells this beforehand.
    if (_causingIsolationMap.empty()) return nullptr;
    const int count = int(_causingIsolationMap.size());
    const int k = count == 1 ? 0 : engine::Random::Range(0, count - 1);
    return _causingIsolationMap[size_t(k)];
}
