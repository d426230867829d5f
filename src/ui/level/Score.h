#pragma once
// The panel shown on the overlay when a level ends with at least one star taken: the result picture,
// three large stars filled one by one, the line saying why the level ended, and the buttons to go on
// with the story, restart, pick a level or donate. A plain class made once by the level screen, which
// owns it; its elements belong to the overlay.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "ui/level/GameOver.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class AchievedStarsAnimation;
class CustomAnimator;
class FadeInAnimation;
class FadeOutAnimation;
class HideStarsAnimation;
class LevelController;
class SpriteManager;
class SquishAnimation;
class UIFactory;
class UniformScaleAnimation;

namespace UI {

class Level;
class StoryTeller;

class Score {
public:
    static constexpr float ShowOverlayDuration = 0.4f;
    static constexpr float ShowStarsDuration = 1.0f;
    static constexpr float ShowStatusDuration = 0.4f;
    static constexpr float FadeOutDuration = 0.8f;
    static constexpr float HideStarsDuration = 0.8f;
    static constexpr float HideStatusDuration = 0.3f;

    Score(UIFactory& factory, Level* levelUI, LevelController* levelController, StoryTeller* storyTeller,
          SpriteManager& spriteManager, engine::CanvasGroup* parent, CustomAnimator* buttonAnimator);
    ~Score();
    Score(const Score&) = delete;
    Score& operator=(const Score&) = delete;

    void SetReason(GameOver::Reason reason, int stars);
    void Reset();
    void Show();
    void Hide();
    void PaperTransition();

    void PlayStory();
    void RestartLevel();
    void LevelSelect();
    void Pwyw();

    engine::CanvasGroup* Container() const { return _container; }
    engine::Image* Status() const { return _status; }
    engine::Text* Reason() const { return _levelOverReason; }
    engine::SceneObject* FilledStar(int i) const { return _filledStars[i]; }
    engine::SceneObject* EmptyStar(int i) const { return _emptyStars[i]; }
    engine::CanvasGroup* ControlElements() const { return _controlElements; }
    engine::SceneObject* PlayButton() const { return _playButton; }
    bool HasNextAction() const { return bool(_nextAction); }

private:
    // While the default animator runs, a tap only completes its jobs.
    bool SkipIfAnimating();
    // The status picture of 1 to 3 stars in the language of the game, looked up when the panel is made
    // (again only if the language changed since): showing the panel allocates nothing.
    engine::SpritePtr StatusSprite(int stars);

    Level* _levelUI;
    LevelController* _levelController;
    StoryTeller* _storyTeller;
    CustomAnimator* _animator;
    CustomAnimator* _buttonAnimator;
    SpriteManager& _spriteManager;
    engine::CanvasGroup* _container = nullptr;
    engine::Image* _status = nullptr;
    std::array<engine::SceneObject*, 3> _filledStars{};
    std::array<engine::SceneObject*, 3> _emptyStars{};
    engine::Text* _levelOverReason = nullptr;
    engine::CanvasGroup* _controlElements = nullptr;
    engine::SceneObject* _playButton = nullptr;
    std::string _statusLanguage;
    std::array<engine::SpritePtr, 3> _statusSprites{};
    std::function<void()> _nextAction;
    std::unique_ptr<FadeInAnimation> _showOverlayAnimation;
    std::unique_ptr<AchievedStarsAnimation> _achievedStarsAnimation;
    std::unique_ptr<UniformScaleAnimation> _showStatusAnimation;
    std::unique_ptr<FadeOutAnimation> _hideControlElementsAnimation;
    std::unique_ptr<HideStarsAnimation> _hideStarsAnimation;
    std::unique_ptr<UniformScaleAnimation> _hideStatusAnimation;
    std::unique_ptr<SquishAnimation> _buttonSquishAnimation;
};

}  // namespace UI
