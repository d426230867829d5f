#pragma once
// The level flow as the board parts see it. The board's rules end each step of a round by handing over
// to the flow (count a star, run the isolation step, finish the round, ...); LevelController implements
// this, and tests and benchmarks with their own small flows. The board steps (EliminateGameTokens,
// HandleIsolated, FinishRound) are forwarded to the Board, which does them the one way; Board.h tells
// the whole round. Not owned by the board.
class LevelData;

class ILevelFlow {
public:
    virtual ~ILevelFlow() = default;

    // The level being played; none before the first level is chosen.
    virtual LevelData* GetLevelData() = 0;
    // A move was played: one round is used.
    virtual void Moved() = 0;
    // A starred token was eliminated and its star collected.
    virtual void StarTokenEliminated() = 0;
    // A marking found nothing to eliminate: mark, declare and destroy isolated tokens.
    virtual void HandleIsolated() = 0;
    // Mark and eliminate new runs; the callback of every refill and every conversion.
    virtual void EliminateGameTokens() = 0;
    // The round's board steps are done: decide whether the level goes on.
    virtual void FinishRound() = 0;
    // The last star was collected and the board cleared.
    virtual void FinishLevel() = 0;
};
