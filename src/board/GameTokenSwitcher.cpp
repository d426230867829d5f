/*
 * Turns a pointer drag into a tentative exchange of token pairs and, on release, into a played
 * move or a slide home. The same index in _tokenList and _oppositeTokenList names one pair, so
 * both lists are filled, trimmed and cleared together. During the drag SwapTokens may exchange the
 * cells back and forth, renewing the previews each time, and PlayMove reads _swapped to tell
 * whether the move counts. A played move waits for the faces before PlayAnimations slides the
 * tokens and leads on to the elimination.
 */
#include "board/GameTokenSwitcher.h"

#include <algorithm>
#include <cmath>

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/MoveToLocalOriginAnimation.h"
#include "animation/OffsetSwapAnimation.h"
#include "board/FaceAnimationController.h"
#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/GameTokenEliminator.h"
#include "board/GameTokenFrame.h"
#include "board/ILevelFlow.h"
#include "board/IsolatedTokensController.h"
#include "engine/core/SceneObject.h"
#include "services/AudioManager.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr size_t MaxSelection = 8;
constexpr float FirstExchangeThreshold = 1.0f - GameTokenSwitcher::AcceptMoveThreshold;

}  // namespace

GameTokenSwitcher::GameTokenSwitcher(FrameController* frameController, GameTokenEliminator* tokenEliminator,
                                     IsolatedTokensController* isolatedTokensController,
                                     CustomAnimator* animator,
                                     FaceAnimationController& faceAnimationController, AudioManager* audio)
    : _directionHandler(frameController),
      _frameController(frameController),
      _tokenEliminator(tokenEliminator),
      _isolatedTokensController(isolatedTokensController),
      _faceAnimationController(&faceAnimationController),
      _audio(audio),
      _animator(animator),
      _moveToLocalOriginAnimation(std::make_unique<MoveToLocalOriginAnimation>(Easing::Linear, 0.4f)),
      _blockerAnimation(std::make_unique<OffsetSwapAnimation>(0.25f)),
      _blockedTokensAnimation(std::make_unique<OffsetSwapAnimation>(0.1f)) {
    _tokenList.reserve(MaxSelection);
    _oppositeTokenList.reserve(MaxSelection);
}

GameTokenSwitcher::~GameTokenSwitcher() = default;

GameTokenFrame* GameTokenSwitcher::FrameOf(SceneObject* selectedObject) {
    if (selectedObject != _lastSelectedObject) {
        _lastSelectedObject = selectedObject;
        _lastSelectedFrame = selectedObject ? selectedObject->GetComponent<GameTokenFrame>() : nullptr;
    }
    return _lastSelectedFrame;
}

void GameTokenSwitcher::DragTokens(Vector3 lastMouseDrag, SceneObject* selectedObject) {
    if (_awaitingSlideBack) {
        if (_faceAnimationController->Animates()) return;
        // The cross-fade was dropped before its callback (a level restarted at that moment): the move's
        // tokens belong to a board that is gone.
        _awaitingSlideBack = false;
        _tokenList.clear();
        _oppositeTokenList.clear();
    }
    if (!selectedObject) return;
    const float distance = _frameController->FramesDistance;
    // The dead zone of 5 % of a cell applies only before a move has begun; afterwards the pointer
    // may come back to the press point and the tokens still follow.
    if (!_isMoving && lastMouseDrag.Length() < distance * StartMovementThreshold) return;
    if (_directionHandler.DirectionChanged(lastMouseDrag)) {
        // Undoing the exchange first lets the new selection start from the cells the tokens held
        // before the drag, and it must happen while the lists still hold the old pairs.
        if (_swapped) SwapTokens();
        InitializeNewTokenSelection(selectedObject);
    }
    if (!_isMoving) return;

    const Vector3 c = _directionHandler.GetGameTokenFramePositionChange(
        lastMouseDrag, _frameController->ScaledFramesDistance());
    // Partners mirror the drag; -1 is the depth at which ReturnTokenToOriginalPosition rests a
    // token in its cell.
    const Vector3 opposite{-c.X, -c.Y, -1};
    for (size_t i = 0; i < _tokenList.size(); ++i) {
        GameToken* token = _tokenList[i];
        GameToken* partner = _oppositeTokenList[i];
        if (!_swapped) {
            token->Transform().LocalPosition = c;
            token->Transform().LocalScale = {1.2f, 1.2f, 1};
            partner->Transform().LocalPosition = opposite;
        } else {
            // Each token now sits in its partner's former cell; place both relative to their own former
            // cells so they follow the pointer continuously through the exchange.
            token->Transform().SetPosition(partner->Frame->Transform().Position() + c);
            partner->Transform().SetPosition(token->Frame->Transform().Position() + opposite);
        }
    }

    // The front token stands for the whole group, since the pairs all move by the same c. An
    // exchange made here changes the placement branch only from the next update on.
    const Vector3 p = _tokenList.front()->Transform().LocalPosition;
    const float threshold = distance * (_swapped ? AcceptMoveThreshold : FirstExchangeThreshold);
    if (std::fabs(p.X) > threshold || std::fabs(p.Y) > threshold) SwapTokens();
}

// A release without a running move returns false and does nothing more. A drag released before the
// exchange also returns false, but its tokens slide home and the sound plays.
bool GameTokenSwitcher::PlayMove(Vector3 mouseDrag, ILevelFlow* levelController) {
    (void)mouseDrag;
    _directionHandler.Reset();
    if (!_isMoving) return false;
    _isMoving = false;
    _faceAnimationController->Apply();
    const bool played = _swapped;
    if (played) {
        if (levelController) levelController->Moved();
        _moveToLocalOriginAnimation->SetCallback([this] { _tokenEliminator->EliminateMarked(); });
        _frameController->SetNextFaceState();
        // The slide-back waits for the faces' cross-fade on the face animator, which does not hold the
        // player's input; until it starts no new drag may take these tokens.
        _awaitingSlideBack = true;
        _faceAnimationController->Animate(true, [this] { PlayAnimations(); });
    } else {
        // The slide animation is shared, so the callback of an earlier played move would still be
        // set and would start an elimination after a mere return.
        _moveToLocalOriginAnimation->SetCallback(nullptr);
        PlayAnimations();
    }
    // Whatever the outcome, the cells the tokens hold now are the starting point of the next drag.
    _swapped = false;
    AudioManager::Play(_audio, AudioManager::Sound::TokenDrag);
    return played;
}

// A second call puts each pair back, which is how a preview is undone. The old marks are dropped
// before the cells change and made again from the new arrangement; the eliminator's marks left by
// the last call are the set that EliminateMarked works on once the move is played.
void GameTokenSwitcher::SwapTokens() {
    _faceAnimationController->Reset();
    _tokenEliminator->Clear();
    _isolatedTokensController->Clear();
    for (size_t i = 0; i < _tokenList.size(); ++i) {
        GameToken* token = _tokenList[i];
        GameToken* partner = _oppositeTokenList[i];
        // Both cells are read before attaching, because AttachToken overwrites the token's Frame:
        // once the partner sits in tokenFrame, its own former cell can no longer be reached
        // through it.
        GameTokenFrame* tokenFrame = token->Frame;
        GameTokenFrame* partnerFrame = partner->Frame;
        tokenFrame->AttachToken(partner);
        partnerFrame->AttachToken(token);
    }
    _tokenEliminator->Mark(true);
    _isolatedTokensController->Mark();
    _faceAnimationController->Animate(false);
    _swapped = !_swapped;
}

void GameTokenSwitcher::InitializeNewTokenSelection(SceneObject* selectedObject) {
    GameTokenFrame* grabbed = FrameOf(selectedObject);
    if (!grabbed || !grabbed->Token || !grabbed->Token->IsMovable()) return;
    // Tokens picked for the previous direction go home before the lists are refilled; otherwise
    // they would keep their drag offset and enlarged scale.
    for (size_t i = 0; i < _tokenList.size(); ++i) {
        for (GameToken* token : {_tokenList[i], _oppositeTokenList[i]}) {
            if (token->Frame) token->Frame->ReturnTokenToOriginalPosition();
            token->Transform().LocalScale = {1, 1, 1};
        }
    }
    _directionHandler.SelectGameTokenFrames(grabbed->X, grabbed->Z, _tokenList);
    _directionHandler.SelectOppositeGameTokenFrames(grabbed->X, grabbed->Z, _oppositeTokenList);
    // Pairs are matched by index, so without exactly one partner per token there is nothing to
    // drag.
    if (_oppositeTokenList.empty() || _oppositeTokenList.size() != _tokenList.size()) {
        _tokenList.clear();
        _oppositeTokenList.clear();
        _isMoving = false;
        return;
    }
    SkipUnmovableTokens();
    _isMoving = !_tokenList.empty();
}

// A blocker on either side refuses the whole group, while a pair with a missing token or another
// fixed kind just drops out. Of three pairs with a PlaygroundReducer in the second, the first and
// third still move; with a Blocker in the third, none does.
void GameTokenSwitcher::SkipUnmovableTokens() {
    using Type = GameToken::TypeEnum;
    size_t i = 0;
    while (i < _tokenList.size()) {
        GameToken* token = _tokenList[i];
        GameToken* partner = _oppositeTokenList[i];
        if (token && partner && (token->Type == Type::Blocker || partner->Type == Type::Blocker)) {
            const Vector3 o =
                _directionHandler.DirectionVector() * (_frameController->FramesDistance * BlockSize);
            GameToken* blocker = token->Type == Type::Blocker ? token : partner;
            _blockerAnimation->ClearOffsets();
            // The closing zero offset ends the shake with no displacement left.
            for (const Vector3& offset : {-o, o, -o, o, Vector3{}}) _blockerAnimation->AddOffset(offset);
            _blockerAnimation->AddObjectToAnimate(&blocker->Transform());
            _blockedTokensAnimation->ClearOffsets();
            _blockedTokensAnimation->AddOffset(o);
            _blockedTokensAnimation->AddOffset(Vector3{});
            // Only the tokens that could have moved bump; the blocker has its own shake.
            for (GameToken* selected : _tokenList)
                if (selected && selected != blocker && selected->IsMovable())
                    _blockedTokensAnimation->AddObjectToAnimate(&selected->Transform());
            _animator->AddAnimationJob(_blockerAnimation.get());
            _animator->AddAnimationJob(_blockedTokensAnimation.get());
            AudioManager::Play(_audio, AudioManager::Sound::DragBlocked);
            // With the lists empty, InitializeNewTokenSelection sets _isMoving to false, so a
            // refused drag can't be released as a move.
            _tokenList.clear();
            _oppositeTokenList.clear();
            return;
        }
        const bool fixedPair = !token || !partner || token->Type == Type::PlaygroundReducer ||
                               partner->Type == Type::PlaygroundReducer ||
                               token->Type == Type::EliminationBlocker ||
                               partner->Type == Type::EliminationBlocker;
        if (fixedPair) {
            // The index stays put, since the next pair has shifted into this place.
            _tokenList.erase(_tokenList.begin() + long(i));
            _oppositeTokenList.erase(_oppositeTokenList.begin() + long(i));
        } else {
            ++i;
        }
    }
}

// Called directly when a drag is taken back, and as the faces' callback when a move was played.
void GameTokenSwitcher::PlayAnimations() {
    _awaitingSlideBack = false;
    if (_tokenList.empty()) {
        // Nothing to slide back; the move's chain must still go on.
        _animator->AddAnimationJob(_moveToLocalOriginAnimation.get());
        return;
    }
    for (GameToken* token : _tokenList) {
        token->Transform().LocalScale = {1, 1, 1};
        _moveToLocalOriginAnimation->AddObjectToAnimate(&token->Transform());
    }
    for (GameToken* partner : _oppositeTokenList)
        _moveToLocalOriginAnimation->AddObjectToAnimate(&partner->Transform());
    const Vector3 p = _tokenList.front()->Transform().LocalPosition;
    // The scale follows the distance left to the cell, on the longer axis: 0.25 of a cell gives
    // 0.25, so the 0.4 s slide takes 0.1 s.
    _moveToLocalOriginAnimation->SetTimeScale(std::max(std::fabs(p.X), std::fabs(p.Y)) /
                                              _frameController->FramesDistance);
    _animator->AddAnimationJob(_moveToLocalOriginAnimation.get());
    // The animation has its transforms by now. Emptying the lists keeps the next selection from
    // resetting tokens that the elimination may have removed meanwhile.
    _tokenList.clear();
    _oppositeTokenList.clear();
}
