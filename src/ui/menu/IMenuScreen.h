#pragma once
// A screen of the menu's ring (map, credits, pay what you want, options): its title for the navigation
// bar, the rectangle that slides, its three places beside and in the visible area, and its answers to
// the pointer's drags. HandleDragEnd answers -1 for the previous screen, +1 for the next, 0 for none.
// Owned by the MenuController.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class LayoutRect;
}

class IMenuScreen {
public:
    virtual ~IMenuScreen() = default;
    virtual std::string GetName() = 0;
    virtual engine::LayoutRect* GetRectTransfrom() = 0;
    virtual void SetPrev() = 0;
    virtual void SetCurrent() = 0;
    virtual void SetNext() = 0;
    virtual void Deactivate() = 0;
    virtual void ScrollReset() = 0;
    virtual void ScrollRight(std::function<void()> callback) = 0;
    virtual void ScrollLeft(std::function<void()> callback) = 0;
    virtual void HandleDragStart() = 0;
    virtual void HandleDrag(engine::Vector2 dragVector) = 0;
    virtual int HandleDragEnd(engine::Vector2 dragVector) = 0;
};
