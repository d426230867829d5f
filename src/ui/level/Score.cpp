/*
 * Runs the end-of-level panel as two animation chains. Show starts the first: the overlay fades
 * in, the stars fill, then the status picture grows. Going on with the story or to the donation
 * page stores a follow-up in _nextAction and calls Hide, whose chain empties the stars, shrinks
 * the status and ends in PaperTransition, which runs the follow-up. Restart and level select go
 * straight to the level screen instead. Call Reset before a new Show, since the hiding chain
 * leaves the panel inactive and its parts faded or scaled down.
 */
#include "ui/level/Score.h"

#include "animation/AchievedStarsAnimation.h"
#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/FadeInAnimation.h"
#include "animation/FadeOutAnimation.h"
#include "animation/HideStarsAnimation.h"
#include "animation/SquishAnimation.h"
#include "animation/UniformScaleAnimation.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/Settings.h"
#include "services/SpriteManager.h"
#include "ui/level/Level.h"
#include "ui/level/StoryTeller.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

namespace {
void ClickSound() {
    if (Config::AudioManager) Config::AudioManager->PlaySound(AudioManager::Sound::ButtonClick);
}
}  // namespace

Score::Score(UIFactory& factory, Level* levelUI, LevelController* levelController, StoryTeller* storyTeller,
             SpriteManager& spriteManager, CanvasGroup* parent, CustomAnimator* buttonAnimator)
    : _levelUI(levelUI),
      _levelController(levelController),
      _storyTeller(storyTeller),
      _animator(AnimationManager::DefaultAnimator()),
      _buttonAnimator(buttonAnimator),
      _spriteManager(spriteManager) {
    _container = factory.CreateContainer(&parent->SceneObject().Transform(), "Score");
    // The whole panel is a button too: a tap beside the smaller buttons does the same as Play.
    factory.MakeButton(&_container->SceneObject(), [this] { PlayStory(); });
    Transform* panel = &_container->SceneObject().Transform();

    _status = factory.PrepareImage(panel, "Status", {0, 484, 0})->GetComponent<Image>();
    // Called for its side effect, the result is dropped: any count from 1 to 3 loads all three
    // pictures.
    StatusSprite(1);

    CanvasGroup* stars = factory.CreateContainer(panel, "StarsContainer");
    auto* starsRect = stars->SceneObject().GetComponent<LayoutRect>();
    starsRect->AnchorMin = {0.5f, 0.5f};
    starsRect->AnchorMax = {0.5f, 0.5f};
    starsRect->AnchoredPosition = {0, 150};
    for (int i = 0; i < 3; ++i) {
        // The x positions are -311, 0 and 311. A filled star lies exactly on its empty one, and
        // scale decides which is seen.
        Vector3 position{-311 + 311 * float(i), 0, 0};
        _emptyStars[i] = factory.PrepareImage(&stars->SceneObject().Transform(), "EmptyStar", position,
                                              _spriteManager.GetGUIStarSprite(false, true));
        _filledStars[i] = factory.PrepareImage(&stars->SceneObject().Transform(), "FilledStar", position,
                                               _spriteManager.GetGUIStarSprite(false, false));
    }

    _levelOverReason =
        factory.PrepareText(panel, "", "Reason", 80, {0, 1000, 0}, {1, 1}, {0, 0}, {1, 1}, Config::TextColor);

    _controlElements = factory.CreateContainer(panel, "ControlElements");
    Transform* controls = &_controlElements->SceneObject().Transform();
    _playButton = factory.PrepareImage(controls, "Play", {0, 500, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                       _spriteManager.GetGUIButtonSprite("Play"));
    factory.MakeButton(_playButton, [this] { PlayStory(); });
    SceneObject* levelSelect =
        factory.PrepareImage(controls, "LevelSelect", {-500, 150, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                             _spriteManager.GetGUIButtonSprite("Menu"));
    factory.MakeButton(levelSelect, [this] { LevelSelect(); });
    SceneObject* restart = factory.PrepareImage(controls, "Restart", {0, 150, 0}, {0.45f, 0}, {0.55f, 0},
                                                {0.5f, 0}, _spriteManager.GetGUIButtonSprite("Restart"));
    factory.MakeButton(restart, [this] { RestartLevel(); });
    SceneObject* pwyw = factory.PrepareImage(controls, "Pwyw", {500, 150, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                             _spriteManager.GetGUIButtonSprite("Pwyw"));
    factory.MakeButton(pwyw, [this] { Pwyw(); });

    _showOverlayAnimation = std::make_unique<FadeInAnimation>(parent, Easing::Linear, ShowOverlayDuration);
    _showOverlayAnimation->SetCallback([this] { _levelController->HideGameWorld(); });
    _achievedStarsAnimation = std::make_unique<AchievedStarsAnimation>(_levelController, _filledStars,
                                                                       _emptyStars, ShowStarsDuration);
    _showStatusAnimation =
        std::make_unique<UniformScaleAnimation>(0.0f, 1.0f, Easing::EaseOutBackQuartic, ShowStatusDuration);
    _showStatusAnimation->AddObjectToAnimate(&_status->SceneObject().Transform());
    // The transform is registered once here while every Show queues this same animation, so it has
    // to stay registered after a run.
    _showStatusAnimation->PersistObjects = true;
    // Show queues only the overlay fade; these links bring in the stars and then the status.
    _showOverlayAnimation->AddNext(_achievedStarsAnimation.get());
    _achievedStarsAnimation->AddNext(_showStatusAnimation.get());

    _hideControlElementsAnimation =
        std::make_unique<FadeOutAnimation>(_controlElements, Easing::EaseOutQuint, FadeOutDuration);
    _hideStarsAnimation =
        std::make_unique<HideStarsAnimation>(_levelController, _filledStars, _emptyStars, HideStarsDuration);
    _hideStatusAnimation =
        std::make_unique<UniformScaleAnimation>(1.0f, 0.0f, Easing::EaseInQuartic, HideStatusDuration);
    _hideStatusAnimation->AddObjectToAnimate(&_status->SceneObject().Transform());
    _hideStatusAnimation->PersistObjects = true;
    // The last link of the hiding chain. Without this callback the panel would stay active and the
    // chosen follow-up would not run.
    _hideStatusAnimation->SetCallback([this] { PaperTransition(); });
    _hideStarsAnimation->AddNext(_hideStatusAnimation.get());

    _buttonSquishAnimation = std::make_unique<SquishAnimation>(0.1f, Easing::Linear, 0.75f);
    _buttonSquishAnimation->AddObjectToAnimate(&_playButton->Transform());
    // Queued once, on the separate button animator; Show only calls Play on it. SkipIfAnimating
    // does not ask that animator, so the squish is not what makes a tap count as a skip.
    _buttonAnimator->AddAnimationJob(_buttonSquishAnimation.get());
}

Score::~Score() = default;

// Three stars or a skipped level need no explanation, so the line is hidden. With 2 stars and
// Reason::Moves it reads "no reasonable move"; a reason without a case of its own falls through to
// "no more turns".
void Score::SetReason(GameOver::Reason reason, int stars) {
    SceneObject& line = _levelOverReason->SceneObject();
    if (stars == 3 || reason == GameOver::Reason::Skip) {
        line.SetActive(false);
        return;
    }
    const char* key = reason == GameOver::Reason::Moves   ? "no reasonable move"
                      : reason == GameOver::Reason::Stars ? "no stars left"
                                                          : "no more turns";
    _levelOverReason->SetText(L10n::_(key));
    line.SetActive(true);
}

// Restores the state Show starts from: status and filled stars at scale 0, empty stars at full
// size, controls visible again after their fade-out. It leaves _nextAction and the reason line
// alone.
void Score::Reset() {
    _container->SceneObject().SetActive(false);
    _status->SceneObject().Transform().LocalScale = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        _emptyStars[i]->Transform().LocalScale = {1, 1, 1};
        _emptyStars[i]->SetActive(true);
        _filledStars[i]->Transform().LocalScale = {0, 0, 0};
    }
    _controlElements->SceneObject().SetActive(true);
    _controlElements->Alpha = 1;
}

void Score::Show() {
    _container->SceneObject().SetActive(true);
    _status->Sprite = StatusSprite(_levelController->GetLevelData()->Stars);
    // With a star count outside 1 to 3 there is no sprite, and the picture keeps its former size.
    if (_status->Sprite)
        _status->SceneObject().GetComponent<LayoutRect>()->SizeDelta = _status->Sprite->NativeSize();
    _animator->AddAnimationJob(_showOverlayAnimation.get());
    _buttonAnimator->Play();
}

engine::SpritePtr Score::StatusSprite(int stars) {
    if (stars < 1 || stars > 3) return nullptr;
    std::string language = Settings::GetLang();
    if (language != _statusLanguage) {
        // All three are loaded together, so one language string is enough to tell whether the
        // cache is current. Slot 0 holds the picture for 1 star, hence the i + 1 here and the
        // stars - 1 below.
        for (int i = 0; i < 3; ++i) _statusSprites[size_t(i)] = _spriteManager.GetScoreStatus(i + 1);
        _statusLanguage = std::move(language);
    }
    return _statusSprites[size_t(stars - 1)];
}

// PaperTransition hangs on the stars job through its link to the status, not on the fade of the
// controls. Set _nextAction before calling this.
void Score::Hide() {
    _animator->AddAnimationJob(_hideControlElementsAnimation.get());
    _animator->AddAnimationJob(_hideStarsAnimation.get());
}

// The panel is switched off before the follow-up runs, so it no longer lies over what the
// follow-up shows. _nextAction is kept afterwards, and HasNextAction stays true until LevelSelect
// clears it.
void Score::PaperTransition() {
    _container->SceneObject().SetActive(false);
    if (_nextAction) _nextAction();
}

// True means the tap was used up and the caller must do nothing more. A second tap during Hide
// thus only hurries it along: it returns before _nextAction is assigned, and the first choice
// stands.
bool Score::SkipIfAnimating() {
    if (!_animator->Animates()) return false;
    _animator->SkipAllAnimations();
    return true;
}

void Score::PlayStory() {
    if (SkipIfAnimating()) return;
    ClickSound();
    _nextAction = [this] { _storyTeller->PlayOutro(); };
    Hide();
}

void Score::RestartLevel() {
    if (SkipIfAnimating()) return;
    _levelUI->RestartLevel();
}

// Leaves without the hiding chain, so a follow-up stored earlier is dropped here.
void Score::LevelSelect() {
    if (SkipIfAnimating()) return;
    _levelUI->ShowMenu();
    _nextAction = nullptr;
}

void Score::Pwyw() {
    if (SkipIfAnimating()) return;
    ClickSound();
    _nextAction = [this] { _levelUI->Pwyw(); };
    Hide();
}

}  // namespace UI
