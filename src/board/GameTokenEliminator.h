#pragma once
// Elimination: finds the row and column sections (cut by PlaygroundReducer cells and the board edges)
// of two or more tokens with no blocking cell and no two equal neighbours, previews them, removes them
// with their animations after a move, collects stars, and hands over to the fall or, when no star is
// left, clears the board and finishes the level. Owned by the Board; its jobs run on the default
// animator.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ILevelFlow;
class FrameController;
class GameTokenMover;
class GameToken;
class CustomAnimator;
class AudioManager;
class UniformScaleAnimation;
class TokenAlphaAnimation;
class PositionAnimation;
class SpriteColorAnimation;
class PositionOffsetAnimation;

class GameTokenEliminator {
public:
    static constexpr float EliminateAnimationDuration = 0.5f;
    static constexpr float StarTakenAnimationHalfDuration = 0.35f;
    static constexpr float StarFailedAnimationDuration = 0.25f;
    static constexpr int32_t NoEliminationLength = 99;

    // audio: none plays no sound.
    GameTokenEliminator(ILevelFlow* levelController, FrameController* frameController,
                        GameTokenMover* tokenMover, CustomAnimator* animator, AudioManager* audio);
    ~GameTokenEliminator();
    GameTokenEliminator(const GameTokenEliminator&) = delete;
    GameTokenEliminator& operator=(const GameTokenEliminator&) = delete;

    // The shortest section that could ever be eliminated; depends only on the fixed cells.
    void ComputeMinEliminationLengths();
    static bool SatisfiesEliminationRules(const GameToken* first, const GameToken* second);
    // Marks every row section, then every column section; the marked set is not emptied first.
    void Mark(bool changeTokensFaces);
    void MarkRow(int row);
    void MarkCol(int col);
    void MarkRowSection(int z, int x1, int x2);
    void MarkColSection(int x, int z1, int z2);
    void MarkToken(int x, int z);
    void Clear() { _markedTokens.clear(); }
    // The callback of a move's slide-back and of EliminateGameTokens: eliminates the marked set, or runs
    // the isolation step when nothing is marked.
    void EliminateMarked();
    void EliminateToken(GameToken* token, bool taken = true);
    void RecycleTokens();
    void TokensEliminated();
    // Eliminates every token without collecting its star, fades the cells out, then calls back.
    void ClearTokens(std::function<void()> callback);

    const std::vector<GameToken*>& MarkedTokens() const { return _markedTokens; }
    bool IsMarked(const GameToken* token) const;

    int32_t MinEliminationLength = NoEliminationLength;

private:
    void SetMinEliminationLength(bool& canEliminate, int& length);
    // Marks the sections of one row (z = line) or column (x = line), split at playground reducers.
    void MarkLine(bool row, int line);
    // Marks [from, to) of a line once the section has ended.
    void EndSection(bool row, int line, int from, int to, bool ok);

    ILevelFlow* _levelController;
    FrameController* _frameController;
    GameTokenMover* _gameTokenMover;
    CustomAnimator* _animator;
    AudioManager* _audio;
    // A set kept as a vector in marking order, with room for a full board.
    std::vector<GameToken*> _markedTokens;
    bool _animateTokensFaces = false;
    std::unique_ptr<UniformScaleAnimation> _scaleAnimation;
    std::unique_ptr<TokenAlphaAnimation> _alphaAnimation;
    std::unique_ptr<UniformScaleAnimation> _starTaken_startScaleAnimation;
    std::unique_ptr<UniformScaleAnimation> _starTaken_endScaleAnimation;
    std::unique_ptr<PositionAnimation> _starTaken_startPositionAnimation;
    std::unique_ptr<SpriteColorAnimation> _starTaken_startColorAnimation;
    std::unique_ptr<SpriteColorAnimation> _starTaken_endColorAnimation;
    std::unique_ptr<SpriteColorAnimation> _starFailed_colorAnimation;
    std::unique_ptr<PositionOffsetAnimation> _starFailed_offsetAnimation;
};
