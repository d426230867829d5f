/*
 * Builds the game-over panel and brings it in with three animations on the level screen's
 * animator. Reset hides the panel and puts its parts back to their invisible start, SetReason
 * fills in the words and picture, and Show then activates it and reveals the parts. When the
 * restart button has grown in, a second animator takes over and squishes it until Reset stops that
 * animator.
 */
#include "ui/level/GameOver.h"

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/FadeInAnimation.h"
#include "animation/SquishAnimation.h"
#include "animation/UniformScaleAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/SpriteManager.h"
#include "ui/menu/CurvedText.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

GameOver::GameOver(UIFactory& factory, CustomAnimator* animator, CustomAnimator* buttonAnimator,
                   SpriteManager& spriteManager, Transform* groupTransform,
                   std::function<void()> restartAction, std::function<void()> menuAction)
    : _animator(animator), _buttonAnimator(buttonAnimator), _spriteManager(spriteManager) {
    // The group's object must carry a CanvasGroup, as Reset and Show use it without a check.
    _container = groupTransform->SceneObject().GetComponent<CanvasGroup>();
    _reasonContainer = factory.CreateContainer(groupTransform, "Reason");
    Transform* reason = &_reasonContainer->SceneObject().Transform();
    _image = factory
                 .PrepareImage(reason, "Image", {0, -290, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                               _spriteManager.GetGameOverReason(Reason::Rounds))
                 ->GetComponent<engine::Image>();
    // The two words are pinned 120 to either side of the centre, the first by its right edge and
    // the second by its left. They grow outwards, so a longer translation does not run into the
    // picture.
    _textPre = factory.PrepareCurvedText(reason, "TextPre", 160, 25, 1, {-120, -290, 0}, {0.5f, 1}, {0.5f, 1},
                                         {1, 0.5f});
    _textPost = factory.PrepareCurvedText(reason, "TextPost", 160, 25, 1, {120, -290, 0}, {0.5f, 1},
                                          {0.5f, 1}, {0, 0.5f});

    _controlElements = factory.CreateContainer(groupTransform, "Control");
    Transform* control = &_controlElements->SceneObject().Transform();
    // The menu button sits in a group of its own because it fades in, while the restart button
    // beside that group is scaled.
    _secondaryControlElements = factory.CreateContainer(control, "Control");
    _restartButton = factory.PrepareImage(control, "Restart", {0, 261, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                          _spriteManager.GetGUIButtonSprite("GameOverRestartButton"));
    _restartButton->Transform().LocalScale = {0, 0, 0};
    factory.MakeButton(_restartButton, std::move(restartAction));
    SceneObject* menu =
        factory.PrepareImage(&_secondaryControlElements->SceneObject().Transform(), "Menu", {-50, -50, 0},
                             {1, 1}, {1, 1}, {1, 1}, _spriteManager.GetGUIButtonSprite("Menu"));
    factory.MakeButton(menu, std::move(menuAction));

    _showReasonAnimation =
        std::make_unique<FadeInAnimation>(_reasonContainer, Easing::Linear, ShowAnimationDuration);
    _showSecondaryControlAnimation =
        std::make_unique<FadeInAnimation>(_secondaryControlElements, Easing::Linear, ShowAnimationDuration);
    _showRestartButtonAnimation =
        std::make_unique<UniformScaleAnimation>(0.0f, 1.0f, Easing::EaseOutBack, ShowAnimationDuration);
    _showRestartButtonAnimation->AddObjectToAnimate(&_restartButton->Transform());
    // The button is attached once here and must stay attached, because the animation runs again at
    // each game over.
    _showRestartButtonAnimation->PersistObjects = true;
    _buttonSquishAnimation = std::make_unique<SquishAnimation>(0.1f, Easing::Linear, 0.75f);
    _buttonSquishAnimation->AddObjectToAnimate(&_restartButton->Transform());
    // The squish waits for the growth to end, since both animations work on the same scale.
    // Resetting its time lets it begin from its start each time.
    _showRestartButtonAnimation->SetCallback([this] {
        _buttonSquishAnimation->ResetTime();
        _buttonAnimator->Play();
    });
    _buttonAnimator->AddAnimationJob(_buttonSquishAnimation.get());
}

GameOver::~GameOver() = default;

void GameOver::Reset() {
    _container->SceneObject().SetActive(false);
    // The level screen fades this whole group out on a restart, so its alpha has to be restored
    // along with the parts.
    _container->Alpha = 1;
    _reasonContainer->Alpha = 0;
    _secondaryControlElements->Alpha = 0;
    _restartButton->Transform().LocalScale = {0, 0, 0};
    _buttonAnimator->Stop();
}

void GameOver::SetReason(Reason reason) {
    // These words serve Rounds and Skip; the branches below replace them for the other two
    // reasons.
    const char* pre = "time";
    const char* post = "over";
    if (reason == Reason::Moves) {
        pre = "can't";
        post = "move";
    } else if (reason == Reason::Stars) {
        pre = "stars";
        post = "gone";
    }
    _textPre->SetText(L10n::_(pre));
    _textPost->SetText(L10n::_(post));
    // A skipped level never comes here without stars; it keeps the rounds picture if it does.
    SpritePtr picture = _spriteManager.GetGameOverReason(reason == Reason::Skip ? Reason::Rounds : reason);
    _image->Sprite = picture;
    // Without a picture there is no native size to take, so the image keeps the size it had.
    if (picture) _image->SetNativeSize();
}

void GameOver::Show() {
    if (Config::AudioManager) Config::AudioManager->PlaySound(AudioManager::Sound::GameOver);
    // Activating the group reveals nothing yet: after Reset the two groups have alpha 0 and the
    // button has scale 0. Reset and SetReason must therefore come before Show.
    _container->SceneObject().SetActive(true);
    _animator->AddAnimationJob(_showReasonAnimation.get());
    _animator->AddAnimationJob(_showSecondaryControlAnimation.get());
    _animator->AddAnimationJob(_showRestartButtonAnimation.get());
}

}  // namespace UI
