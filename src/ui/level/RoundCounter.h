#pragma once
// The count of rounds left near the top of the screen, with a picture of its own for the last three
// rounds; each change rolls the old number down and out and the new one in from above. A plain class
// made once by the level screen, which owns it and fades its container at level end.
#include <array>
#include <memory>

namespace engine {
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine
class CustomAnimator;
class RoundsCountDownAnimation;
class SpriteManager;
class UIFactory;

namespace UI {

class RoundCounter {
public:
    static constexpr float AnimationDuration = 0.3f;

    // The sprite manager argument is not used: the counter takes the singleton.
    RoundCounter(UIFactory& factory, SpriteManager& spriteManager, CustomAnimator* animator,
                 engine::Transform* parent);
    ~RoundCounter();
    RoundCounter(const RoundCounter&) = delete;
    RoundCounter& operator=(const RoundCounter&) = delete;

    engine::CanvasGroup* Container() const { return _container; }
    // Shows round at once, without animation.
    void Reset(int round);
    // Rolls round in.
    void SetRound(int round);

    // [0] the element shown, [1] the incoming one.
    engine::Image* Sprite(int i) const { return _sprites[i]; }
    engine::Text* Label(int i) const { return _text[i]; }

private:
    CustomAnimator* _animator;
    SpriteManager& _spriteManager;
    engine::CanvasGroup* _container = nullptr;
    std::array<engine::Image*, 2> _sprites{};
    std::array<engine::Text*, 2> _text{};
    std::unique_ptr<RoundsCountDownAnimation> _textAnimation;
    std::unique_ptr<RoundsCountDownAnimation> _spriteAnimation;
};

}  // namespace UI
