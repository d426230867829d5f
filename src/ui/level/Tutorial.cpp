#include "ui/level/Tutorial.h"

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/FadeInAnimation.h"
#include "animation/FadeOutAnimation.h"
#include "animation/ImageAlphaAnimation.h"
#include "board/ILevelFlow.h"
#include "board/LevelData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/SpriteManager.h"
#include "ui/menu/UIFactory.h"

using engine::LayoutRect;
using engine::SceneObject;

namespace UI {

Tutorial::Tutorial(ILevelFlow* levelController, engine::Transform* parent)
    : _levelController(levelController), _animator(AnimationManager::NonBlockingAnimator()) {
    UIFactory& factory = UIFactory::GetInstance();
    _tutorial = factory.CreateContainer(parent, "Tutorial", false, false);
    SceneObject* root = &_tutorial->gameObject();
    root->SetActive(false);
    _tutorial->alpha = 0;
    _tutorial->interactable = true;
    root->transform().localScale = {1, 1, 1};
    factory.MakeButton(root, [this] { HideOverlay(); });
    // The button's picture is the whole panel; only blocksRaycasts decides whether it catches taps.
    _tutorial->blocksRaycasts = false;
    engine::Transform* panel = &root->transform();

    SceneObject* overlay = factory.PrepareImage(panel, "Overlay", {0, 0, 0});
    overlay->SetActive(false);
    _overlay = overlay->GetComponent<engine::Image>();
    _icon = factory.PrepareImage(panel, "Icon", {0, 0, 0})->GetComponent<engine::Image>();
    // Low on the screen, under the chat: the chat stands at 18 % of the height and would sit on a text
    // box reaching up to 30 %.
    _text = factory.PrepareText(panel, "Text", 100, {0, 0, 0}, {0.35f, TextBottom}, {0.8f, TextTop},
                                {0.5f, 0.5f}, Config::TextColor);
    _text->text.clear();
    // A long tutorial text shrinks to its box instead of running over the chat.
    _text->resizeTextForBestFit = true;
    _text->resizeTextMinSize = 40;
    _text->resizeTextMaxSize = 100;
    _text->alignment = engine::Text::TextAnchor::MiddleCenter;
    _text->layoutRect()->SetOffsetMin({0, 0});
    _text->layoutRect()->SetOffsetMax({0, 0});
    _textIcon = factory.PrepareImage(&_text->gameObject().transform(), "Icon", {0, 0, 0})
                    ->GetComponent<engine::Image>();

    _showAnimation = std::make_unique<FadeInAnimation>(_tutorial, Easing::Linear, AnimationsDuration);
    _hideAnimation = std::make_unique<FadeOutAnimation>(_tutorial, Easing::Linear, AnimationsDuration);
    _hideAnimation->SetCallback([this] { _tutorial->gameObject().SetActive(false); });
    _hideOverlayAnimation =
        std::make_unique<ImageAlphaAnimation>(1.0f, 0.0f, Easing::Linear, AnimationsDuration, true);
    _hideOverlayAnimation->AddObjectToAnimate(_overlay);
}

Tutorial::~Tutorial() = default;

bool Tutorial::Visible() const {
    return _tutorial->gameObject().activeSelf();
}

bool Tutorial::OverlayVisible() const {
    return _overlay->gameObject().activeSelf();
}

bool Tutorial::CatchesTaps() const {
    return _tutorial->blocksRaycasts;
}

void Tutorial::Show() {
    LevelData* data = _levelController ? _levelController->GetLevelData() : nullptr;
    if (!data || !data->TutorialIcon) return;
    // A hide still fading from the last attempt would end after this show and take the panel away.
    if (_animator->Contains(_hideAnimation.get()) || _animator->Contains(_hideOverlayAnimation.get()))
        _animator->SkipAllAnimations();
    _tutorial->gameObject().SetActive(true);

    SceneObject* overlay = &_overlay->gameObject();
    if (data->TutorialOverlay) {
        overlay->SetActive(true);
        _overlay->color = {1, 1, 1, 1};
        _overlay->sprite = data->TutorialOverlay;
        _overlay->SetNativeSize();
        _overlay->layoutRect()->anchoredPosition = {0, 342};
        _tutorial->blocksRaycasts = true;
    } else {
        overlay->SetActive(false);
        _tutorial->blocksRaycasts = false;
    }

    if (!data->TutorialText.empty()) {
        _text->gameObject().SetActive(true);
        _icon->gameObject().SetActive(false);
        _text->SetText(data->TutorialText);
        _textIcon->sprite = data->TutorialIcon;
        _textIcon->SetNativeSize();
        LayoutRect* iconRect = _textIcon->layoutRect();
        iconRect->anchorMin = {0, 0.5f};
        iconRect->anchorMax = {0, 0.5f};
        iconRect->pivot = {1, 0.5f};
    } else {
        _text->gameObject().SetActive(false);
        _icon->gameObject().SetActive(true);
        _icon->sprite = data->TutorialIcon;
        _icon->SetNativeSize();
        LayoutRect* iconRect = _icon->layoutRect();
        iconRect->anchorMin = {0.5f, TextBottom};
        iconRect->anchorMax = {0.5f, TextTop};
        iconRect->pivot = {0.5f, 0.5f};
    }

    _hideOverlayAnimation->SetCallback([this] {
        _overlay->gameObject().SetActive(false);
        if (_overlay->sprite) SpriteManager::GetInstance().UnloadSprite(_overlay->sprite);
        _overlay->sprite = nullptr;
    });
    _animator->AddAnimationJob(_showAnimation.get());
}

void Tutorial::Hide() {
    _animator->AddAnimationJob(_hideAnimation.get());
}

void Tutorial::HideOverlay() {
    _animator->AddAnimationJob(_hideOverlayAnimation.get());
    _tutorial->blocksRaycasts = false;
}

}  // namespace UI
