#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Button::Awake() {
    Selectable::Awake();
    ApplyTint();
}

void Button::Update() {
    ApplyTint();
}

void Button::ApplyTint() {
    // Kept apart from the graphic's colour, which fades and flashes animate on their own.
    if (!TargetGraphic) return;
    Color c = !IsInteractable() ? DisabledColor : _pressed ? PressedColor : NormalColor;
    TargetGraphic->SetTint(c);
}

int Button::AddListener(std::function<void()> listener) {
    int id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void Button::RemoveListener(int id) {
    _listeners.erase(
        std::remove_if(_listeners.begin(), _listeners.end(), [id](auto& l) { return l.first == id; }),
        _listeners.end());
}

void Button::RemoveAllListeners() {
    _listeners.clear();
}

void Button::Click() {
    // A listener may remove listeners or destroy the button; call a snapshot.
    auto snapshot = _listeners;
    for (auto& [id, listener] : snapshot)
        if (listener) listener();
}

void Button::OnPointerDown() {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(bool inside) {
    bool wasPressed = _pressed;
    _pressed = false;
    ApplyTint();
    if (wasPressed && inside && IsInteractable()) Click();
}

}  // namespace engine
