#pragma once
// The game-over panel of the level screen. The level flow only needs the reasons a level can end with;
// the panel itself is built by the level screen.
#include <cstdint>

namespace UI {

class GameOver {
public:
    // Why a level ended; the values are what the interface and the sprite names are keyed by.
    enum class Reason : int32_t { Moves = 0, Stars = 1, Rounds = 2, Skip = 3 };
};

}  // namespace UI
