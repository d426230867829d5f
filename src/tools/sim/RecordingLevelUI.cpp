/*
 * Stores the level flow's reports for later reading. With RecordCalls off, names, messages and
 * speakers are dropped, while counters, eliminated stars and the last reason are still kept.
 */
#include "tools/sim/RecordingLevelUI.h"

#include <algorithm>

#include "board/LevelController.h"
#include "ui/level/MessageData.h"

void RecordingLevelUI::LevelLoaded(bool showIntro) {
    Record(showIntro ? "LevelLoaded(intro)" : "LevelLoaded");
    // Called after recording, so reports made by the start itself follow "LevelLoaded".
    if (_startOnLoad) _levelController->StartGame();
}

void RecordingLevelUI::StarEliminated(int star) {
    Record("StarEliminated");
    StarsEliminated.push_back(star);
}

void RecordingLevelUI::LevelOver(UI::GameOver::Reason reason) {
    Record("LevelOver");
    LastReason = reason;
}

void RecordingLevelUI::ShowMessage(const MessageData& message, int countLeft) {
    Record("ShowMessage");
    if (RecordCalls) Messages.push_back(message.Content() + "/" + std::to_string(countLeft));
}

void RecordingLevelUI::MarkSpeaker(GameToken* token) {
    Record("MarkSpeaker");
    if (RecordCalls) Speakers.push_back(token);
}

int RecordingLevelUI::Count(const std::string& call) const {
    return int(std::count(Calls.begin(), Calls.end(), call));
}

// Empties what was recorded but leaves the settings: RecordCalls, SelectedTokenType and
// ChatIsOpen. The reason must go too, since SimSession::Over reads it.
void RecordingLevelUI::Clear() {
    Calls.clear();
    InputCount = 0;
    MovePlayedCount = 0;
    StarsEliminated.clear();
    LastReason.reset();
    Messages.clear();
    Speakers.clear();
}
