/*
 * Follows one left-button press at a time, with its state in a single static State. Step first
 * continues a press in progress, where Track refreshes the event data before Send passes it to the
 * handlers, and then looks for a new press by ray cast. The pressed collider is a raw pointer,
 * cleared through Forget when the collider goes.
 */
#include "engine/physics/PointerEventDispatcher.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/IPointerHandler.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

struct State {
    BoxCollider2D* pressed = nullptr;
    const Camera* camera = nullptr;
    PointerEventData data;
};

State& S() {
    static State state;
    return state;
}

enum class Kind { Down, Drag, Up };

void Send(Kind kind) {
    State& s = S();
    if (!s.pressed) return;
    // Handlers may destroy objects or end the press; walk the list by index and stop when it ends.
    BoxCollider2D* collider = s.pressed;
    const auto& components = collider->SceneObject().Components();
    for (size_t i = 0; i < components.size() && s.pressed == collider; ++i) {
        Component* component = components[i].get();
        auto* handler = dynamic_cast<IPointerHandler*>(component);
        if (!handler || !component->IsActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Down:
                handler->OnPointerDown(s.data);
                break;
            case Kind::Drag:
                handler->OnPointerDrag(s.data);
                break;
            case Kind::Up:
                handler->OnPointerUp(s.data);
                break;
        }
    }
}

void Track(Vector2 position) {
    State& s = S();
    s.data.Delta = position - s.data.Position;
    s.data.Position = position;
    // A press can outlive its camera. Comparing addresses with the live cameras avoids touching a
    // destroyed one; after that Camera is null and WorldPosition keeps its last value.
    if (s.camera) {
        bool cameraAlive = false;
        for (const Camera* c : Camera::All()) cameraAlive |= c == s.camera;
        if (!cameraAlive) s.camera = nullptr;
    }
    s.data.Camera = s.camera;
    if (s.camera) s.data.WorldPosition = s.camera->ScreenToWorldPoint(Vector3(position.X, position.Y, 0));
}

}  // namespace

void PointerEventDispatcher::Step() {
    State& s = S();
    Vector2 position(Input::MousePosition());
    // An object marked as destroyed loses its press here, without an OnPointerUp.
    if (s.pressed && s.pressed->SceneObject().DestroyedInHierarchy()) Forget(s.pressed);
    if (s.pressed) {
        Track(position);
        // A button found not held also ends the press, so a missed up event cannot leave a drag
        // running.
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
            Send(Kind::Up);
            s.pressed = nullptr;
            s.camera = nullptr;
        } else {
            Send(Kind::Drag);
        }
    }
    // Tested after the release, so an up and a down in the same frame end the old press and start
    // the next in one Step.
    if (!s.pressed && Input::GetMouseButtonDown(0)) {
        const Camera* camera = nullptr;
        BoxCollider2D* hit = Physics2D::RaycastAllCameras(position, &camera);
        if (!hit) return;
        s.pressed = hit;
        s.camera = camera;
        s.data = PointerEventData{};
        s.data.Collider = hit;
        // Position is set before Track runs, so the down event carries a Delta of zero. A later
        // move from (10, 5) to (13, 9) gives (3, 4).
        s.data.Position = s.data.PressPosition = position;
        Track(position);
        Send(Kind::Down);
    }
}

void PointerEventDispatcher::Forget(BoxCollider2D* collider) {
    State& s = S();
    if (s.pressed == collider) {
        s.pressed = nullptr;
        s.camera = nullptr;
    }
}

BoxCollider2D* PointerEventDispatcher::Pressed() {
    return S().pressed;
}

void PointerEventDispatcher::Reset() {
    S() = State{};
}

}  // namespace engine
