#pragma once
// An interface for playing levels without a screen: it starts play as soon as a level is loaded and
// records every report of the level flow, in order, so tools and tests can read what the player
// would have seen. Owned by the LevelUI holder of a headless level flow.
#include <optional>
#include <string>
#include <vector>

#include "ui/level/GameOver.h"
#include "ui/level/ILevelUI.h"

class LevelController;

class RecordingLevelUI final : public UI::ILevelUI {
public:
    explicit RecordingLevelUI(LevelController* levelController, bool startOnLoad = true)
        : _levelController(levelController), _startOnLoad(startOnLoad) {}

    void Show() override { Record("Show"); }
    void Hide() override { Record("Hide"); }
    void LevelFileNotFound() override { Record("LevelFileNotFound"); }
    void LevelLoaded(bool showIntro) override;
    void Input() override { ++InputCount; }
    void MovePlayed() override {
        ++MovePlayedCount;
        Record("MovePlayed");
    }
    void StarEliminated(int star) override;
    void UpdateRoundCounter() override { Record("UpdateRoundCounter"); }
    void LevelOver(UI::GameOver::Reason reason) override;
    void StarEliminatedAnimationEnd() override { Record("StarEliminatedAnimationEnd"); }
    std::optional<GameToken::TypeEnum> GetSelectedTokenType() override { return SelectedTokenType; }
    bool ChatOpen() override { return ChatIsOpen; }
    void ShowInGameChat() override { Record("ShowInGameChat"); }
    void HideInGameChat() override { Record("HideInGameChat"); }
    void ShowMessage(const MessageData& message, int countLeft) override;
    void HideMessage() override { Record("HideMessage"); }
    void MarkSpeaker(GameToken* token) override;
    void UnmarkSpeaker() override { Record("UnmarkSpeaker"); }

    // How many times a report was made.
    int Count(const std::string& call) const;
    void Clear();

    // Every report by name, in order; off for long runs (the counters and the last reason stay).
    bool RecordCalls = true;
    std::vector<std::string> Calls;
    int MovePlayedCount = 0;
    int InputCount = 0;
    std::vector<int> StarsEliminated;
    std::optional<UI::GameOver::Reason> LastReason;
    std::vector<std::string> Messages;
    std::vector<GameToken*> Speakers;
    std::optional<GameToken::TypeEnum> SelectedTokenType;
    bool ChatIsOpen = false;

private:
    void Record(const char* call) {
        if (RecordCalls) Calls.emplace_back(call);
    }

    LevelController* _levelController;
    bool _startOnLoad;
};
