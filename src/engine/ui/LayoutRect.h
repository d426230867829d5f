#pragma once
// The layout rectangle of an interface element: anchors in the parent's rectangle (fractions), pivot
// (fraction of the element), anchored position (pivot offset from the anchor reference point) and size
// delta (size beyond the span of the anchors). It drives the x and y of its object's local position;
// local scale and z rotation stay the Transform's. A direct move of the transform (world or local
// position) is folded back into the anchored position, unless the anchored position was set as well. Every
// interface object has one; owned by it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class SizeFitter;

class LayoutRect : public Behaviour {
public:
    Vector2 AnchorMin{0.5f, 0.5f}, AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition{0, 0};
    Vector2 SizeDelta{100, 100};
    // Laid out in its root canvas's whole view instead of its parent's rectangle: a paper or background
    // that must reach every edge of the window. Its parents are expected to be centred on the canvas.
    bool CoversCanvas = false;

    void Awake() override;

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The rectangle in local units, relative to the pivot (up to date with the parents).
    engine::Rect Rect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Brings this element and its parents up to date (position and rectangle).
    void UpdateLayout() const;

    // Engine internal: lays this element out inside a parent rectangle of the given local rect.
    void LayoutInParent(const engine::Rect& parentRect);
    const engine::Rect& CachedRect() const { return _rect; }
    engine::Graphic* Graphic() const { return _graphic; }
    engine::CanvasGroup* CanvasGroup() const { return _group; }
    engine::SizeFitter* SizeFitter() const { return _fitter; }
    engine::Canvas* Canvas() const { return _canvas; }
    void AttachGraphic(engine::Graphic* g) { _graphic = g; }
    void AttachGroup(engine::CanvasGroup* g) { _group = g; }
    void AttachFitter(engine::SizeFitter* f) { _fitter = f; }
    void AttachCanvas(engine::Canvas* c) { _canvas = c; }
    // Set by the root canvas, which drives its own transform and size.
    void SetRect(const engine::Rect& r) { _rect = r; }
    // Layout of an element's rectangle for a parent size; pure maths, for the layout and its tests.
    static engine::Rect ComputeRect(Vector2 parentSize, Vector2 anchorMin, Vector2 anchorMax,
                                    Vector2 sizeDelta, Vector2 pivot);
    static Vector2 ComputeLocalPosition(const engine::Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                        Vector2 pivot, Vector2 anchoredPosition, Vector2 size);

private:
    engine::Rect _rect;
    Vector2 _written{0, 0};       // the local x, y the last layout gave the transform
    Vector2 _lastAnchored{0, 0};  // the anchored position that layout used
    bool _hasWritten = false;
    engine::Graphic* _graphic = nullptr;
    engine::CanvasGroup* _group = nullptr;
    engine::SizeFitter* _fitter = nullptr;
    engine::Canvas* _canvas = nullptr;
};

}  // namespace engine
