#pragma once
// The level editor: a plain developer panel over the live board. Load and save a level by name, create
// an empty level of a given size, pick the kind that right clicks paint, choose the kinds the level
// refills from, switch isolated tokens on and off, and read a status line and the rounds played since
// the last load. The level flow reports to it through ILevelUI while editor mode is on. Made by the
// LevelUI holder on the first switch into editor mode and kept (its elements belong to the canvas
// "Editor"); the board itself is only changed through the level flow.
#include <array>
#include <string>

#include "board/GameToken.h"
#include "ui/level/ILevelUI.h"

namespace engine {
class CanvasGroup;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace engine
class CustomAnimator;
class LevelController;
class LevelData;
class SpriteManager;
class UIFactory;

namespace UI {

class Editor : public ILevelUI {
public:
    static constexpr int TokenTypeCount = GameToken::TypeCount;

    Editor(UIFactory& factory, LevelController* levelController);
    ~Editor() override;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    void SetRoundCounter(int round);
    void ChangeTokenTypeForChange(GameToken::TypeEnum type);
    bool GameTokenAllowedToBeBuilt(GameToken::TypeEnum type) const;
    void ToggleGameTokenAllowedToBeBuilt(GameToken::TypeEnum type);
    void UpdateGameTokenBuilderButtons();
    bool IsolatedTokensEnabled() const;
    void ToggleIsolatedTokensEnabled();
    void UpdateIsolatedTokensControl();
    // Reads "SizeX" and "SizeY"; sizes outside 1..8 only show the dimensions error.
    void CreateEmptyLevel();
    // The "Load" and "Save" buttons.
    void Load();
    void Save();

    void Show() override;
    void Hide() override;
    void LevelFileNotFound() override;
    void LevelLoaded(bool showIntro) override;
    void Input() override {}
    void MovePlayed() override;
    void StarEliminated(int star) override;
    void UpdateRoundCounter() override;
    void LevelOver(LevelOverReason reason) override;
    void StarEliminatedAnimationEnd() override {}
    std::optional<GameToken::TypeEnum> GetSelectedTokenType() override { return _tokenTypeForChange; }
    bool ChatOpen() override { return false; }
    void ShowInGameChat() override {}
    void HideInGameChat() override {}
    void ShowMessage(const MessageData& message, int countLeft) override;
    void HideMessage() override;
    void MarkSpeaker(GameToken*) override {}
    void UnmarkSpeaker() override {}

    // Shown for a problem the level flow reports, or for one found before asking it (a switch to the
    // game with a board that cannot be played).
    void SetStatus(const std::string& text);

    engine::CanvasGroup* Container() const { return _container; }
    engine::Text* Status() const { return _status; }
    engine::Text* RoundCounterText() const { return _roundCounter; }
    engine::Text* IsolatedControlText() const { return _isolatedControlText; }
    engine::InputField* LevelName() const { return _levelName; }
    engine::InputField* EmptySizeX() const { return _emptySizeX; }
    engine::InputField* EmptySizeY() const { return _emptySizeY; }
    engine::Image* TokenButton(GameToken::TypeEnum type) const { return _tokenButtons[size_t(type)]; }
    engine::Image* TokenBuilderButton(GameToken::TypeEnum type) const {
        return _tokenBuilderButtons[size_t(type)];
    }
    int RoundsSinceLoad() const { return _roundsSinceLoad; }

private:
    using TokenRow = std::array<engine::Image*, TokenTypeCount>;

    void BuildLoadSave(UIFactory& factory, engine::Transform* canvas);
    void BuildEmptyControl(UIFactory& factory, engine::Transform* canvas);
    void BuildIsolatedControl(UIFactory& factory, engine::Transform* canvas);
    TokenRow BuildTokenRow(UIFactory& factory, engine::Transform* canvas, const char* name, float bottom,
                           float top, void (Editor::*click)(GameToken::TypeEnum));
    void BuildRoundCounter(UIFactory& factory, engine::Transform* canvas);

    LevelController* _levelController;
    CustomAnimator* _animator;
    SpriteManager* _spriteManager;
    LevelData* _levelData = nullptr;
    engine::CanvasGroup* _container = nullptr;
    GameToken::TypeEnum _tokenTypeForChange = GameToken::TypeEnum::Hexa;
    TokenRow _tokenButtons{};
    TokenRow _tokenBuilderButtons{};
    engine::Text* _status = nullptr;
    engine::InputField* _levelName = nullptr;
    engine::InputField* _emptySizeX = nullptr;
    engine::InputField* _emptySizeY = nullptr;
    int _roundsSinceLoad = 0;
    engine::Text* _roundCounter = nullptr;
    engine::Text* _isolatedControlText = nullptr;
};

}  // namespace UI
