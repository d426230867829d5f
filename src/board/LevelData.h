#pragma once
// The state of the level being played: its settings from the level map, its counters, the tokens now
// taken from the pool (by kind) and the isolated ones, the kinds new tokens are drawn from, and the
// story and tutorial material of its level definition. Made once per chosen level by the level map or
// the editor, owned by the level flow, and reused for every restart.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/GameToken.h"

namespace engine {
struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;
}  // namespace engine
class MessageQueue;
class StoryText;

class LevelData {
public:
    // Reads the level definition into the story and tutorial fields (chat messages and story screens
    // only while the Story option is on) and resets the message queue to its start; given by the level
    // flow, which owns the reading of level definitions.
    using DefinitionReader = std::function<void(LevelData&)>;

    // bgName empty: no background.
    LevelData(std::string name, int16_t rounds, bool isolatedEnabled, const std::string& bgName,
              std::string musicName);

    // Prepares the state for a (re)start: Restarts + 1, Stars and StarsLeft 0, Round = Rounds; then the
    // level definition is read (when a reader is given).
    void LoadLevel(const DefinitionReader& readDefinition = {});
    bool HasStarsLeft() const { return StarsLeft > 0; }
    bool HasRoundsLeft() const { return Round > 0; }

    // Token-by-kind map; both use the token's Type at the time of the call.
    void MapGameToken(GameToken* token);
    void UnmapGameToken(GameToken* token);
    const std::vector<GameToken*>& GameTokensOfType(GameToken::TypeEnum type) const {
        return CurrentGameTokensByType[size_t(type)];
    }
    void MapIsolatedToken(GameToken* token);
    void UnmapIsolatedToken(GameToken* token);

    // The choose-from set, in insertion order (new kinds are drawn by index in this order).
    void AddTokenTypeToChooseFrom(GameToken::TypeEnum type);
    void RemoveTokenTypeToChooseFrom(GameToken::TypeEnum type);
    bool ChoosesFrom(GameToken::TypeEnum type) const;

    std::string Name;
    int16_t Rounds = 0;
    bool IsolatedTokensEnabled = false;
    engine::SpritePtr LevelBackground;
    std::string MusicName;  // empty: none
    int16_t LevelSizeZ = 0;
    int16_t LevelSizeX = 0;
    int16_t Restarts = -1;
    int16_t Round = 0;
    int16_t Stars = 0;
    int16_t StarsLeft = 0;

    // Level definition material, created by the definition reader (none until a definition was read).
    std::shared_ptr<::MessageQueue> Messages;
    std::shared_ptr<std::deque<StoryText>> IntroSegment;
    std::shared_ptr<std::deque<StoryText>> OutroSegment;
    engine::SpritePtr TutorialOverlay;
    engine::SpritePtr TutorialIcon;
    std::string TutorialText;  // empty: none

    // A set kept as a vector: no repeats, insertion order.
    std::vector<GameToken::TypeEnum> GameTokensToChooseFrom;
    // Sets kept as vectors with room for a full board, so play never allocates.
    std::array<std::vector<GameToken*>, GameToken::TypeCount> CurrentGameTokensByType;
    std::vector<GameToken*> IsolatedTokensMap;
};
