#pragma once
// Keeps the interface camera at the reference aspect ratio: on screens wider than the reference the
// interface is centred with empty bands at the sides. A component on the interface camera's object,
// added by the start-up; owned by that object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

class ViewportScaler : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // The interface viewport (normalised) for a main camera of the given pixel size and a reference
    // size (Config::ReferenceSize).
    static engine::Rect ViewportFor(engine::Vector2 mainCameraPixels, engine::Vector2 referenceSize);

private:
    void Rescale();

    engine::Camera* _camera = nullptr;
    float _aspect = 0;
};
