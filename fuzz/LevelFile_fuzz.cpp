// Parses arbitrary bytes as a level file (level files are outside input): the parser either refuses
// them with one line naming the fault, or hands out a level that keeps every limit of the board.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelLoader::LevelFile level;
    std::string error;
    if (!LevelLoader::Parse(data, size, level, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (level.SizeX < 1 || level.SizeX > 8 || level.SizeZ < 1 || level.SizeZ > 8) std::abort();
    if (level.Kinds.size() != size_t(level.SizeX * level.SizeZ)) std::abort();
    for (auto kind : level.Kinds)
        if (!GameToken::IsValidType(int32_t(kind))) std::abort();
    for (size_t i = 0; i < level.Stars.size(); ++i) {
        auto [x, z] = level.Stars[i];
        if (x < 0 || x >= level.SizeX || z < 0 || z >= level.SizeZ) std::abort();
        for (size_t j = 0; j < i; ++j)
            if (level.Stars[j] == level.Stars[i]) std::abort();
    }
    if (level.TokensToChooseFrom.empty()) std::abort();
    for (auto kind : level.TokensToChooseFrom)
        if (!GameToken::IsValidType(int32_t(kind))) std::abort();
    return 0;
}
