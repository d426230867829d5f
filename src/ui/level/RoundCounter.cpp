/*
 * Keeps two copies of the counter's picture and number, one on show and one waiting a picture's
 * height above it. SetRound writes the new value into the waiting pair and queues the roll, and
 * the callbacks then copy it into the pair on show. Reset writes to the shown pair directly and
 * queues nothing.
 */
#include "ui/level/RoundCounter.h"

#include <string>

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/RoundsCountDownAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "services/SpriteManager.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

RoundCounter::RoundCounter(UIFactory& factory, SpriteManager&, CustomAnimator* animator, Transform* parent)
    : _animator(animator), _spriteManager(SpriteManager::GetInstance()) {
    _container = factory.CreateContainer(parent, "CounterContainer");
    auto* rect = _container->SceneObject().GetComponent<LayoutRect>();
    rect->AnchorMin = {0.5f, 0.5f};
    rect->AnchorMax = {0.5f, 0.5f};
    rect->Pivot = {0.5f, 0.5f};
    rect->AnchoredPosition = {0, 1010};
    _container->SceneObject().Transform().LocalScale = {1, 1, 1};
    Transform* containerTransform = &_container->SceneObject().Transform();

    SpritePtr plain = _spriteManager.GetCounterSprite(20);
    // The row distance is the height of one picture: at a height of 120, row 1 starts at y = 120
    // and the roll moves by -120. Without a sprite it is 0 and the rows coincide.
    float h = plain ? plain->NativeSize().Y : 0;
    for (int i = 0; i < 2; ++i) {
        SceneObject* image =
            factory.PrepareImage(containerTransform, "CounterImage", {-10, h * float(i), 0}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {1, 0.5f}, _spriteManager.GetCounterSprite(-1));
        _sprites[i] = image->GetComponent<Image>();
        Text* text = factory.PrepareText(containerTransform, "20", "CounterText", 100, {10, h * float(i), 0},
                                         {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, Config::TextColor);
        text->SceneObject().GetComponent<LayoutRect>()->Pivot = {0, 0.5f};
        text->Font = Config::TextFont();
        auto* fitter = text->SceneObject().AddComponent<SizeFitter>();
        fitter->HorizontalFit = SizeFitter::FitMode::PreferredSize;
        fitter->VerticalFit = SizeFitter::FitMode::PreferredSize;
        _text[i] = text;
    }
    _sprites[1]->Color.A = 0;
    _text[1]->Color.A = 0;

    _textAnimation = std::make_unique<RoundsCountDownAnimation>(_text[1], _text[0], -h,
                                                                Easing::EaseInOutCubic, AnimationDuration);
    // Reads the waiting label when the callback runs, so it takes whatever SetRound wrote last.
    _textAnimation->SetCallback([this] { _text[0]->SetText(_text[1]->Content); });
    _spriteAnimation = std::make_unique<RoundsCountDownAnimation>(_sprites[1], _sprites[0], -h,
                                                                  Easing::EaseInOutCubic, AnimationDuration);
    _spriteAnimation->SetCallback([this] { _sprites[0]->Sprite = _sprites[1]->Sprite; });
}

// Defined here because the header only forward-declares the animation type, and unique_ptr needs
// the complete type to delete it.
RoundCounter::~RoundCounter() = default;

void RoundCounter::Reset(int round) {
    _text[0]->SetText(std::to_string(round));
    _sprites[0]->Sprite = _spriteManager.GetCounterSprite(round);
}

void RoundCounter::SetRound(int round) {
    _text[1]->SetText(std::to_string(round));
    _animator->AddAnimationJob(_textAnimation.get());
    SpritePtr sprite = _spriteManager.GetCounterSprite(round);
    // The number rolls on every call, the picture only when it differs from the one last put in
    // the waiting image. Rounds that share a sprite therefore move just the number.
    if (sprite != _sprites[1]->Sprite) {
        _sprites[1]->Sprite = sprite;
        _animator->AddAnimationJob(_spriteAnimation.get());
    }
}

}  // namespace UI
