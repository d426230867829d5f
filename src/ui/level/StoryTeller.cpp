/*
 * Plays one story part at a time from a queue of screens. PlayIntro and PlayOutro pick the queue
 * and the follow-up, Start stores them, and Play shows the front screen and removes it. A tap
 * reaches NextSegment, which fades the screen out; the end of that fade calls Play again, until
 * the queue is empty and the follow-up runs. The queue belongs to the level data and is only
 * borrowed, so that data must outlive the part.
 */
#include "ui/level/StoryTeller.h"

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/FadeInAnimation.h"
#include "animation/FadeOutAnimation.h"
#include "board/ILevelFlow.h"
#include "board/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/SpriteManager.h"
#include "ui/level/Level.h"
#include "ui/level/StoryText.h"
#include "ui/menu/UIFactory.h"

using engine::LayoutRect;
using engine::SceneObject;

namespace UI {

StoryTeller::StoryTeller(UIFactory& factory, Level* levelUI, ILevelFlow* levelController,
                         CustomAnimator* animator, SpriteManager& spriteManager, engine::CanvasGroup* parent)
    : _levelUI(levelUI),
      _levelController(levelController),
      _animator(animator),
      _spriteManager(spriteManager) {
    _storyTeller = factory.CreateContainer(&parent->SceneObject().Transform(), "StoryTeller");
    SceneObject* root = &_storyTeller->SceneObject();
    root->Transform().LocalScale = {1, 1, 1};
    factory.MakeButton(root, [this] { NextSegment(); });
    // Nothing is told yet: the story area must not catch the taps meant for the score panel beside it.
    root->SetActive(false);

    SceneObject* image = factory.PrepareImage(&root->Transform(), "Image", {0, 250, 0});
    image->Transform().LocalScale = {1, 1, 1};
    image->SetActive(false);
    _storyImage = image->GetComponent<engine::Image>();

    // The text hangs from where the top edge of the reference screen would be, so that on a taller
    // screen it keeps its place under the picture.
    _storyText = factory.PrepareText(&root->Transform(), "", "Text", Config::StoryTextSize, {0, 0, 0}, {1, 1},
                                     {0.2f, 0.5f}, {0.8f, 0.5f}, Config::TextColor);
    LayoutRect* textRect = _storyText->LayoutRect();
    // With the pivot on the top edge, longer text grows downwards and its first line stays put.
    textRect->Pivot = {0.5f, 1};
    _storyText->Font = Config::TextFont();
    _storyText->SceneObject().Transform().LocalScale = {1, 1, 1};
    auto* fitter = _storyText->SceneObject().AddComponent<engine::SizeFitter>();
    // The width comes from the anchors, 0.2 to 0.8 of the parent; only the height follows the
    // text.
    fitter->HorizontalFit = engine::SizeFitter::FitMode::Unconstrained;
    fitter->VerticalFit = engine::SizeFitter::FitMode::PreferredSize;

    _tapHint = factory.CreateContainer(&root->Transform(), "TapHint", false, false);
    _tapHint->Alpha = 0;
    _tapHintText = factory.PrepareText(&_tapHint->SceneObject().Transform(), "TapHintText", 56, {-70, 50, 0},
                                       {1, 0}, {1, 0}, {1, 0}, Config::TextColor);
    _tapHintText->LayoutRect()->SizeDelta = {700, 90};
    _tapHintText->Alignment = engine::Text::TextAnchor::LowerRight;
    _tapHintText->Color.A = 0.6f;
    _tapHint->SceneObject().SetActive(false);
    _showTapHintAnimation =
        std::make_unique<FadeInAnimation>(_tapHint, Easing::EaseInQuartic, TapHintFadeDuration);

    _showStorySegmentAnimation =
        std::make_unique<FadeInAnimation>(_storyTeller, Easing::Linear, StorySegmentFadeDuration);
    _hideStorySegmentAnimation =
        std::make_unique<FadeOutAnimation>(_storyTeller, Easing::Linear, StorySegmentFadeDuration);
    // Closes the loop from one screen to the next: without it a tap would leave the area faded
    // out.
    _hideStorySegmentAnimation->SetCallback([this] { Play(); });

    _afterIntro = [this] {
        if (_levelUI) _levelUI->HideOverlay();
    };
    _afterOutro = [this] {
        if (_levelUI) _levelUI->NextLevel();
    };
}

StoryTeller::~StoryTeller() = default;

// Takes effect at the next PlayIntro or PlayOutro, since a part already running holds its own
// copy. An empty function is allowed and means nothing follows.
void StoryTeller::SetFollowUps(std::function<void()> afterIntro, std::function<void()> afterOutro) {
    _afterIntro = std::move(afterIntro);
    _afterOutro = std::move(afterOutro);
}

void StoryTeller::Start(const char* type, std::deque<StoryText>* sequence,
                        const std::function<void()>& after) {
    _currentType = type;
    // Play counts up before it uses the number, so the first screen is 1.
    _currentSegment = 0;
    _currentSequence = sequence;
    _afterStoryAction = after;
    Play();
}

void StoryTeller::PlayIntro() {
    LevelData* data = _levelController ? _levelController->GetLevelData() : nullptr;
    // Without level data the sequence is null, which Play treats like an empty one: the follow-up
    // runs at once.
    Start("intro", data ? data->IntroSegment.get() : nullptr, _afterIntro);
}

void StoryTeller::PlayOutro() {
    LevelData* data = _levelController ? _levelController->GetLevelData() : nullptr;
    Start("outro", data ? data->OutroSegment.get() : nullptr, _afterOutro);
}

void StoryTeller::Play() {
    _animator->SkipAllAnimations();
    // If jobs are still running after the skip, nothing has been taken from the queue yet, and a
    // later Play shows the same screen.
    if (_animator->Animates()) return;
    // The content is swapped while the area is fully transparent; the fade-in queued below brings
    // it back.
    _storyTeller->Alpha = 0;
    if (!_currentSequence || _currentSequence->empty()) {
        // The part is over; the story area steps aside so taps reach what comes next.
        _storyTeller->SceneObject().SetActive(false);
        if (_afterStoryAction) {
            // Runs a copy because the follow-up may start another part, and Start would then
            // overwrite _afterStoryAction while it is being executed.
            std::function<void()> after = _afterStoryAction;
            after();
        }
        return;
    }
    // Moved out first because pop_front destroys the element. A part is used up by playing it:
    // started again on the same data, it goes straight to its follow-up.
    StoryText screen = std::move(_currentSequence->front());
    _currentSequence->pop_front();
    // Into the room the page texts were warmed with.
    _storyText->Content.assign(screen.Text());
    _storyText->Color = screen.Color();
    // Measured from the screen centre. With a reference height of 2000 and an offset of 300, the
    // text's top edge sits at 1000 - 300 = 700.
    _storyText->LayoutRect()->AnchoredPosition = {0,
                                                  Config::ReferenceResolution.Y / 2 - float(screen.Offset())};

    // The old picture is released before the next is requested. The last one of a part stays
    // loaded until a later part shows its first screen.
    if (_storyImage->Sprite) {
        _spriteManager.UnloadSprite(_storyImage->Sprite);
        _storyImage->Sprite = nullptr;
    }
    // Counts screens, not pictures: the second intro screen asks for "intro" 2 even if the first
    // had none.
    ++_currentSegment;
    LevelData* data = _levelController ? _levelController->GetLevelData() : nullptr;
    engine::SpritePtr picture =
        data ? _spriteManager.GetStorySegment(data->Name, _currentType, _currentSegment) : nullptr;
    SceneObject* image = &_storyImage->SceneObject();
    if (picture) {
        image->SetActive(true);
        _storyImage->Sprite = picture;
        // Needs the sprite assigned above, as the size is taken from it.
        _storyImage->SetNativeSize();
        _storyImage->LayoutRect()->AnchoredPosition = {0, float(screen.ImageOffset())};
    } else {
        image->SetActive(false);
    }
    _animator->AddAnimationJob(_showStorySegmentAnimation.get());
    if (!_playerHasTapped && !_tapHint->SceneObject().ActiveSelf()) {
        _tapHintText->SetText(L10n::_("Tap to continue"));
        _tapHint->Alpha = 0;
        // Runs on the non-blocking animator, so NextSegment does not take this long fade for a
        // story fade in progress.
        AnimationManager::NonBlockingAnimator()->AddAnimationJob(_showTapHintAnimation.get());
    }
}

void StoryTeller::NextSegment() {
    if (!_playerHasTapped) {
        // A fade still under way runs out on the hidden hint.
        _playerHasTapped = true;
        _tapHint->SceneObject().SetActive(false);
    }
    // Skipping a fade-in shows the screen in full; skipping a fade-out leads through its callback
    // to the next screen. The return keeps the same tap from also starting a new fade-out.
    if (_animator->Animates()) {
        _animator->SkipAllAnimations();
        return;
    }
    _animator->AddAnimationJob(_hideStorySegmentAnimation.get());
}

}  // namespace UI
