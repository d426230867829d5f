#pragma once
// Implemented by behaviours that want the pointer's press, drag and release on their object's 2D
// collider (the menu drags its screens this way). Called by the PointerEventDispatcher.
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;
class Camera;

struct PointerEventData {
    Vector2 Position;       // screen pixels, bottom-left origin
    Vector2 PressPosition;  // where the press happened
    Vector2 Delta;          // movement since the previous event of this press
    Vector3 WorldPosition;  // the pointer in the world of the camera that was hit
    BoxCollider2D* Collider = nullptr;
    const engine::Camera* Camera = nullptr;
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
