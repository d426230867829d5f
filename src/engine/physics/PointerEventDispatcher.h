#pragma once
// Gives the pointer's press, drag and release to the IPointerHandler behaviours on the object whose 2D
// collider was pressed, the way the desktop game engines send mouse events to colliders: the press
// goes to the nearest collider under the pointer through the cameras (highest depth first), drags go
// to that object every frame while the left button is held, and the release ends it. The interface's
// own routing (EventSystem) is separate; both see the same pointer. Stepped once per frame by the
// Application after input and before the behaviours' Update.
namespace engine {

class BoxCollider2D;

class PointerEventDispatcher {
public:
    static void Step();
    // A collider going away must not stay pressed.
    static void Forget(BoxCollider2D* collider);
    static BoxCollider2D* Pressed();
    // Ends a press without a release event (scene changes, tests).
    static void Reset();
};

}  // namespace engine
