#pragma once
// The three star slots at the left end of the top ledge. Each slot shows a faded empty star; when a
// starred token is eliminated, the next slot turns into a faded filled star, and a restart during play
// turns the slots taken back. A plain class made once by the level screen, which owns it; the images
// belong to the ledge.
#include <array>

#include "animation/AnchoredPositionOffsetAnimation.h"
#include "animation/ImageAlphaAnimation.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine
class CustomAnimator;
class SpriteManager;
class UIFactory;

namespace UI {

class Stars {
public:
    static constexpr float Offset = 50;
    static constexpr float AnimationDuration = 0.5f;
    static constexpr int Count = 3;

    // height: the side of a star image (the level screen's top-ledge height).
    Stars(UIFactory& factory, CustomAnimator* animator, SpriteManager& spriteManager,
          engine::Transform* parent, float height);
    Stars(const Stars&) = delete;
    Stars& operator=(const Stars&) = delete;

    void Reset();
    // Registers slot number for the next Animate.
    void SetStarToAnimate(int number);
    void Animate();
    // Turns the slots 0 to count - 1 back into empty stars.
    void Revert(int count);

    // row 0: what a slot shows now ("StarBottom"); row 1: what it turns into ("StarTop").
    engine::Image* Star(int row, int slot) const { return _stars[row][slot]; }
    float SpriteSize() const { return _spriteSize; }

private:
    CustomAnimator* _animator;
    SpriteManager& _spriteManager;
    std::array<std::array<engine::Image*, Count>, 2> _stars{};
    float _spriteSize;
    AnchoredPositionOffsetAnimation _positionOffsetAnimation;
    AnchoredPositionOffsetAnimation _positionReverseOffsetAnimation;
    ImageAlphaAnimation _fadeInAnimation;
    ImageAlphaAnimation _fadeOutAnimation;
};

}  // namespace UI
