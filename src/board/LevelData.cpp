#include "board/LevelData.h"

#include <algorithm>

#include "services/SpriteManager.h"

namespace {
constexpr size_t BoardCells = 64;
}

LevelData::LevelData(std::string name, int16_t rounds, bool isolatedEnabled, const std::string& bgName,
                     std::string musicName)
    : Name(std::move(name)),
      Rounds(rounds),
      IsolatedTokensEnabled(isolatedEnabled),
      MusicName(std::move(musicName)) {
    if (!bgName.empty()) LevelBackground = SpriteManager::GetInstance().GetLevelBackground(bgName);
    for (auto& tokens : CurrentGameTokensByType) tokens.reserve(BoardCells);
    IsolatedTokensMap.reserve(BoardCells);
    GameTokensToChooseFrom.reserve(GameToken::TypeCount);
}

void LevelData::LoadLevel(const DefinitionReader& readDefinition) {
    Restarts += 1;
    Stars = 0;
    StarsLeft = 0;
    Round = Rounds;
    if (readDefinition) readDefinition(*this);
}

void LevelData::MapGameToken(GameToken* token) {
    if (!token || !GameToken::IsValidType(int32_t(token->Type))) return;
    auto& tokens = CurrentGameTokensByType[size_t(token->Type)];
    if (std::find(tokens.begin(), tokens.end(), token) == tokens.end()) tokens.push_back(token);
}

void LevelData::UnmapGameToken(GameToken* token) {
    if (!token || !GameToken::IsValidType(int32_t(token->Type))) return;
    auto& tokens = CurrentGameTokensByType[size_t(token->Type)];
    auto it = std::find(tokens.begin(), tokens.end(), token);
    if (it != tokens.end()) tokens.erase(it);
}

void LevelData::MapIsolatedToken(GameToken* token) {
    if (std::find(IsolatedTokensMap.begin(), IsolatedTokensMap.end(), token) == IsolatedTokensMap.end())
        IsolatedTokensMap.push_back(token);
}

void LevelData::UnmapIsolatedToken(GameToken* token) {
    std::erase(IsolatedTokensMap, token);
}

void LevelData::AddTokenTypeToChooseFrom(GameToken::TypeEnum type) {
    if (!ChoosesFrom(type)) GameTokensToChooseFrom.push_back(type);
}

void LevelData::RemoveTokenTypeToChooseFrom(GameToken::TypeEnum type) {
    std::erase(GameTokensToChooseFrom, type);
}

bool LevelData::ChoosesFrom(GameToken::TypeEnum type) const {
    return std::find(GameTokensToChooseFrom.begin(), GameTokensToChooseFrom.end(), type) !=
           GameTokensToChooseFrom.end();
}
