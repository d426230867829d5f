/*
 * Builds each slot from two images, the empty star in place and the filled one a star's height
 * above it at zero alpha. Turning a slot moves both down by that height while they cross-fade;
 * Revert runs the same movement upwards with the fades swapped. SetStarToAnimate only registers a
 * slot, and Animate then queues the movement and both fades. Reset puts the images back without
 * animation.
 */
#include "ui/level/Stars.h"

#include <algorithm>

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "services/SpriteManager.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

Stars::Stars(UIFactory& factory, CustomAnimator* animator, SpriteManager& spriteManager, Transform* parent,
             float height)
    : _animator(animator),
      _spriteManager(spriteManager),
      _spriteSize(height),
      _positionOffsetAnimation({0, -height, 0}, Easing::EaseInOutCubic, AnimationDuration),
      _positionReverseOffsetAnimation({0, height, 0}, Easing::EaseInOutCubic, AnimationDuration),
      _fadeInAnimation(0, 1, Easing::EaseInOutCubic, AnimationDuration),
      _fadeOutAnimation(1, 0, Easing::EaseInOutCubic, AnimationDuration) {
    CanvasGroup* container = factory.CreateContainer(parent, "StarsContainer");
    auto* containerRect = container->SceneObject().GetComponent<LayoutRect>();
    containerRect->AnchorMin = {0, 1};
    containerRect->AnchorMax = {1, 1};
    containerRect->SizeDelta.Y = 0;
    Transform* slots = &container->SceneObject().Transform();
    for (int i = 0; i < Count; ++i) {
        for (int row = 0; row < 2; ++row) {
            bool top = row == 1;
            // Slots are one star width apart after the margin: with a height of 100, slot 2 starts
            // at x = 50 + 2 * 100 = 250.
            SceneObject* obj =
                factory.PrepareImage(slots, top ? "StarTop" : "StarBottom",
                                     {Offset + float(i) * _spriteSize, top ? _spriteSize : 0, 0}, {0, 1},
                                     {0, 1}, {0, 1}, _spriteManager.GetGUIStarSprite(true, !top));
            obj->GetComponent<LayoutRect>()->SizeDelta = {_spriteSize, _spriteSize};
            _stars[row][i] = obj->GetComponent<Image>();
        }
    }
    // Gives the top images their zero alpha, which the loop above does not set.
    Reset();
}

// Writes position, sprite and colour of both rows outright, so it works from any state the slots
// were left in.
void Stars::Reset() {
    for (int i = 0; i < Count; ++i) {
        Image* bottom = _stars[0][i];
        Image* top = _stars[1][i];
        bottom->SceneObject().GetComponent<LayoutRect>()->AnchoredPosition = {Offset + float(i) * _spriteSize,
                                                                              0};
        bottom->Sprite = _spriteManager.GetGUIStarSprite(true, true);
        bottom->Color = Color::White();
        top->SceneObject().GetComponent<LayoutRect>()->AnchoredPosition = {Offset + float(i) * _spriteSize,
                                                                           _spriteSize};
        top->Sprite = _spriteManager.GetGUIStarSprite(true, false);
        top->Color = Color{1, 1, 1, 0};
    }
}

void Stars::SetStarToAnimate(int number) {
    // Numbers outside 0 to 2 are ignored, so a fourth star changes nothing.
    if (number < 0 || number >= Count) return;
    // Both images take the same offset, which keeps them one star height apart. The fade-in gets
    // row 1 here but row 0 in Revert, so slots of one run must not linger in the shared fades for
    // the next.
    _positionOffsetAnimation.AddObjectToAnimate(_stars[0][number]->SceneObject().GetComponent<LayoutRect>());
    _fadeOutAnimation.AddObjectToAnimate(_stars[0][number]);
    _positionOffsetAnimation.AddObjectToAnimate(_stars[1][number]->SceneObject().GetComponent<LayoutRect>());
    _fadeInAnimation.AddObjectToAnimate(_stars[1][number]);
}

void Stars::Animate() {
    _animator->AddAnimationJob(&_positionOffsetAnimation);
    _animator->AddAnimationJob(&_fadeInAnimation);
    _animator->AddAnimationJob(&_fadeOutAnimation);
}

void Stars::Revert(int count) {
    // A count of 5 becomes 3 and -1 becomes 0. The slots below count should be turned already,
    // because the movement is an offset: an unturned slot would end one star height too high.
    count = std::clamp(count, 0, Count);
    for (int i = 0; i < count; ++i) {
        _positionReverseOffsetAnimation.AddObjectToAnimate(
            _stars[0][i]->SceneObject().GetComponent<LayoutRect>());
        _fadeInAnimation.AddObjectToAnimate(_stars[0][i]);
        _positionReverseOffsetAnimation.AddObjectToAnimate(
            _stars[1][i]->SceneObject().GetComponent<LayoutRect>());
        _fadeOutAnimation.AddObjectToAnimate(_stars[1][i]);
    }
    _animator->AddAnimationJob(&_positionReverseOffsetAnimation);
    _animator->AddAnimationJob(&_fadeInAnimation);
    _animator->AddAnimationJob(&_fadeOutAnimation);
}

}  // namespace UI
