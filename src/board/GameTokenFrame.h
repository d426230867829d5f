#pragma once
// A board cell: holds at most one token. A behaviour on one of the 64 "TokenFrame" scene objects that
// FrameController creates once and owns for the whole level scene.
#include <cstdint>

#include "engine/core/Component.h"

class GameToken;

class GameTokenFrame : public engine::Behaviour {
public:
    void Setup(int32_t x, int32_t z) {
        X = x;
        Z = z;
    }
    // The token is re-parented under the cell keeping its world position; callers animate or reset it.
    void AttachToken(GameToken* token);
    // The token goes back under the game world, keeping its world position; the cell becomes empty.
    void DetachToken();
    void ReturnTokenToOriginalPosition();

    // The token in this cell (the game's "GameToken" field, renamed for the same reason as
    // GameToken::Frame).
    GameToken* Token = nullptr;
    int32_t X = 0;
    int32_t Z = 0;
};
