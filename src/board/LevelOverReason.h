#pragma once
// Why a level ended, decided by the level flow and shown by the interface: a header of its own so that
// neither the level flow nor the sprite manager needs the game-over panel. Spelled UI::GameOver::Reason
// wherever the panel is known.
#include <cstdint>

// The values are what the interface and the sprite names are keyed by.
enum class LevelOverReason : int32_t { Moves = 0, Stars = 1, Rounds = 2, Skip = 3 };
