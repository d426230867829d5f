#pragma once
// Tells the chapter story between levels on the level screen's paper overlay: a level's intro before it
// starts and its outro after the score panel, one screen of text (with its picture, when there is one)
// per tap, fading between screens. The screens come from the level definition's story queues, which it
// consumes. Built once by the level screen (UI::Level), which owns it; its fades run on the default
// animator, so the board takes no input while they run. Until the player's first tap, a quiet "tap to
// continue" fades in once on the screen shown and then stands still.
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
class CustomAnimator;
class FadeInAnimation;
class FadeOutAnimation;
class ILevelFlow;
class SpriteManager;
class StoryText;
class UIFactory;

namespace UI {

class Level;

class StoryTeller {
public:
    static constexpr float StorySegmentFadeDuration = 0.4f;
    // Slow and late in its start, so a reader sees the hint only after a moment's pause.
    static constexpr float TapHintFadeDuration = 2.4f;

    // parent: the level screen's "Overlay", above its paper.
    StoryTeller(UIFactory& factory, Level* levelUI, ILevelFlow* levelController, CustomAnimator* animator,
                SpriteManager& spriteManager, engine::CanvasGroup* parent);
    ~StoryTeller();
    StoryTeller(const StoryTeller&) = delete;
    StoryTeller& operator=(const StoryTeller&) = delete;

    // The intro ends by fading the overlay away (start of play), the outro by going on to the next level.
    void PlayIntro();
    void PlayOutro();
    // Shows the next screen, or runs the part's follow-up when none is left.
    void Play();
    // A tap: completes a fade in progress, or fades the shown screen out and then shows the next.
    void NextSegment();

    // Replaces what follows the intro and the outro (tools and tests that run without a level screen).
    void SetFollowUps(std::function<void()> afterIntro, std::function<void()> afterOutro);

    engine::CanvasGroup* Group() const { return _storyTeller; }
    engine::Image* Image() const { return _storyImage; }
    engine::Text* Text() const { return _storyText; }
    engine::CanvasGroup* TapHint() const { return _tapHint; }
    engine::Text* TapHintText() const { return _tapHintText; }
    // Forgets the first tap, as for a new player.
    static void ForgetFirstTap() { _playerHasTapped = false; }
    const std::string& CurrentType() const { return _currentType; }
    int CurrentSegment() const { return _currentSegment; }

private:
    void Start(const char* type, std::deque<StoryText>* sequence, const std::function<void()>& after);

    Level* _levelUI;
    ILevelFlow* _levelController;
    CustomAnimator* _animator;
    SpriteManager& _spriteManager;
    engine::CanvasGroup* _storyTeller = nullptr;
    engine::Image* _storyImage = nullptr;
    engine::Text* _storyText = nullptr;
    engine::CanvasGroup* _tapHint = nullptr;
    engine::Text* _tapHintText = nullptr;
    std::unique_ptr<FadeInAnimation> _showTapHintAnimation;
    // For the whole run: a player who has tapped once knows how the story goes on.
    static inline bool _playerHasTapped = false;
    std::string _currentType;
    int _currentSegment = 0;
    std::deque<StoryText>* _currentSequence = nullptr;
    std::function<void()> _afterStoryAction;
    std::unique_ptr<FadeInAnimation> _showStorySegmentAnimation;
    std::unique_ptr<FadeOutAnimation> _hideStorySegmentAnimation;
    std::function<void()> _afterIntro;
    std::function<void()> _afterOutro;
};

}  // namespace UI
