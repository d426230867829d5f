/*
 * Builds a ring screen as two nested containers and moves it by its anchors, measured in widths of
 * the parent, so no pixel positions are needed. Construction ends with the screen placed on the
 * left and inactive. Any of the three Set calls activates it again, and Deactivate hides it where
 * it stands.
 */
#include "ui/menu/MenuScreen.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRect.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

MenuScreen::MenuScreen(UIFactory& factory, Transform* parent, CustomAnimator* animator, std::string name)
    : _animator(animator) {
    SceneObject& screen = factory.CreateContainer(parent, name)->SceneObject();
    ScreenTransform = screen.GetComponent<LayoutRect>();
    ScreenTransform->Pivot = {1, 0.9f};
    // The band is never wider than the parent: with a reference width of 1000, a parent of 800
    // gives 800 and one of 1400 gives 1000. A parent whose rectangle has no width yet leaves the
    // reference width.
    float width = Config::ReferenceSize.X;
    if (LayoutRect* parentRect = parent ? parent->SceneObject().GetComponent<LayoutRect>() : nullptr)
        if (parentRect->CachedRect().Width > 0) width = std::min(width, parentRect->CachedRect().Width);
    SceneObject& content = factory.CreateContainer(&screen.Transform(), "Content")->SceneObject();
    auto* contentRect = content.GetComponent<LayoutRect>();
    contentRect->AnchorMin = {0.5f, 0};
    contentRect->AnchorMax = {0.5f, 1};
    contentRect->SizeDelta = {width, 0};
    content.Transform().LocalScale = {1, 1, 1};
    _content = &content.Transform();
    // Must follow the assignment of ScreenTransform, and must come before Deactivate, since
    // placing a screen also activates it.
    MenuScreen::SetPrev();
    _name = std::move(name);
    MenuScreen::Deactivate();
}

std::string MenuScreen::GetName() {
    return L10n::_(_name);
}

void MenuScreen::PlaceAt(float left) {
    ScreenTransform->SceneObject().SetActive(true);
    ScreenTransform->AnchorMin = {left, 0};
    ScreenTransform->AnchorMax = {left + 1, 0.9f};
}

void MenuScreen::SetPrev() {
    PlaceAt(-1);
}

void MenuScreen::SetCurrent() {
    PlaceAt(0);
}

void MenuScreen::SetNext() {
    PlaceAt(1);
}

void MenuScreen::Deactivate() {
    ScreenTransform->SceneObject().SetActive(false);
}

// There is nothing to scroll here, so the callback runs at once and whatever waits for it goes on.
void MenuScreen::ScrollRight(std::function<void()> callback) {
    if (callback) callback();
}

void MenuScreen::ScrollLeft(std::function<void()> callback) {
    if (callback) callback();
}

// Dragging right gives -1, the screen on the left. A drag of exactly the threshold gives 0.
int MenuScreen::HandleDragEnd(Vector2 dragVector) {
    if (dragVector.X > Config::MenuDragToChangeScreen) return -1;
    if (dragVector.X < -Config::MenuDragToChangeScreen) return 1;
    return 0;
}
