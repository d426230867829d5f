#include "board/LevelLoader.h"

#include <cstring>

#include "board/FrameController.h"
#include "board/GameTokenFrame.h"
#include "board/LevelData.h"
#include "board/TokenBuilder.h"
#include "board/TokenObjectPool.h"
#include "engine/io/Resources.h"
#include "services/Config.h"

namespace {

// Little-endian 32-bit reads over the file's bytes; every read is checked against the end.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    bool Read(int32_t& value) {
        if (_size - _position < 4) return false;
        const uint8_t* p = _data + _position;
        value = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        _position += 4;
        return true;
    }
    size_t remaining() const { return _size - _position; }
    size_t position() const { return _position; }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _position = 0;
};

std::string EndsEarly(const char* field, const Reader& reader, size_t size) {
    return "Level file ends early: " + std::string(field) + " missing at byte " +
           std::to_string(reader.position()) + " of " + std::to_string(size);
}

std::string Cell(int32_t x, int32_t z) {
    return "(" + std::to_string(x) + ", " + std::to_string(z) + ")";
}

}  // namespace

LevelLoader::LevelLoader(FrameController* frameController, TokenBuilder* tokenBuilder,
                         TokenObjectPool* tokenPool)
    : _frameController(frameController), _tokenBuilder(tokenBuilder), _tokenPool(tokenPool) {}

bool LevelLoader::Parse(const uint8_t* data, size_t size, LevelFile& out, std::string& error) {
    Reader reader(data, data ? size : 0);
    int32_t sizeX = 0, sizeZ = 0;
    if (!reader.Read(sizeX)) return error = EndsEarly("the number of columns", reader, size), false;
    if (!reader.Read(sizeZ)) return error = EndsEarly("the number of rows", reader, size), false;
    const int32_t maxSize = Config::MaxSize;
    if (sizeX < 1 || sizeX > maxSize)
        return error = "Level file has " + std::to_string(sizeX) + " columns; a level has 1 to 8", false;
    if (sizeZ < 1 || sizeZ > maxSize)
        return error = "Level file has " + std::to_string(sizeZ) + " rows; a level has 1 to 8", false;

    out = LevelFile{};
    out.SizeX = sizeX;
    out.SizeZ = sizeZ;
    out.Kinds.reserve(size_t(sizeX * sizeZ));
    for (int32_t z = 0; z < sizeZ; ++z) {
        for (int32_t x = 0; x < sizeX; ++x) {
            int32_t kind = 0;
            if (!reader.Read(kind))
                return error = EndsEarly(("the kind of cell " + Cell(x, z)).c_str(), reader, size), false;
            if (!GameToken::IsValidType(kind))
                return error = "Level file has kind " + std::to_string(kind) + " in cell " + Cell(x, z) +
                               "; kinds are 0 to 10",
                       false;
            out.Kinds.push_back(GameToken::TypeEnum(kind));
        }
    }
    for (int i = 0; i < 3; ++i) {
        int32_t z = 0, x = 0;
        if (!reader.Read(z) || !reader.Read(x))
            return error = EndsEarly(("star record " + std::to_string(i + 1)).c_str(), reader, size), false;
        if (x < 0 || x >= sizeX || z < 0 || z >= sizeZ)
            return error = "Level file's star record " + std::to_string(i + 1) + " names cell " + Cell(x, z) +
                           " outside the " + std::to_string(sizeX) + " by " + std::to_string(sizeZ) +
                           " board",
                   false;
        for (int j = 0; j < i; ++j)
            if (out.Stars[size_t(j)] == std::pair{x, z})
                return error = "Level file's star records " + std::to_string(j + 1) + " and " +
                               std::to_string(i + 1) + " both name cell " + Cell(x, z),
                       false;
        out.Stars[size_t(i)] = {x, z};
    }
    int32_t count = 0;
    if (!reader.Read(count))
        return error = EndsEarly("the number of kinds to choose from", reader, size), false;
    if (count < 1)
        return error =
                   "Level file has " + std::to_string(count) + " kinds to choose from; it needs at least 1",
               false;
    if (size_t(count) > reader.remaining() / 4)
        return error = "Level file ends early: " + std::to_string(count) +
                       " kinds to choose from announced, " + std::to_string(reader.remaining() / 4) +
                       " present",
               false;
    out.TokensToChooseFrom.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t kind = 0;
        reader.Read(kind);
        if (!GameToken::IsValidType(kind))
            return error = "Level file has kind " + std::to_string(kind) +
                           " in its kinds to choose from; kinds are 0 to 10",
                   false;
        out.TokensToChooseFrom.push_back(GameToken::TypeEnum(kind));
    }
    error.clear();
    return true;
}

LevelLoader::Result LevelLoader::Load(LevelData& levelData) {
    const std::string path = std::string(Config::LevelsPath) + levelData.Name;
    auto bytes = engine::Resources::LoadBytes(path);
    if (!bytes) return {Result::StatusEnum::FileNotFound, "Level file \"" + path + "\" not found"};
    return LoadFromBytes(levelData, bytes->data(), bytes->size());
}

LevelLoader::Result LevelLoader::LoadFromBytes(LevelData& levelData, const uint8_t* data, size_t size) {
    LevelFile file;
    std::string error;
    if (!Parse(data, size, file, error))
        return {Result::StatusEnum::Broken, "Level \"" + levelData.Name + "\": " + error};

    levelData.LevelSizeX = int16_t(file.SizeX);
    levelData.LevelSizeZ = int16_t(file.SizeZ);
    _frameController->ResizeWorld(file.SizeX, file.SizeZ);
    _frameController->RescaleWorld();
    _tokenPool->SetTokenPoolSize(file.SizeX * file.SizeZ);
    for (int32_t z = 0; z < file.SizeZ; ++z)
        for (int32_t x = 0; x < file.SizeX; ++x)
            _tokenBuilder->AddToken(_frameController->Frames[z][x], file.Kinds[size_t(z * file.SizeX + x)]);
    levelData.StarsLeft = 0;
    for (auto [x, z] : file.Stars) _tokenBuilder->AddStarMark(_frameController->Frames[z][x]->Token);
    for (auto kind : file.TokensToChooseFrom) levelData.AddTokenTypeToChooseFrom(kind);
    return {};
}
