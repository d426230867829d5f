#pragma once
// The fall after an elimination: movable tokens drop straight down, column by column, into the lowest
// empty cells, passing fixed cells; the cells left empty at the top are handed to the token builder
// for the refill when the fall has played. Owned by the Board; its job runs on the default
// animator.
#include <memory>
#include <vector>

class FrameController;
class GameTokenFrame;
class TokenBuilder;
class CustomAnimator;
class MoveToLocalOriginAnimation;

class GameTokenMover {
public:
    static constexpr float AnimationPerRowDuration = 0.4f;

    GameTokenMover(FrameController* frameController, CustomAnimator* animator, TokenBuilder* tokenBuilder);
    ~GameTokenMover();
    GameTokenMover(const GameTokenMover&) = delete;
    GameTokenMover& operator=(const GameTokenMover&) = delete;

    void MoveRemainingTokensDown();

    // Cells left empty by the last fall, column by column, lowest first.
    const std::vector<GameTokenFrame*>& MissingFrames() const { return _missingFrames; }
    // Length of the last fall in seconds (0.4 s per row of the longest drop).
    float LastFallDuration() const { return _lastFallDuration; }

private:
    FrameController* _frameController;
    CustomAnimator* _animator;
    TokenBuilder* _tokenBuilder;
    // First-in first-out queue of the current column's empty cells, over a fixed array.
    std::vector<GameTokenFrame*> _nullFrames;
    std::vector<GameTokenFrame*> _missingFrames;
    std::unique_ptr<MoveToLocalOriginAnimation> _moveToLocalOriginAnimation;
    float _lastFallDuration = 0;
};
