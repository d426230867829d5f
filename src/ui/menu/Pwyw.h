#pragma once
// The pay-what-you-want screen of the menu's ring: the donation button with its arched titles, and two
// lines about games without ads; the button opens the "Pwyw" scene. Owned by the MenuController; its
// elements belong to the canvas.
#include "ui/menu/MenuScreen.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class SpriteManager;
class UIFactory;

namespace UI {

class Pwyw : public MenuScreen {
public:
    static constexpr float BottomPivotY = 1.5f;

    Pwyw(UIFactory& factory, SpriteManager& spriteManager, CustomAnimator* animator,
         engine::Transform* parent);

    engine::SceneObject* Icon() const { return _icon; }

private:
    engine::SceneObject* _icon = nullptr;
};

}  // namespace UI
