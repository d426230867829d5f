/*
 * Compacts each column in one upward scan and plays all drops as a single job. Cells and scene
 * parents change at once, while the tokens keep their world positions and then slide to their new
 * cells. The job's callback hands _missingFrames to the token builder, so that list must stay as
 * it is until the fall has played.
 */
#include "board/GameTokenMover.h"

#include <algorithm>

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/MoveToLocalOriginAnimation.h"
#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/GameTokenFrame.h"
#include "board/TokenBuilder.h"
#include "engine/core/SceneObject.h"

GameTokenMover::GameTokenMover(FrameController* frameController, CustomAnimator* animator,
                               TokenBuilder* tokenBuilder)
    : _frameController(frameController),
      _animator(animator),
      _tokenBuilder(tokenBuilder),
      _moveToLocalOriginAnimation(
          std::make_unique<MoveToLocalOriginAnimation>(Easing::EaseOutCubic, AnimationPerRowDuration)) {
    _nullFrames.reserve(FrameController::MaxSize);
    _missingFrames.reserve(FrameController::MaxSize * FrameController::MaxSize);
    _moveToLocalOriginAnimation->SetCallback([this] { _tokenBuilder->AddMissingTokens(_missingFrames); });
}

GameTokenMover::~GameTokenMover() = default;

void GameTokenMover::MoveRemainingTokensDown() {
    _missingFrames.clear();
    int largestDrop = 0;
    for (int x = 0; x < _frameController->LengthX; ++x) {
        _nullFrames.clear();
        size_t head = 0;  // the lowest queued empty cell
        for (int z = 0; z < _frameController->LengthZ; ++z) {
            GameTokenFrame* frame = _frameController->Frames[z][x];
            GameToken* token = frame->Token;
            if (!token) {
                _nullFrames.push_back(frame);
            } else if (token->IsMovable() && head < _nullFrames.size()) {
                frame->DetachToken();
                // The vacated cell queues up too, for tokens higher in the column. With cells 0
                // and 1 empty and movable tokens at 2 and 3, these land in 0 and 1, and cells 2
                // and 3 stay missing.
                _nullFrames.push_back(frame);
                GameTokenFrame* target = _nullFrames[head++];
                target->AttachToken(token);
                largestDrop = std::max(largestDrop, z - target->Z);
                _moveToLocalOriginAnimation->AddObjectToAnimate(&token->Transform());
            }
        }
        _missingFrames.insert(_missingFrames.end(), _nullFrames.begin() + long(head), _nullFrames.end());
    }
    _moveToLocalOriginAnimation->SetTimeScale(float(largestDrop));
    _lastFallDuration = AnimationPerRowDuration * float(largestDrop);
    // Added even when nothing dropped, because the refill depends on this job's callback.
    _animator->AddAnimationJob(_moveToLocalOriginAnimation.get());
}
