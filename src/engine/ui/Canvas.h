#pragma once
// The root of an interface tree. Overlay canvases cover the render output in pixels; camera canvases lie
// planeDistance in front of their camera and fill its view. The canvas drives its own transform and
// rectangle (screen size / scale factor) and draws its tree in order. Owned by its scene object.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class CanvasScaler;
class DrawBatch;
class Graphic;
class LayoutRect;

class Canvas : public Behaviour {
public:
    enum class RenderModeEnum { ScreenSpaceOverlay, ScreenSpaceCamera };

    Canvas();
    ~Canvas() override;
    void Awake() override;

    RenderModeEnum RenderMode = RenderModeEnum::ScreenSpaceOverlay;
    Camera* WorldCamera = nullptr;
    float PlaneDistance = 100;
    int SortingOrder = 0;
    // A camera canvas on a sorting layer before "Default" (the screen-filling background) is drawn
    // before its camera's world renderers; every other canvas after them.
    std::string SortingLayerName = "Default";
    bool PixelPerfect = false;
    // Wider than this (width over height), the canvas lays its children out in a centred band of this
    // aspect, so an interface keeps its place on a wide window; it still draws over its whole view, and
    // an element that covers the canvas (LayoutRect::coversCanvas) reaches every edge. 0: no band.
    float MaxContentAspect = 0;

    // Canvas units to screen pixels.
    float ScaleFactor() const;
    // The camera this canvas is drawn with; nullptr for overlay (or camera mode without a camera).
    Camera* RenderCamera() const;
    // The pixel rectangle the canvas covers.
    Rect PixelRect() const;
    // The whole view in canvas units, centred on the canvas: wider than the root's rectangle when the
    // canvas keeps its content in a band.
    Rect ViewRect() const;
    bool IsRootCanvas() const;

    // Engine internal: positions the root and lays out the whole tree.
    void UpdateLayoutTree();
    // Engine internal: the root's transform and rectangle from the screen (or camera) and scale factor.
    void UpdateRoot();
    // Engine internal: draws the tree (after UpdateLayoutTree) into the batch.
    void Draw(DrawBatch& batch);
    // Engine internal: the active graphics in drawing order with their inherited group state, into a
    // list the caller keeps (cleared first).
    struct Visit {
        engine::Graphic* Graphic;
        float Alpha;
        bool Interactable;
        bool BlocksRaycasts;
    };
    void CollectGraphics(std::vector<Visit>& out);

    void AttachScaler(CanvasScaler* s) { _scaler = s; }
    engine::LayoutRect* LayoutRect() const { return _rect; }
    int Serial() const { return _serial; }
    static const std::vector<Canvas*>& All();

private:
    void LayoutNode(engine::SceneObject& object, const engine::Rect& parentRect);
    void CollectNode(engine::SceneObject& object, float alpha, bool interactable, bool blocks,
                     std::vector<Visit>& out);
    void DrawNode(engine::SceneObject& object, float alpha, DrawBatch& batch);

    CanvasScaler* _scaler = nullptr;
    engine::LayoutRect* _rect = nullptr;
    float _layoutScale = 1;  // scale factor of the layout pass under way
    Vector2 _viewSize{0, 0};
    int _serial;
};

}  // namespace engine
