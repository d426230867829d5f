#pragma once
// Reads a level file into the board (grid, token builder, pool) and the LevelData. Owned by the
// Board. A level file is outside input: it is read whole and checked against the board's limits before
// anything is touched, so a broken file leaves the board and the level data as they were.
//
// Level file (little-endian 32-bit signed integers, no header): X, Z; X*Z kinds row by row from the
// bottom, left to right; three star records (row z, column x); N; N kinds to draw new tokens from.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/GameToken.h"

class FrameController;
class TokenBuilder;
class TokenObjectPool;
class LevelData;

class LevelLoader {
public:
    struct LevelFile {
        int32_t SizeX = 0;
        int32_t SizeZ = 0;
        std::vector<GameToken::TypeEnum> Kinds;               // Kinds[z * SizeX + x]
        std::array<std::pair<int32_t, int32_t>, 3> Stars{};   // (x, z) of each starred cell
        std::vector<GameToken::TypeEnum> TokensToChooseFrom;  // as stored, repeats included
    };

    struct Result {
        enum class StatusEnum { Loaded, FileNotFound, Broken };
        StatusEnum Status = StatusEnum::Loaded;
        std::string Error;  // one line naming the fault; empty when loaded
        bool Ok() const { return Status == StatusEnum::Loaded; }
    };

    LevelLoader(FrameController* frameController, TokenBuilder* tokenBuilder, TokenObjectPool* tokenPool);

    // Reads the packaged resource "Levels/" + levelData.Name into the board.
    Result Load(LevelData& levelData);
    // The same from bytes already in memory (the editor, tools, tests).
    Result LoadFromBytes(LevelData& levelData, const uint8_t* data, size_t size);
    // Parses and checks a level file: 1..8 columns and rows, kinds 0..10, three distinct star cells on
    // the board, at least one kind to choose from, every field present. False with one clear error.
    static bool Parse(const uint8_t* data, size_t size, LevelFile& out, std::string& error);

private:
    FrameController* _frameController;
    TokenBuilder* _tokenBuilder;
    TokenObjectPool* _tokenPool;
};
