#pragma once
// Implemented by behaviours that want the pointer's press, drag and release on their object's 2D
// collider (the menu drags its screens this way). Called by the PointerEventDispatcher.
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;
class Camera;

struct PointerEventData {
    Vector2 position;       // screen pixels, bottom-left origin
    Vector2 pressPosition;  // where the press happened
    Vector2 delta;          // movement since the previous event of this press
    Vector3 worldPosition;  // the pointer in the world of the camera that was hit
    BoxCollider2D* collider = nullptr;
    const Camera* camera = nullptr;
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // The left button went down over the collider.
    virtual void OnPointerDown(const PointerEventData&) {}
    // Every later frame while the button stays down, wherever the pointer is.
    virtual void OnPointerDrag(const PointerEventData&) {}
    // The button came up (over the collider or not).
    virtual void OnPointerUp(const PointerEventData&) {}
};

}  // namespace engine
