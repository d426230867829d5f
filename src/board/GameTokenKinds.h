#pragma once
// The kinds and faces of tokens, a header of their own so that the parts below the board (the sprite
// manager composes sprite names from them) need not include the token itself. Everywhere the token is
// known they are spelled GameToken::TypeEnum and GameToken::FaceType.
#include <array>
#include <cstdint>
#include <string_view>

// The kind; its integer is what level files store and what sprite names and colours are keyed by.
enum class GameTokenType : int32_t {
    Hexa = 0,
    Square = 1,
    Triangle = 2,
    Penta = 3,
    Diamond = 4,
    Circle = 5,
    Universal = 6,
    NotIntegrable = 7,
    PlaygroundReducer = 8,
    Blocker = 9,
    EliminationBlocker = 10,
};

// The kinds' names in value order, as level definitions and the editor's buttons spell them.
inline constexpr std::array<std::string_view, 11> GameTokenTypeNames = {
    "Hexa",      "Square",        "Triangle",          "Penta",   "Diamond",           "Circle",
    "Universal", "NotIntegrable", "PlaygroundReducer", "Blocker", "EliminationBlocker"};

// The face a token shows, 1 to 12.
enum class GameTokenFace : int32_t {
    Isolated3 = 1,
    Isolated2 = 2,
    Isolated1 = 3,
    Isolated0 = 4,
    Isolating = 5,
    CausedIsolation = 6,
    ToBeEliminated = 7,
    Default = 8,
    Wink = 9,
    Eliminated = 10,
    Speaking = 11,
    SpeakingIsolating = 12,
};
