#pragma once
// A level flow that only hands out level data and ignores every step of a round: for tests of panels and
// animations that read the level but play no board.
#include "board/ILevelFlow.h"

class IdleLevelFlow : public ILevelFlow {
public:
    void Moved() override {}
    void StarTokenEliminated() override {}
    void HandleIsolated() override {}
    void EliminateGameTokens() override {}
    void FinishRound() override {}
    void FinishLevel() override {}
};
