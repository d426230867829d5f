#pragma once
// Routes the pointer to the interface once per frame: the topmost ray-cast target under it whose canvas
// groups let ray casts through, bubbling to the nearest control (Selectable) above it; presses, releases
// and clicks go to that control, and a press elsewhere ends the focus of an input field. The first canvas
// creates one in its scene when there is none; owned by its scene object.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Graphic;
class Selectable;

class EventSystem : public Behaviour {
public:
    struct PointerState {
        Vector2 Position;  // screen pixels, bottom-left origin
        bool Held = false, Pressed = false, Released = false;
    };
    using PointerSource = std::function<PointerState()>;

    EventSystem();
    ~EventSystem() override;
    void Awake() override;
    void Update() override;

    static EventSystem* Current() { return _current; }
    // The current event system, created on a new object in the active scene when there is none.
    static EventSystem* Ensure();

    bool IsPointerOverUI(Vector2 screen);
    // The topmost graphic under the point that catches ray casts, or nullptr.
    Graphic* Raycast(Vector2 screen);
    // One frame of pointer input (Update calls it with the pointer source's state).
    void Process(const PointerState& pointer);
    // Where Update reads the pointer; the default reads the engine's mouse.
    void SetPointerSource(PointerSource source) { _source = std::move(source); }
    Selectable* PressedControl() const { return _pressed; }
    // A control going away must not stay pressed.
    void Forget(Selectable* control) {
        if (_pressed == control) _pressed = nullptr;
    }
    bool SendPointerEvents = true;

private:
    static inline EventSystem* _current = nullptr;
    PointerSource _source;
    Selectable* _pressed = nullptr;
    std::vector<Canvas*> _canvases;
    std::vector<Canvas::Visit> _visits;
};

}  // namespace engine
