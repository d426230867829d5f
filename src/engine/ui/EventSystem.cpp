/*
 * Turns pointer states into presses and releases on interface controls. Each update takes one
 * state, from _source when set and otherwise from Input, and Process finds the topmost graphic
 * under it with Raycast, then the control owning that graphic. The control pressed is remembered
 * until the release, which goes to it wherever the pointer is by then. One instance, held in
 * _current, handles the input; others stay idle.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// The engine's pointer: the player's mouse (or first touch) and the graphics tester's injected clicks
// alike, already in render-output pixels with the origin at the bottom-left.
EventSystem::PointerState ReadInput() {
    EventSystem::PointerState s;
    s.Position = Vector2(Input::MousePosition());
    s.Held = Input::GetMouseButton(0);
    s.Pressed = Input::GetMouseButtonDown(0);
    s.Released = Input::GetMouseButtonUp(0);
    return s;
}

Selectable* ControlOf(Graphic* g) {
    // The graphic hit is often a child of the control, such as a label, so the search climbs to
    // the nearest enabled Selectable.
    for (SceneObject* o = g ? &g->SceneObject() : nullptr; o; o = o->Parent())
        if (auto* s = o->GetComponent<Selectable>(); s && s->Enabled) return s;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    _canvases.reserve(16);
    _visits.reserve(256);
}

EventSystem::~EventSystem() {
    // Clearing the pointer lets Ensure create a new system, or another one take over when it
    // awakes.
    if (_current == this) _current = nullptr;
}

void EventSystem::Awake() {
    if (!_current) _current = this;
}

EventSystem* EventSystem::Ensure() {
    if (_current) return _current;
    engine::SceneObject* object = SceneObject::Create("EventSystem");
    return object->AddComponent<EventSystem>();
}

void EventSystem::Update() {
    if (_current != this || !SendPointerEvents) return;
    Process(_source ? _source() : ReadInput());
}

Graphic* EventSystem::Raycast(Vector2 screen) {
    _canvases.clear();
    for (Canvas* c : Canvas::All())
        if (c->IsActiveAndEnabled() && c->IsRootCanvas() && !c->SceneObject().DestroyedInHierarchy())
            _canvases.push_back(c);
    // Topmost first: overlay canvases above camera canvases; higher sort order above lower; later in the
    // tree above earlier.
    std::sort(_canvases.begin(), _canvases.end(), [](Canvas* a, Canvas* b) {
        // With SortingOrder 0 on an overlay canvas and 10 on a camera canvas, the overlay still
        // comes first: order is compared only after canvas kind and camera depth.
        Camera* ca = a->RenderCamera();
        Camera* cb = b->RenderCamera();
        if ((ca == nullptr) != (cb == nullptr)) return ca == nullptr;
        if (ca && cb && ca->Depth != cb->Depth) return ca->Depth > cb->Depth;
        if (a->SortingOrder != b->SortingOrder) return a->SortingOrder > b->SortingOrder;
        return a->Serial() > b->Serial();
    });
    for (Canvas* c : _canvases) {
        // Layout is refreshed before testing, so that the hit matches the current tree and screen
        // size rather than the last drawn frame.
        c->UpdateLayoutTree();
        c->CollectGraphics(_visits);
        // Graphics are collected in drawing order, so walking backwards meets the topmost first.
        // One that does not block raycasts lets the pointer through to what lies beneath.
        for (auto it = _visits.rbegin(); it != _visits.rend(); ++it) {
            if (!it->BlocksRaycasts || !it->Graphic->RaycastTarget) continue;
            if (it->Graphic->ContainsScreenPoint(screen)) return it->Graphic;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(Vector2 screen) {
    return Raycast(screen) != nullptr;
}

void EventSystem::Process(const PointerState& pointer) {
    // The press is handled before the release, so a state carrying both gives a complete click in
    // one call.
    if (pointer.Pressed) {
        Graphic* hit = Raycast(pointer.Position);
        Selectable* control = ControlOf(hit);
        InputField* focused = InputField::Focused();
        // A press anywhere else takes the focus away, including on empty space, where control is
        // null.
        if (focused && focused != control) focused->DeactivateInputField();
        _pressed = nullptr;
        if (control && control->IsInteractable()) {
            _pressed = control;
            control->OnPointerDown();
        }
    }
    if (pointer.Released && _pressed) {
        Selectable* pressed = _pressed;
        // Cleared before OnPointerUp, which can run click listeners: a nested call to Process then
        // finds no press left to release.
        _pressed = nullptr;
        Selectable* control = ControlOf(Raycast(pointer.Position));
        // The release counts as inside only when the topmost control there is the one pressed, so
        // a panel opened over it meanwhile prevents the click.
        pressed->OnPointerUp(control == pressed);
    }
}

}  // namespace engine
