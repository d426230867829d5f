#pragma once
// Isolated tokens: a movable token whose movable neighbours are all of one other shape is surrounded;
// after a move's eliminations it is declared isolated with a countdown, and when the countdown has run
// out it destroys itself, turning itself and a diamond of tokens around it into the surrounding shape
// (stars among them are lost). Also previews isolation during a drag and names the token that should
// speak about it. Owned by the Board; its jobs run on the default animator.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/GameToken.h"

class ILevelFlow;
class FrameController;
class TokenObjectPool;
class GameTokenFrame;
class FaceAnimationController;
class CustomAnimator;
class AudioManager;
class UniformScaleAnimation;
class IsolatedHideAnimation;
class IsolatedShowAnimation;
class PositionAnimation;
class SpriteSwapAnimation;
class SpriteAlphaAnimation;

class IsolatedTokensController {
public:
    static constexpr float SuicideTokenScaleHalfDuration = 0.25f;
    static constexpr float SwitchAnimationHalfDuration = 0.3f;
    static constexpr float StarDropAnimationDuration = 0.35f;

    // faceAnimator: the faces of marking, countdown and self-destruction; audio: none plays no sound.
    IsolatedTokensController(ILevelFlow* levelController, FrameController* tokenFrameController,
                             TokenObjectPool* tokenPool, CustomAnimator* animator,
                             FaceAnimationController& faceAnimator, AudioManager* audio);
    ~IsolatedTokensController();
    IsolatedTokensController(const IsolatedTokensController&) = delete;
    IsolatedTokensController& operator=(const IsolatedTokensController&) = delete;

    void Clear() { _markedTokens.clear(); }
    // Finds surrounded tokens (preview during a drag, the isolation step, the start of a level).
    void Mark();
    std::optional<GameToken::TypeEnum> IsSurroundedBy(int x, int z) const;
    void MarkToken(GameToken* token, GameToken::TypeEnum surroundingType);
    void ChangeSurroundersFaces(int x, int z, GameToken::FaceType face);
    void DeclareIsolated();
    // Starts the self-destructions that are due, or finishes the round when none is.
    void CommitSuicides();
    void InitiateSuicide();
    void MakeADiamondSuicide(GameToken* token);
    bool AffectTokenAfterSuicide(int x, int z, GameToken::TypeEnum suicideType);
    void SwitchTokensCallback();
    void FinishSwitchCallback();
    void CountdownSuicides();

    bool DidAffectTokens() const { return !_affectedTokenFrames.empty(); }
    GameToken* GetRandomAffectedToken() const;
    bool DidCauseIsolation() const { return !_causingIsolationMap.empty(); }
    GameToken* GetRandomIsolatingToken() const;

    const std::vector<GameToken*>& MarkedTokens() const { return _markedTokens; }

private:
    void DropPreviewMarks();
    bool IsAffected(const GameTokenFrame* frame) const;

    ILevelFlow* _levelController;
    FrameController* _tokenFrameController;
    TokenObjectPool* _tokenPool;
    CustomAnimator* _animator;
    // Sets and the map are kept as vectors in insertion order, with room for a full board.
    std::vector<GameToken*> _markedTokens;
    std::vector<GameToken*> _tokensToCommitSuicide;
    std::vector<GameToken*> _causingIsolationMap;
    std::vector<std::pair<GameTokenFrame*, GameToken::TypeEnum>> _affectedTokenFrames;
    FaceAnimationController* _faceAnimator;
    AudioManager* _audio;
    std::unique_ptr<UniformScaleAnimation> _initSuicideScaleAnim;
    std::unique_ptr<UniformScaleAnimation> _finishSuicideScaleAnim;
    std::unique_ptr<IsolatedHideAnimation> _initSwitchAnimation;
    std::unique_ptr<IsolatedShowAnimation> _finishSwitchAnimation;
    std::unique_ptr<UniformScaleAnimation> _initScaleAnimation;
    std::unique_ptr<UniformScaleAnimation> _finishScaleAnimation;
    std::unique_ptr<PositionAnimation> _hideStarMarkPositionAnimation;
    std::unique_ptr<SpriteSwapAnimation> _hideStarMarkSpriteAnimation;
    std::unique_ptr<UniformScaleAnimation> _hideStarMarkScaleAnimation;
    std::unique_ptr<SpriteAlphaAnimation> _hideStarMarkFadeOutAnimation;
};
