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

namespace {

// The listeners of the clicks under way, one stack for every button: room is made when listeners are
// added, so a click allocates nothing.
constexpr size_t SnapshotRoom = 64;
std::vector<std::shared_ptr<const std::function<void()>>>& Snapshots() {
    static std::vector<std::shared_ptr<const std::function<void()>>> snapshots;
    return snapshots;
}

}  // namespace

int Button::AddListener(std::function<void()> listener) {
    int id = _nextId++;
    if (Snapshots().capacity() < SnapshotRoom) Snapshots().reserve(SnapshotRoom);
    _listeners.emplace_back(id, std::make_shared<const std::function<void()>>(std::move(listener)));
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
    // A listener may remove listeners, destroy the button or click another one; call a snapshot.
    auto& snapshots = Snapshots();
    const size_t first = snapshots.size();
    for (const auto& [id, listener] : _listeners) snapshots.push_back(listener);
    const size_t end = snapshots.size();
    for (size_t i = first; i < end; ++i) {
        const std::shared_ptr<const std::function<void()>> listener = snapshots[i];
        if (listener && *listener) (*listener)();
    }
    snapshots.resize(first);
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
