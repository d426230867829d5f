/*
 * Builds the tutorial panel once, hidden, and then refills it from the current level's data at
 * each Show. The fades are members queued on the shared non-blocking animator, and their callbacks
 * finish the job: the panel or the overlay is switched off only when its fade has ended. Whether
 * the panel catches taps is kept in the group's BlocksRaycasts alone, which Show sets and
 * HideOverlay clears.
 */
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
    SceneObject* root = &_tutorial->SceneObject();
    // Inactive and fully transparent from the start, so Visible answers false until the first Show
    // and the fade-in has nothing to flash.
    root->SetActive(false);
    _tutorial->Alpha = 0;
    _tutorial->Interactable = true;
    root->Transform().LocalScale = {1, 1, 1};
    // The lambda holds this object's address, so the Tutorial has to stay alive as long as the
    // button can be tapped.
    factory.MakeButton(root, [this] { HideOverlay(); });
    // The button's picture is the whole panel; only blocksRaycasts decides whether it catches taps.
    _tutorial->BlocksRaycasts = false;
    engine::Transform* panel = &root->Transform();

    SceneObject* overlay = factory.PrepareImage(panel, "Overlay", {0, 0, 0});
    overlay->SetActive(false);
    _overlay = overlay->GetComponent<engine::Image>();
    _icon = factory.PrepareImage(panel, "Icon", {0, 0, 0})->GetComponent<engine::Image>();
    // Low on the screen, under the chat: the chat stands at 18 % of the height and would sit on a text
    // box reaching up to 30 %.
    _text = factory.PrepareText(panel, "Text", 100, {0, 0, 0}, {0.35f, TextBottom}, {0.8f, TextTop},
                                {0.5f, 0.5f}, Config::TextColor);
    _text->Content.clear();
    // A long tutorial text shrinks to its box instead of running over the chat.
    _text->ResizeTextForBestFit = true;
    _text->ResizeTextMinSize = 40;
    _text->ResizeTextMaxSize = 100;
    _text->Alignment = engine::Text::TextAnchor::MiddleCenter;
    // Zero offsets make the box exactly its anchor rectangle: from 0.35 to 0.8 of the width and
    // from 0.02 to 0.16 of the height.
    _text->LayoutRect()->SetOffsetMin({0, 0});
    _text->LayoutRect()->SetOffsetMax({0, 0});
    _textIcon = factory.PrepareImage(&_text->SceneObject().Transform(), "Icon", {0, 0, 0})
                    ->GetComponent<engine::Image>();

    // The animator is handed raw pointers to these three animations; they stay owned here and must
    // live as long as one of them is queued.
    _showAnimation = std::make_unique<FadeInAnimation>(_tutorial, Easing::Linear, AnimationsDuration);
    _hideAnimation = std::make_unique<FadeOutAnimation>(_tutorial, Easing::Linear, AnimationsDuration);
    _hideAnimation->SetCallback([this] { _tutorial->SceneObject().SetActive(false); });
    _hideOverlayAnimation =
        std::make_unique<ImageAlphaAnimation>(1.0f, 0.0f, Easing::Linear, AnimationsDuration, true);
    _hideOverlayAnimation->AddObjectToAnimate(_overlay);
}

// Defined here because the header only forward-declares the animation classes, and unique_ptr
// needs the complete types to delete them.
Tutorial::~Tutorial() = default;

bool Tutorial::Visible() const {
    // The active flag, not the alpha, decides: the panel counts as visible during a fade-out,
    // until the hide callback runs.
    return _tutorial->SceneObject().ActiveSelf();
}

bool Tutorial::OverlayVisible() const {
    // This is the overlay's own flag. Hide fades the panel and does not clear it.
    return _overlay->SceneObject().ActiveSelf();
}

bool Tutorial::CatchesTaps() const {
    return _tutorial->BlocksRaycasts;
}

void Tutorial::Show() {
    LevelData* data = _levelController ? _levelController->GetLevelData() : nullptr;
    // Without level data or an icon the panel is left as it was; the icon is required even when
    // the level has a text.
    if (!data || !data->TutorialIcon) return;
    // A hide still fading from the last attempt would end after this show and take the panel away.
    if (_animator->Contains(_hideAnimation.get()) || _animator->Contains(_hideOverlayAnimation.get()))
        _animator->SkipAllAnimations();
    // Must come after the skip above, so that a deactivation by the hide callback cannot outlast
    // it.
    _tutorial->SceneObject().SetActive(true);

    SceneObject* overlay = &_overlay->SceneObject();
    if (data->TutorialOverlay) {
        overlay->SetActive(true);
        // An earlier overlay fade ends at alpha 0, so the picture has to be made opaque again
        // before it is reused.
        _overlay->Color = {1, 1, 1, 1};
        _overlay->Sprite = data->TutorialOverlay;
        _overlay->SetNativeSize();
        _overlay->LayoutRect()->AnchoredPosition = {0, 342};
        _tutorial->BlocksRaycasts = true;
    } else {
        overlay->SetActive(false);
        _tutorial->BlocksRaycasts = false;
    }

    if (!data->TutorialText.empty()) {
        _text->SceneObject().SetActive(true);
        _icon->SceneObject().SetActive(false);
        _text->Content.assign(data->TutorialText);
        _textIcon->Sprite = data->TutorialIcon;
        _textIcon->SetNativeSize();
        LayoutRect* iconRect = _textIcon->LayoutRect();
        iconRect->AnchorMin = {0, 0.5f};
        iconRect->AnchorMax = {0, 0.5f};
        // The icon's right edge is pinned to the middle of the text box's left edge, so it stands
        // beside the text at whatever native width it has.
        iconRect->Pivot = {1, 0.5f};
    } else {
        _text->SceneObject().SetActive(false);
        _icon->SceneObject().SetActive(true);
        _icon->Sprite = data->TutorialIcon;
        _icon->SetNativeSize();
        LayoutRect* iconRect = _icon->LayoutRect();
        // With the pivot in the middle, the icon's centre lies halfway up the band, at 0.09 of the
        // panel's height.
        iconRect->AnchorMin = {0.5f, TextBottom};
        iconRect->AnchorMax = {0.5f, TextTop};
        iconRect->Pivot = {0.5f, 0.5f};
    }

    // The callback reads the sprite when the fade ends, not now. Clearing it after the unload
    // keeps a second HideOverlay from unloading the same sprite again.
    _hideOverlayAnimation->SetCallback([this] {
        _overlay->SceneObject().SetActive(false);
        if (_overlay->Sprite) SpriteManager::GetInstance().UnloadSprite(_overlay->Sprite);
        _overlay->Sprite = nullptr;
    });
    _animator->AddAnimationJob(_showAnimation.get());
}

void Tutorial::Hide() {
    _animator->AddAnimationJob(_hideAnimation.get());
}

void Tutorial::HideOverlay() {
    _animator->AddAnimationJob(_hideOverlayAnimation.get());
    // Cleared at once and not at the end of the fade, so the next tap already passes through while
    // the picture is still fading.
    _tutorial->BlocksRaycasts = false;
}

}  // namespace UI
