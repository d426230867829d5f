/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a transform
 * position. UpdateLayout brings the ancestors up to date first, lets an enabled fitter adjust the
 * size delta, then LayoutInParent writes the cached rectangle and the local x and y. Rect,
 * GetWorldCorners and SetSizeWithCurrentAnchors run that pass before they read the cache, while
 * the offset methods work on the stored fields alone.
 */
#include "engine/ui/LayoutRect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SizeFitter.h"

namespace engine {

Rect LayoutRect::ComputeRect(Vector2 parentSize, Vector2 aMin, Vector2 aMax, Vector2 delta, Vector2 pivot) {
    Vector2 size = Vector2::Scale(parentSize, aMax - aMin) + delta;
    // The pivot is the local origin: a parent 200 wide with anchors 0 to 1, delta -20 and pivot
    // 0.5 gives width 180 and X -90.
    return engine::Rect(-pivot.X * size.X, -pivot.Y * size.Y, size.X, size.Y);
}

Vector2 LayoutRect::ComputeLocalPosition(const engine::Rect& parentRect, Vector2 aMin, Vector2 aMax,
                                         Vector2 pivot, Vector2 anchoredPosition, Vector2) {
    // The pivot sits at the anchor reference point (the anchors' span interpolated by the pivot) plus the
    // anchored position.
    Vector2 parentMin{parentRect.X, parentRect.Y};
    Vector2 reference{Mathf::LerpUnclamped(aMin.X, aMax.X, pivot.X),
                      Mathf::LerpUnclamped(aMin.Y, aMax.Y, pivot.Y)};
    return parentMin + Vector2::Scale(parentRect.Size(), reference) + anchoredPosition;
}

void LayoutRect::Awake() {
    if (auto* c = SceneObject().GetComponent<engine::Canvas>()) _canvas = c;
    UpdateLayout();
}

Vector2 LayoutRect::OffsetMin() const {
    return AnchoredPosition - Vector2::Scale(SizeDelta, Pivot);
}

Vector2 LayoutRect::OffsetMax() const {
    return AnchoredPosition + Vector2::Scale(SizeDelta, Vector2{1, 1} - Pivot);
}

void LayoutRect::SetOffsetMin(Vector2 v) {
    // Size and position change together so that the upper-right corner stays put: OffsetMax gains
    // change * (1 - Pivot) from the position and loses as much from the size.
    Vector2 change = v - OffsetMin();
    SizeDelta -= change;
    AnchoredPosition += Vector2::Scale(change, Vector2{1, 1} - Pivot);
}

void LayoutRect::SetOffsetMax(Vector2 v) {
    Vector2 change = v - OffsetMax();
    SizeDelta += change;
    AnchoredPosition += Vector2::Scale(change, Pivot);
}

void LayoutRect::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    // The cached size is the anchor span plus the size delta, so it must be current before the
    // difference is added.
    UpdateLayout();
    if (horizontal)
        SizeDelta.X += size - _rect.Width;
    else
        SizeDelta.Y += size - _rect.Height;
}

void LayoutRect::LayoutInParent(const engine::Rect& parentRect) {
    Vector3& lp = Transform().LocalPosition;
    Vector2 reference = ComputeLocalPosition(parentRect, AnchorMin, AnchorMax, Pivot, {0, 0}, {});
    // Someone moved the transform itself (a world or local position animation, a re-parent): that move
    // becomes the anchored position, as if the position had been set through the layout.
    // When the anchored position was also set since, that explicit layout value wins.
    bool moved = _hasWritten && (lp.X != _written.X || lp.Y != _written.Y);
    // Before the first layout nothing counts as a move, so the configured anchored position wins
    // over the transform's initial position.
    bool anchoredSet = _hasWritten && !(AnchoredPosition == _lastAnchored);
    if (moved && !anchoredSet) AnchoredPosition = Vector2{lp.X, lp.Y} - reference;
    _rect = ComputeRect(parentRect.Size(), AnchorMin, AnchorMax, SizeDelta, Pivot);
    Vector2 p = reference + AnchoredPosition;
    lp.X = p.X;
    lp.Y = p.Y;
    _written = p;
    _lastAnchored = AnchoredPosition;
    _hasWritten = true;
}

void LayoutRect::UpdateLayout() const {
    auto* self = const_cast<LayoutRect*>(this);
    if (_canvas && _canvas->IsRootCanvas()) {
        _canvas->UpdateRoot();
        return;
    }
    engine::SceneObject* parent = SceneObject().Parent();
    LayoutRect* parentRect = nullptr;
    for (engine::SceneObject* p = parent; p && !parentRect; p = p->Parent())
        parentRect = p->GetComponent<engine::LayoutRect>();
    // The parent goes first because its rectangle is the input here.
    if (parentRect) parentRect->UpdateLayout();
    engine::Rect outer = parentRect ? parentRect->_rect : engine::Rect{};
    if (CoversCanvas)
        for (engine::SceneObject* p = parent; p; p = p->Parent())
            if (auto* c = p->GetComponent<engine::Canvas>(); c && c->IsRootCanvas()) outer = c->ViewRect();
    // The fitter changes SizeDelta, which LayoutInParent reads, so it has to run before it.
    if (_fitter && _fitter->IsActiveAndEnabled()) _fitter->Apply(outer.Size());
    self->LayoutInParent(outer);
}

Rect LayoutRect::Rect() const {
    UpdateLayout();
    return _rect;
}

void LayoutRect::GetWorldCorners(Vector3 out[4]) const {
    UpdateLayout();
    // Taken after the layout, which may have moved this object and its ancestors.
    Matrix4x4 m = Transform().LocalToWorldMatrix();
    out[0] = m.MultiplyPoint({_rect.XMin(), _rect.YMin(), 0});
    out[1] = m.MultiplyPoint({_rect.XMin(), _rect.YMax(), 0});
    out[2] = m.MultiplyPoint({_rect.XMax(), _rect.YMax(), 0});
    out[3] = m.MultiplyPoint({_rect.XMax(), _rect.YMin(), 0});
}

}  // namespace engine
