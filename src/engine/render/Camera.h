#pragma once
// An orthographic camera component: looks along +z from its object's position, shows 2 * OrthographicSize
// world units vertically in its pixel rectangle (a normalised viewport of the render output). Cameras are
// drawn in depth order; each clears its rectangle as its clear flags say and draws the world renderers of
// the layers in its culling mask, then the canvases bound to it. Owned by its scene object.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    enum class ClearFlagsEnum { SolidColor, Depth, Nothing };

    Camera();
    ~Camera() override;

    float OrthographicSize = 5;
    Rect Viewport{0, 0, 1, 1};
    float Depth = 0;
    Color BackgroundColor{0.19f, 0.30f, 0.47f, 1};
    ClearFlagsEnum ClearFlags = ClearFlagsEnum::SolidColor;
    uint32_t CullingMask = ~0u;

    // Width over height of the pixel rectangle.
    float Aspect() const;
    // The viewport in pixels of the render output, origin bottom-left.
    Rect PixelRect() const;
    // Screen pixels (bottom-left origin) and z = distance in front of the camera, to world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World to screen pixels; z = distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World to the camera's own axes (x right, y up, z forward), relative to its position.
    Vector3 WorldToViewPoint(Vector3 world) const;
    // World to screen pixels as the camera stands now, for mapping many points at once (a picture's
    // vertices): the camera's place and the screen are read once, not per point.
    struct ScreenMap {
        Quaternion ToView;
        Vector3 Position;
        float CenterX = 0, CenterY = 0, PixelsPerUnit = 0;
        bool Turned = true;  // false for a camera facing straight ahead: the rotation changes nothing
        Vector3 operator()(Vector3 world) const {
            Vector3 v = Turned ? ToView * (world - Position) : world - Position;
            return {CenterX + v.X * PixelsPerUnit, CenterY + v.Y * PixelsPerUnit, v.Z};
        }
    };
    ScreenMap WorldToScreenMap() const;
    // Pixels per world unit vertically.
    float PixelsPerUnit() const;

    // The enabled camera on an object named "Main Camera", or nullptr.
    static Camera* Main();
    int Serial() const { return _serial; }
    // Every live camera, in creation order (engine internal).
    static const std::vector<Camera*>& All();

private:
    int _serial;
};

}  // namespace engine
