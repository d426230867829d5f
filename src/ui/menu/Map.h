#pragma once
// The first screen of the menu: the wide picture of the game's world with the path and the level
// buttons, scrolled sideways by the pointer. It opens with the current level a quarter of a screen from
// the left, and gives way to a neighbouring screen only when flicked outward while already at that end.
// Owned by the MenuController; the picture belongs to the menu canvas.
#include <memory>

#include "ui/menu/IMenuScreen.h"

namespace engine {
class LayoutRect;
}
class AnchoredPositionAnimation;
class CustomAnimator;

namespace UI {

class Map : public IMenuScreen {
public:
    static constexpr float ScrollDuration = 0.5f;

    Map(CustomAnimator* animator, engine::LayoutRect* map, float canvasWidth, float currentLevelPosition);
    ~Map() override;

    std::string GetName() override;
    engine::LayoutRect* GetRectTransfrom() override { return _map; }
    void SetPrev() override;
    void SetCurrent() override;
    void SetNext() override;
    void Deactivate() override;
    void ScrollReset() override;
    void ScrollRight(std::function<void()> callback) override;
    void ScrollLeft(std::function<void()> callback) override;
    void HandleDragStart() override;
    void HandleDrag(engine::Vector2 dragVector) override;
    int HandleDragEnd(engine::Vector2 dragVector) override;

    float LeftmostPosition() const { return _leftmostPosition; }
    float RightmostPosition() const { return _rightmostPosition; }
    float ResetPosition() const { return _resetPosition; }

private:
    void Place(float x, float anchor);
    void ScrollTo(float x, std::function<void()> callback);

    engine::LayoutRect* _map;
    float _leftmostPosition = 0;
    float _rightmostPosition = 0;
    float _resetPosition = 0;
    float _dragStartPositionX = 0;
    CustomAnimator* _animator;
    std::unique_ptr<AnchoredPositionAnimation> _positionAnimation;
};

}  // namespace UI
