#pragma once
// The level screen: the interface around the board while a level is played. The top ledge with the
// level number, the skip button, the star slots and the restart and menu buttons; the round counter;
// the chat; the level's bottom picture; the paper overlay that carries the story and the score panel;
// the game-over panel; and, on demand, the tutorial. The level flow reports to it through ILevelUI.
// Made once per game scene by the LevelUI holder, which owns it (tools and tests may give no scene
// driver: leaving the level then does nothing); it owns its panels and animation jobs,
// and its elements belong to the canvas "Level".
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "ui/level/GameOver.h"
#include "ui/level/ILevelUI.h"

namespace engine {
class CanvasGroup;
class Image;
class LayoutRect;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class AnchoredPositionAnimation;
class AnchoredPositionOffsetAnimation;
class CustomAnimator;
class FadeInAnimation;
class FadeOutAnimation;
class GameController;
class ImageAlphaAnimation;
class LevelController;
class LevelData;
class Player;
class SpriteManager;
class UIFactory;

namespace UI {

class Message;
class RoundCounter;
class Score;
class Stars;
class StoryTeller;
class Tutorial;

class Level : public ILevelUI {
public:
    static constexpr float TopLedgeMargin = 50;
    static constexpr float LevelNameAnimationDuration = 0.8f;
    static constexpr float SkipButtonAnimationDuration = 0.8f;
    static constexpr float HideAnimationDuration = 0.5f;
    static constexpr float HideOverlayDuration = 0.5f;
    static constexpr float RestartFromGameOverHalfDuration = 0.5f;
    static constexpr float MenuDepartureDuration = 0.75f;

    Level(UIFactory& factory, GameController* gameController, LevelController* levelController);
    ~Level() override;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void Show() override;
    void Hide() override;
    void LevelFileNotFound() override;
    void LevelLoaded(bool showIntro) override;
    void Input() override;
    void MovePlayed() override;
    void StarEliminated(int star) override;
    void UpdateRoundCounter() override;
    void LevelOver(GameOver::Reason reason) override;
    void StarEliminatedAnimationEnd() override;
    std::optional<GameToken::TypeEnum> GetSelectedTokenType() override { return std::nullopt; }
    bool ChatOpen() override;
    void ShowInGameChat() override;
    void HideInGameChat() override;
    void ShowMessage(const MessageData& message, int countLeft) override;
    void HideMessage() override;
    void MarkSpeaker(GameToken* token) override;
    void UnmarkSpeaker() override;

    void ResetInGame();
    void Reset();
    void SwitchUI(std::function<void()> showUICallback);
    void RestartLevelInGame();
    void ShowMenuInGame();
    void ShowMenu();
    void ShowTutorial();
    void HideTutorial();
    void Pwyw();
    void HideOverlay();
    void HideOverlayCallback();
    void RestartLevel();
    void NextLevel();
    void RestartFromGameOver();

    UI::RoundCounter& RoundCounter() const { return *_roundCounter; }
    UI::Stars& Stars() const { return *_stars; }
    UI::Message& Message() const { return *_message; }
    UI::GameOver& GameOver() const { return *_gameOver; }
    UI::Score& Score() const { return *_score; }
    UI::StoryTeller& StoryTeller() const { return *_storyTeller; }
    UI::Tutorial* Tutorial() const { return _tutorial.get(); }

    float TopLedgeHeight() const { return _topLedgeHeight; }
    engine::CanvasGroup* Canvas() const { return _canvas; }
    engine::CanvasGroup* InGameUI() const { return _inGameUI; }
    engine::LayoutRect* TopLedge() const { return _inGameTopLedge; }
    engine::LayoutRect* SkipButton() const { return _skipButton; }
    engine::Text* LevelName() const { return _levelName; }
    engine::Image* StoryImage() const { return _storyImage; }
    engine::CanvasGroup* Overlay() const { return _overlay; }
    engine::CanvasGroup* OverlayPaper() const { return _overlayPaper; }
    engine::CanvasGroup* GameOverUI() const { return _gameOverUI; }
    // Shown instead of play when the level could not be loaded: what went wrong and the way back.
    engine::CanvasGroup* LoadErrorUI() const { return _loadErrorUI; }
    engine::Text* LoadErrorDetail() const { return _loadErrorDetail; }
    bool LevelNameShown() const { return _levelNameShown; }
    bool SkipButtonShown() const { return _skipButtonShown; }
    // The hidden rest places of the level number and the skip button.
    float LevelNameHiddenY() const { return _topLedgeHeight + 50; }
    float SkipHiddenY() const { return _aboveEdgeOffset + _skipOffset; }
    float SkipRestY() const { return _skipOffset; }

private:
    // Readies what the level shows after its first frame (the story's pictures and pages, the board's
    // tokens, the tutorial, the chat's messages, the score panel's lines), so that none of it is decoded,
    // uploaded or rasterised in a frame of play: the pictures upload on still frames before they show.
    void WarmUp();
    void BuildLoadError(UIFactory& factory, engine::Transform* canvas);
    LevelData& Data() const;
    void PlayClick() const;

    GameController* _gameController;
    LevelController* _levelController;
    CustomAnimator* _animator;
    CustomAnimator* _buttonAnimator;
    Player* _player;
    SpriteManager& _spriteManager;
    UIFactory& _uiFactory;
    engine::CanvasGroup* _canvas = nullptr;
    engine::CanvasGroup* _loadErrorUI = nullptr;
    engine::Text* _loadErrorTitle = nullptr;
    engine::Text* _loadErrorDetail = nullptr;
    engine::CanvasGroup* _inGameUI = nullptr;
    engine::LayoutRect* _inGameTopLedge = nullptr;
    float _topLedgeHeight = 0;
    float _aboveEdgeOffset = 0;
    float _skipOffset = 0;
    engine::Text* _levelName = nullptr;
    bool _levelNameShown = false;
    bool _skipButtonShown = false;
    engine::LayoutRect* _skipButton = nullptr;
    std::unique_ptr<UI::RoundCounter> _roundCounter;
    std::unique_ptr<UI::Stars> _stars;
    engine::CanvasGroup* _controlElements = nullptr;
    engine::Image* _storyImage = nullptr;
    std::unique_ptr<UI::Tutorial> _tutorial;
    std::unique_ptr<UI::Message> _message;
    engine::CanvasGroup* _gameOverUI = nullptr;
    std::unique_ptr<UI::GameOver> _gameOver;
    engine::CanvasGroup* _overlay = nullptr;
    engine::CanvasGroup* _overlayPaper = nullptr;
    std::unique_ptr<UI::StoryTeller> _storyTeller;
    std::unique_ptr<UI::Score> _score;
    std::unique_ptr<AnchoredPositionAnimation> _showLevelNameAnimation;
    std::unique_ptr<AnchoredPositionAnimation> _hideLevelNameAnimation;
    std::unique_ptr<AnchoredPositionAnimation> _showSkipButtonAnimation;
    std::unique_ptr<AnchoredPositionOffsetAnimation> _hideTopLedgeAnimation;
    std::unique_ptr<AnchoredPositionOffsetAnimation> _hideStoryImageAnimation;
    std::unique_ptr<FadeOutAnimation> _hideRoundCounterAnimation;
    std::unique_ptr<FadeOutAnimation> _hideOverlayAnimation;
    std::unique_ptr<FadeOutAnimation> _fadeOutGameOverAnimation;
    std::unique_ptr<FadeInAnimation> _fadeInInGameAnimation;
    // The pictures WarmUp readied, held for the level so that a story page's picture stays decoded after
    // the page turns.
    std::vector<engine::SpritePtr> _warmed;
    // The paper's fade over the whole screen when leaving for the menu; made on the first departure.
    std::unique_ptr<ImageAlphaAnimation> _menuDepartureAnimation;
};

}  // namespace UI
