#pragma once
// Places new tokens into cells and plays their arrival (a fade-in while they slide down from half a
// cell above), refills the cells a fall left empty, and hands out and grows star marks. Owned by the
// Board; its jobs run on the default animator.
#include <functional>
#include <memory>
#include <vector>

#include "board/GameToken.h"

class ILevelFlow;
class TokenObjectPool;
class FrameController;
class GameTokenFrame;
class CustomAnimator;
class AudioManager;
class TokenAlphaAnimation;
class MoveToLocalOriginAnimation;
class UniformScaleAnimation;

class TokenBuilder {
public:
    static constexpr float VerticalOffset = 0.5f;

    // audio: none plays no sound.
    TokenBuilder(ILevelFlow* levelController, TokenObjectPool* tokenObjectPool,
                 FrameController* tokenFrameController, CustomAnimator* animator, AudioManager* audio);
    ~TokenBuilder();
    TokenBuilder(const TokenBuilder&) = delete;
    TokenBuilder& operator=(const TokenBuilder&) = delete;

    // A token of the kind in the cell, transparent, half a cell above; nothing moves until AnimateTokens.
    GameToken* AddToken(GameTokenFrame* frame, GameToken::TypeEnum type);
    // Fade-in and slide of every token added since the last run; the callback runs when the slide ends.
    // With nothing to animate nothing happens and the callback is not called.
    void AnimateTokens(std::function<void()> callback);
    void AddStarMark(GameToken* token);
    void AnimateStarMarks();
    // Fills the cells a fall left empty with kinds drawn from the level's choose-from set; their arrival
    // ends with the level flow's EliminateGameTokens.
    void AddMissingTokens(const std::vector<GameTokenFrame*>& gameTokenFrames);

private:
    ILevelFlow* _levelController;
    TokenObjectPool* _tokenObjectPool;
    FrameController* _tokenFrameController;
    CustomAnimator* _animator;
    AudioManager* _audio;
    std::unique_ptr<TokenAlphaAnimation> _fadeAnimation;
    std::unique_ptr<MoveToLocalOriginAnimation> _transformAnimation;
    std::unique_ptr<UniformScaleAnimation> _starsAnimation;
};
