#pragma once
// A move: holds the selected tokens and their partners during a drag, positions them, exchanges them
// past 55 % of a cell with the elimination and isolation previews, refuses blocked moves with a shake,
// and on release hands a played move to the level flow and slides the tokens home. Owned by the
// Board; its jobs run on the default animator.
#include <memory>
#include <vector>

#include "board/DirectionHandler.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
class FrameController;
class GameToken;
class GameTokenFrame;
class GameTokenEliminator;
class IsolatedTokensController;
class FaceAnimationController;
class ILevelFlow;
class CustomAnimator;
class AudioManager;
class MoveToLocalOriginAnimation;
class OffsetSwapAnimation;

class GameTokenSwitcher {
public:
    static constexpr float AcceptMoveThreshold = 0.45f;
    static constexpr float StartMovementThreshold = 0.05f;
    static constexpr float BlockSize = 0.05f;

    // faceAnimationController: the previews' and the committed move's faces; audio: none plays no sound.
    GameTokenSwitcher(FrameController* frameController, GameTokenEliminator* tokenEliminator,
                      IsolatedTokensController* isolatedTokensController, CustomAnimator* animator,
                      FaceAnimationController& faceAnimationController, AudioManager* audio);
    ~GameTokenSwitcher();
    GameTokenSwitcher(const GameTokenSwitcher&) = delete;
    GameTokenSwitcher& operator=(const GameTokenSwitcher&) = delete;

    // One drag update. lastMouseDrag: world-space vector from the press to the pointer now;
    // selectedObject: the cell object hit by the press (none: nothing happens).
    void DragTokens(engine::Vector3 lastMouseDrag, engine::SceneObject* selectedObject);
    // The release; true when the pairs had exchanged cells (a move was played, levelController.Moved
    // was called and the round's chain has started).
    bool PlayMove(engine::Vector3 mouseDrag, ILevelFlow* levelController);

    void SwapTokens();
    void InitializeNewTokenSelection(engine::SceneObject* selectedObject);
    void SkipUnmovableTokens();
    void PlayAnimations();

    bool IsMoving() const { return _isMoving; }
    bool Swapped() const { return _swapped; }
    const std::vector<GameToken*>& SelectedTokens() const { return _tokenList; }
    const std::vector<GameToken*>& OppositeTokens() const { return _oppositeTokenList; }
    const DirectionHandler& Directions() const { return _directionHandler; }

private:
    GameTokenFrame* FrameOf(engine::SceneObject* selectedObject);

    std::vector<GameToken*> _tokenList;
    std::vector<GameToken*> _oppositeTokenList;
    DirectionHandler _directionHandler;
    FrameController* _frameController;
    GameTokenEliminator* _tokenEliminator;
    IsolatedTokensController* _isolatedTokensController;
    FaceAnimationController* _faceAnimationController;
    AudioManager* _audio;
    bool _isMoving = false;
    bool _swapped = false;
    // A played move waits for the faces' cross-fade before its slide-back starts.
    bool _awaitingSlideBack = false;
    CustomAnimator* _animator;
    std::unique_ptr<MoveToLocalOriginAnimation> _moveToLocalOriginAnimation;
    std::unique_ptr<OffsetSwapAnimation> _blockerAnimation;
    std::unique_ptr<OffsetSwapAnimation> _blockedTokensAnimation;
    // The cell of the last selected object, so a drag looks its component up once.
    engine::SceneObject* _lastSelectedObject = nullptr;
    GameTokenFrame* _lastSelectedFrame = nullptr;
};
