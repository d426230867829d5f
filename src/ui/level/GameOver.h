#pragma once
// The game-over panel of the level screen, shown instead of the score panel when a level ends without
// a star taken: a picture naming the cause with a curved word on either side, a large restart button
// that grows in and keeps squishing, and a small menu button in the corner. A plain class owned by the
// level screen; its elements belong to the screen's "GameOver" container.
#include <functional>
#include <memory>

#include "board/LevelOverReason.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Transform;
}  // namespace engine
class CurvedText;
class CustomAnimator;
class FadeInAnimation;
class SpriteManager;
class SquishAnimation;
class UIFactory;
class UniformScaleAnimation;

namespace UI {

class GameOver {
public:
    // Why a level ended (see board/LevelOverReason.h).
    using Reason = LevelOverReason;

    static constexpr float ShowAnimationDuration = 0.5f;

    GameOver(UIFactory& factory, CustomAnimator* animator, CustomAnimator* buttonAnimator,
             SpriteManager& spriteManager, engine::Transform* groupTransform,
             std::function<void()> restartAction, std::function<void()> menuAction);
    ~GameOver();
    GameOver(const GameOver&) = delete;
    GameOver& operator=(const GameOver&) = delete;

    void Reset();
    void SetReason(Reason reason);
    void Show();

    engine::CanvasGroup* Container() const { return _container; }
    engine::CanvasGroup* ReasonGroup() const { return _reasonContainer; }
    engine::Image* Image() const { return _image; }
    CurvedText* TextPre() const { return _textPre; }
    CurvedText* TextPost() const { return _textPost; }
    engine::CanvasGroup* SecondaryControl() const { return _secondaryControlElements; }
    engine::SceneObject* RestartButton() const { return _restartButton; }

private:
    CustomAnimator* _animator;
    CustomAnimator* _buttonAnimator;
    SpriteManager& _spriteManager;
    engine::CanvasGroup* _container = nullptr;
    engine::CanvasGroup* _reasonContainer = nullptr;
    engine::Image* _image = nullptr;
    CurvedText* _textPre = nullptr;
    CurvedText* _textPost = nullptr;
    engine::CanvasGroup* _controlElements = nullptr;
    engine::CanvasGroup* _secondaryControlElements = nullptr;
    engine::SceneObject* _restartButton = nullptr;
    std::unique_ptr<FadeInAnimation> _showReasonAnimation;
    std::unique_ptr<FadeInAnimation> _showSecondaryControlAnimation;
    std::unique_ptr<UniformScaleAnimation> _showRestartButtonAnimation;
    std::unique_ptr<SquishAnimation> _buttonSquishAnimation;
};

}  // namespace UI
