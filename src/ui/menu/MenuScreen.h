#pragma once
// A text-and-picture screen of the menu's ring (credits, options, pay what you want): a transparent
// container over the full width and the lower 90 % of the menu canvas, placed one width to the left, in
// view or one width to the right. A flick of more than 25 pixels asks for the neighbouring screen. Its
// content is laid out inside Content(), a band of the interface's width centred on the screen, so that
// a wide window shows the screen as designed rather than stretched. Owned by the MenuController; its
// elements belong to the canvas.
#include <string>

#include "ui/menu/IMenuScreen.h"

namespace engine {
class LayoutRect;
class Transform;
}  // namespace engine
class CustomAnimator;
class UIFactory;

class MenuScreen : public IMenuScreen {
public:
    MenuScreen(UIFactory& factory, engine::Transform* parent, CustomAnimator* animator, std::string name);

    std::string GetName() final;
    engine::LayoutRect* GetRectTransfrom() final { return ScreenTransform; }
    void SetPrev() override;
    void SetCurrent() override;
    void SetNext() override;
    void Deactivate() override;
    void ScrollReset() final {}
    void ScrollRight(std::function<void()> callback) final;
    void ScrollLeft(std::function<void()> callback) final;
    void HandleDragStart() final {}
    void HandleDrag(engine::Vector2) final {}
    int HandleDragEnd(engine::Vector2 dragVector) final;

    // The band of the screen that holds its content.
    engine::Transform* Content() const { return _content; }

protected:
    void PlaceAt(float left);

    engine::LayoutRect* ScreenTransform = nullptr;
    CustomAnimator* _animator;
    std::string _name;

private:
    engine::Transform* _content = nullptr;
};
