#include "ui/level/LevelUI.h"

#include "board/LevelController.h"
#include "ui/level/Editor.h"

namespace UI {

namespace {

// Shows nothing and starts play as soon as a level is loaded.
class PlainLevelUI final : public ILevelUI {
public:
    explicit PlainLevelUI(LevelController* levelController) : _levelController(levelController) {}
    void Show() override {}
    void Hide() override {}
    void LevelFileNotFound() override {}
    // With no intro to wait for, play starts inside this call, whatever the flag says.
    void LevelLoaded(bool) override { _levelController->StartGame(); }
    void Input() override {}
    void MovePlayed() override {}
    void StarEliminated(int) override {}
    void UpdateRoundCounter() override {}
    void LevelOver(LevelOverReason) override {}
    void StarEliminatedAnimationEnd() override {}
    std::optional<GameToken::TypeEnum> GetSelectedTokenType() override { return std::nullopt; }
    bool ChatOpen() override { return false; }
    void ShowInGameChat() override {}
    void HideInGameChat() override {}
    void ShowMessage(const MessageData&, int) override {}
    void HideMessage() override {}
    void MarkSpeaker(GameToken*) override {}
    void UnmarkSpeaker() override {}

private:
    LevelController* _levelController;
};

}  // namespace

// The factories are moved into _screens first and called from there, since the parameter is empty
// afterwards. An unset factory and one that returns null both lead to PlainLevelUI.
LevelUI::LevelUI(GameController* gameController, LevelController* levelController, Screens screens)
    : _gameController(gameController), _levelController(levelController), _screens(std::move(screens)) {
    if (_screens.Level) _level = _screens.Level(gameController, levelController);
    if (!_level) _level = std::make_unique<PlainLevelUI>(levelController);
    _current = _level.get();
}

LevelUI::~LevelUI() = default;

void LevelUI::SetCurrent(ActionController::GameModeEnum mode) {
    if (mode == ActionController::GameModeEnum::Editor) {
        // Without a factory, or when it returns null, _editor stays empty: the level screen is
        // shown instead, and the next switch to editor mode tries again.
        if (!_editor && _screens.Editor) _editor = _screens.Editor(_gameController, _levelController);
        if (!_editor) {
            _current = _level.get();
            return;
        }
        _current = _editor.get();
    } else {
        _current = _level.get();
    }
}

void LevelUI::ShowEditorStatus(const std::string& text) {
    // The cast gives null when no editor has been made yet or the screen is of another type; the
    // text is then dropped, not kept for later.
    if (auto* editor = dynamic_cast<UI::Editor*>(_editor.get())) editor->SetStatus(text);
}

}  // namespace UI
