#pragma once
// A clickable control: a click is a release over the button that was pressed, while it is interactable;
// its target graphic is tinted while pressed and when disabled. Listeners are parameterless and can be
// added and removed by id. Owned by its scene object.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Color NormalColor{1, 1, 1, 1};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Awake() override;
    void Update() override;

    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    // As if clicked (respects nothing): for tests and tools.
    void Click();
    bool IsPressed() const { return _pressed; }

    void OnPointerDown() override;
    void OnPointerUp(bool inside) override;

private:
    void ApplyTint();

    // Shared, so that a click calls a snapshot of them without copying what they hold.
    std::vector<std::pair<int, std::shared_ptr<const std::function<void()>>>> _listeners;
    int _nextId = 1;
    bool _pressed = false;
};

}  // namespace engine
