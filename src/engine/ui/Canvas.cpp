#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/InstanceRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/SizeFitter.h"

namespace engine {

Canvas::Canvas() : _serial(InstanceRegistry<Canvas>::Add(this)) {}

Canvas::~Canvas() {
    InstanceRegistry<Canvas>::Remove(this);
}

const std::vector<Canvas*>& Canvas::All() {
    return InstanceRegistry<Canvas>::All();
}

void Canvas::Awake() {
    _rect = gameObject().GetComponent<LayoutRect>();
    if (!_rect) _rect = gameObject().AddComponent<LayoutRect>();
    _rect->AttachCanvas(this);
    if (auto* s = gameObject().GetComponent<CanvasScaler>()) _scaler = s;
    UpdateRoot();
    EventSystem::Ensure();
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Camera* Canvas::renderCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera : nullptr;
}

Rect Canvas::pixelRect() const {
    if (Camera* cam = renderCamera()) return cam->pixelRect();
    return Rect(0, 0, float(Screen::width()), float(Screen::height()));
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        for (SceneObject* p = gameObject().parent(); p; p = p->parent())
            if (auto* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->scaleFactor();
    }
    if (!_scaler || !_scaler->enabled) return 1;
    float s = _scaler->ScaleFor(pixelRect().size());
    return s > 0 ? s : 1;
}

void Canvas::UpdateRoot() {
    if (!_rect || !isRootCanvas()) return;
    float sf = scaleFactor();
    Rect pr = pixelRect();
    Vector2 size = pr.size() / sf;
    _viewSize = size;
    if (maxContentAspect > 0 && size.x > size.y * maxContentAspect) size.x = size.y * maxContentAspect;
    Transform& t = transform();
    if (Camera* cam = renderCamera()) {
        // The canvas fills the camera's view on a plane planeDistance in front of it.
        const Transform& ct = cam->transform();
        float ppu = cam->pixelsPerUnit();
        Vector3 viewCenter = cam->ScreenToWorldPoint({pr.center().x, pr.center().y, planeDistance});
        (void)ct;
        t.SetPosition(viewCenter);
        t.SetRotation(ct.rotation());
        float s = ppu > 0 ? sf / ppu : sf;
        t.localScale = {s, s, s};
    } else {
        t.SetPosition({pr.center().x, pr.center().y, 0});
        t.SetRotation(Quaternion::Identity());
        t.localScale = {sf, sf, sf};
    }
    _rect->anchorMin = _rect->anchorMax = {0, 0};
    _rect->pivot = {0.5f, 0.5f};
    _rect->sizeDelta = size;
    _rect->anchoredPosition = {t.localPosition.x, t.localPosition.y};
    _rect->SetRect(Rect(-size.x / 2, -size.y / 2, size.x, size.y));
}

Rect Canvas::viewRect() const {
    return Rect(-_viewSize.x / 2, -_viewSize.y / 2, _viewSize.x, _viewSize.y);
}

void Canvas::UpdateLayoutTree() {
    UpdateRoot();
    if (!_rect) return;
    _layoutScale = scaleFactor();
    if (Graphic* g = _rect->graphic()) g->SetPixelScale(_layoutScale);
    const Rect& r = _rect->cachedRect();
    for (auto& child : gameObject().children()) LayoutNode(*child, r);
}

void Canvas::LayoutNode(SceneObject& object, const Rect& parentRect) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    Rect r = parentRect;
    if (auto* lr = object.GetComponent<LayoutRect>()) {
        if (Graphic* g = lr->graphic()) g->SetPixelScale(_layoutScale);
        const Rect outer = lr->coversCanvas ? viewRect() : parentRect;
        if (SizeFitter* f = lr->sizeFitter(); f && f->isActiveAndEnabled()) f->Apply(outer.size());
        lr->LayoutInParent(outer);
        r = lr->cachedRect();
    }
    for (auto& child : object.children()) LayoutNode(*child, r);
}

void Canvas::Draw(DrawBatch& batch) {
    DrawNode(gameObject(), 1.0f, batch);
}

void Canvas::DrawNode(SceneObject& object, float alpha, DrawBatch& batch) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    LayoutRect* lr = object.GetComponent<LayoutRect>();
    if (lr) {
        if (CanvasGroup* g = lr->canvasGroup(); g && g->enabled)
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        if (alpha <= 0) return;
        if (Graphic* g = lr->graphic(); g && g->enabled) g->Draw(batch, alpha, renderCamera());
    }
    for (auto& child : object.children()) DrawNode(*child, alpha, batch);
}

void Canvas::CollectGraphics(std::vector<Visit>& out) {
    out.clear();
    CollectNode(gameObject(), 1.0f, true, true, out);
}

void Canvas::CollectNode(SceneObject& object, float alpha, bool interactable, bool blocks,
                         std::vector<Visit>& out) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    if (LayoutRect* lr = object.GetComponent<LayoutRect>()) {
        if (CanvasGroup* g = lr->canvasGroup(); g && g->enabled) {
            if (g->ignoreParentGroups) {
                alpha = g->alpha;
                interactable = g->interactable;
                blocks = g->blocksRaycasts;
            } else {
                alpha *= g->alpha;
                interactable = interactable && g->interactable;
                blocks = blocks && g->blocksRaycasts;
            }
        }
        if (Graphic* g = lr->graphic(); g && g->enabled) out.push_back({g, alpha, interactable, blocks});
    }
    for (auto& child : object.children()) CollectNode(*child, alpha, interactable, blocks, out);
}

}  // namespace engine
