#include "engine/ui/LayoutRect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SizeFitter.h"

namespace engine {

Rect LayoutRect::ComputeRect(Vector2 parentSize, Vector2 aMin, Vector2 aMax, Vector2 delta, Vector2 pivot) {
    Vector2 size = Vector2::Scale(parentSize, aMax - aMin) + delta;
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

Vector2 LayoutRect::ComputeLocalPosition(const Rect& parentRect, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                                         Vector2 anchoredPosition, Vector2) {
    // The pivot sits at the anchor reference point (the anchors' span interpolated by the pivot) plus the
    // anchored position.
    Vector2 parentMin{parentRect.x, parentRect.y};
    Vector2 reference{Mathf::LerpUnclamped(aMin.x, aMax.x, pivot.x),
                      Mathf::LerpUnclamped(aMin.y, aMax.y, pivot.y)};
    return parentMin + Vector2::Scale(parentRect.size(), reference) + anchoredPosition;
}

void LayoutRect::Awake() {
    if (auto* c = gameObject().GetComponent<Canvas>()) _canvas = c;
    UpdateLayout();
}

Vector2 LayoutRect::offsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 LayoutRect::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot);
}

void LayoutRect::SetOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    sizeDelta -= change;
    anchoredPosition += Vector2::Scale(change, Vector2{1, 1} - pivot);
}

void LayoutRect::SetOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    sizeDelta += change;
    anchoredPosition += Vector2::Scale(change, pivot);
}

void LayoutRect::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    UpdateLayout();
    if (horizontal)
        sizeDelta.x += size - _rect.width;
    else
        sizeDelta.y += size - _rect.height;
}

void LayoutRect::LayoutInParent(const Rect& parentRect) {
    Vector3& lp = transform().localPosition;
    Vector2 reference = ComputeLocalPosition(parentRect, anchorMin, anchorMax, pivot, {0, 0}, {});
    // Someone moved the transform itself (a world or local position animation, a re-parent): that move
    // becomes the anchored position, as if the position had been set through the layout.
    // When the anchored position was also set since, that explicit layout value wins.
    bool moved = _hasWritten && (lp.x != _written.x || lp.y != _written.y);
    bool anchoredSet = _hasWritten && !(anchoredPosition == _lastAnchored);
    if (moved && !anchoredSet) anchoredPosition = Vector2{lp.x, lp.y} - reference;
    _rect = ComputeRect(parentRect.size(), anchorMin, anchorMax, sizeDelta, pivot);
    Vector2 p = reference + anchoredPosition;
    lp.x = p.x;
    lp.y = p.y;
    _written = p;
    _lastAnchored = anchoredPosition;
    _hasWritten = true;
}

void LayoutRect::UpdateLayout() const {
    auto* self = const_cast<LayoutRect*>(this);
    if (_canvas && _canvas->isRootCanvas()) {
        _canvas->UpdateRoot();
        return;
    }
    SceneObject* parent = gameObject().parent();
    LayoutRect* parentRect = nullptr;
    for (SceneObject* p = parent; p && !parentRect; p = p->parent())
        parentRect = p->GetComponent<LayoutRect>();
    if (parentRect) parentRect->UpdateLayout();
    Rect outer = parentRect ? parentRect->_rect : Rect{};
    if (coversCanvas)
        for (SceneObject* p = parent; p; p = p->parent())
            if (auto* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) outer = c->viewRect();
    if (_fitter && _fitter->isActiveAndEnabled()) _fitter->Apply(outer.size());
    self->LayoutInParent(outer);
}

Rect LayoutRect::rect() const {
    UpdateLayout();
    return _rect;
}

void LayoutRect::GetWorldCorners(Vector3 out[4]) const {
    UpdateLayout();
    Matrix4x4 m = transform().localToWorldMatrix();
    out[0] = m.MultiplyPoint({_rect.xMin(), _rect.yMin(), 0});
    out[1] = m.MultiplyPoint({_rect.xMin(), _rect.yMax(), 0});
    out[2] = m.MultiplyPoint({_rect.xMax(), _rect.yMax(), 0});
    out[3] = m.MultiplyPoint({_rect.xMax(), _rect.yMin(), 0});
}

}  // namespace engine
