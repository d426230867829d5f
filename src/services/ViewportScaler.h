#pragma once
// The rule by which the game fits every screen shape, from a tall phone (1:2.4) to a wide desktop
// (21:9), kept in one place for the level screen and the menu:
//  - narrower than the reference aspect (1537 x 2732), everything scales with the width: the
//    interface's canvases grow taller and both cameras see more world above and below the board;
//  - wider than the reference aspect of the scene (Config::ReferenceSize), everything scales with the
//    height and the interface keeps that aspect in a centred band;
//  - paper and backgrounds that are made to cover the window (CoverWindow) reach every edge either way.
// One world unit stays 100 canvas units on every screen. A component on the interface camera's object,
// added by the start-up; owned by that object. It applies the rule to both cameras when created and
// whenever the main camera's aspect changes; canvases made by the factory follow it by themselves.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
class SceneObject;
}  // namespace engine

class ViewportScaler : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Where the interface lies on a screen of this pixel size (normalised, like a camera viewport): the
    // whole screen, or a centred band of the reference aspect on wider screens.
    static engine::Rect ViewportFor(engine::Vector2 screenPixels, engine::Vector2 referenceSize);
    // The orthographic size of both cameras on a screen of this pixel size.
    static float OrthographicSizeFor(engine::Vector2 screenPixels);
    // Makes an interface canvas follow the rule: scaled so that the reference fits, content in the band.
    static void Follow(engine::Canvas& canvas);
    // Stretches an image assembly (UIFactory::CreateImageAssemblyCanvasGroup) over the whole window,
    // its parts sharing the height, instead of a reference-sized sheet in the middle.
    static void CoverWindow(engine::SceneObject& assembly);

private:
    void Rescale();

    engine::Camera* _camera = nullptr;
    float _aspect = 0;
};
