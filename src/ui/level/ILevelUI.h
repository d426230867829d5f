#pragma once
// The level flow's only way to talk to the screen around the board. Implemented by the level screen
// and by the level editor; the level flow always reports to the one its LevelUI holder makes current.
// The operations are in their fixed slot order.
#include <optional>

#include "board/GameToken.h"
#include "board/LevelOverReason.h"

class MessageData;

namespace UI {

class ILevelUI {
public:
    virtual ~ILevelUI() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The level cannot be played: its file is missing or breaks the format's limits, or its definition
    // has a malformed story screen (LevelController::LastLoadError names the fault). The board is empty
    // and not in play; the interface should tell the player and offer the way back.
    virtual void LevelFileNotFound() = 0;
    // The interface answers by showing the intro, the tutorial or the board and eventually calls
    // LevelController::StartGame.
    virtual void LevelLoaded(bool showIntro) = 0;
    virtual void Input() = 0;
    virtual void MovePlayed() = 0;
    // star: zero-based index of the star just collected.
    virtual void StarEliminated(int star) = 0;
    virtual void UpdateRoundCounter() = 0;
    virtual void LevelOver(LevelOverReason reason) = 0;
    virtual void StarEliminatedAnimationEnd() = 0;
    // The kind the editor paints cells with; none means no change.
    virtual std::optional<GameToken::TypeEnum> GetSelectedTokenType() = 0;
    // While true, drags on the board are ignored.
    virtual bool ChatOpen() = 0;
    virtual void ShowInGameChat() = 0;
    virtual void HideInGameChat() = 0;
    // countLeft: messages still unread after this one.
    virtual void ShowMessage(const MessageData& message, int countLeft) = 0;
    virtual void HideMessage() = 0;
    virtual void MarkSpeaker(GameToken* token) = 0;
    virtual void UnmarkSpeaker() = 0;
};

}  // namespace UI
