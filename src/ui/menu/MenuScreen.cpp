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
    SceneObject& screen = factory.CreateContainer(parent, name)->gameObject();
    ScreenTransform = screen.GetComponent<LayoutRect>();
    ScreenTransform->pivot = {1, 0.9f};
    float width = Config::ReferenceSize.x;
    if (LayoutRect* parentRect = parent ? parent->gameObject().GetComponent<LayoutRect>() : nullptr)
        if (parentRect->cachedRect().width > 0) width = std::min(width, parentRect->cachedRect().width);
    SceneObject& content = factory.CreateContainer(&screen.transform(), "Content")->gameObject();
    auto* contentRect = content.GetComponent<LayoutRect>();
    contentRect->anchorMin = {0.5f, 0};
    contentRect->anchorMax = {0.5f, 1};
    contentRect->sizeDelta = {width, 0};
    content.transform().localScale = {1, 1, 1};
    _content = &content.transform();
    MenuScreen::SetPrev();
    _name = std::move(name);
    MenuScreen::Deactivate();
}

std::string MenuScreen::GetName() {
    return L10n::_(_name);
}

void MenuScreen::PlaceAt(float left) {
    ScreenTransform->gameObject().SetActive(true);
    ScreenTransform->anchorMin = {left, 0};
    ScreenTransform->anchorMax = {left + 1, 0.9f};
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
    ScreenTransform->gameObject().SetActive(false);
}

void MenuScreen::ScrollRight(std::function<void()> callback) {
    if (callback) callback();
}

void MenuScreen::ScrollLeft(std::function<void()> callback) {
    if (callback) callback();
}

int MenuScreen::HandleDragEnd(Vector2 dragVector) {
    if (dragVector.x > Config::MenuDragToChangeScreen) return -1;
    if (dragVector.x < -Config::MenuDragToChangeScreen) return 1;
    return 0;
}
