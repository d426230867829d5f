/*
 * Lays out, draws and lists the graphics of one interface tree. UpdateLayoutTree first sizes the
 * root from the screen or camera, then passes rectangles down the tree; Draw and CollectGraphics
 * walk the same objects afterwards and rely on that layout. The walks are depth first with a
 * parent before its children, so later entries lie on top, and inactive or destroyed objects are
 * skipped with their whole subtree. Settings of canvas groups travel down as arguments passed by
 * value, so a group affects its own subtree and not its siblings.
 */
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
    // The root's rectangle must exist before UpdateRoot, which returns at once without it.
    _rect = SceneObject().GetComponent<engine::LayoutRect>();
    if (!_rect) _rect = SceneObject().AddComponent<engine::LayoutRect>();
    _rect->AttachCanvas(this);
    if (auto* s = SceneObject().GetComponent<CanvasScaler>()) _scaler = s;
    UpdateRoot();
    EventSystem::Ensure();
}

bool Canvas::IsRootCanvas() const {
    // An ancestor canvas counts even when it is disabled, since only its presence is tested.
    for (engine::SceneObject* p = SceneObject().Parent(); p; p = p->Parent())
        if (p->GetComponent<engine::Canvas>()) return false;
    return true;
}

Camera* Canvas::RenderCamera() const {
    return RenderMode == RenderModeEnum::ScreenSpaceCamera ? WorldCamera : nullptr;
}

Rect Canvas::PixelRect() const {
    if (Camera* cam = RenderCamera()) return cam->PixelRect();
    return Rect(0, 0, float(Screen::Width()), float(Screen::Height()));
}

float Canvas::ScaleFactor() const {
    // A nested canvas takes the scale of the root above it, passing over other nested canvases on
    // the way, so its own scaler has no effect.
    if (!IsRootCanvas()) {
        for (engine::SceneObject* p = SceneObject().Parent(); p; p = p->Parent())
            if (auto* c = p->GetComponent<engine::Canvas>(); c && c->IsRootCanvas()) return c->ScaleFactor();
    }
    if (!_scaler || !_scaler->Enabled) return 1;
    float s = _scaler->ScaleFor(PixelRect().Size());
    // UpdateRoot divides by this value, so a scale of zero or less becomes 1.
    return s > 0 ? s : 1;
}

void Canvas::UpdateRoot() {
    // A nested canvas is placed by its parent's layout, so its transform and rectangle are left
    // alone here.
    if (!_rect || !IsRootCanvas()) return;
    float sf = ScaleFactor();
    Rect pr = PixelRect();
    Vector2 size = pr.Size() / sf;
    // Stored before the band narrows size, because ViewRect must keep reporting the full view.
    // With MaxContentAspect 1.5, a view of 2400 by 1000 units gives a root 1500 wide, while
    // ViewRect stays 2400 wide.
    _viewSize = size;
    if (MaxContentAspect > 0 && size.X > size.Y * MaxContentAspect) size.X = size.Y * MaxContentAspect;
    engine::Transform& t = Transform();
    if (Camera* cam = RenderCamera()) {
        // The canvas fills the camera's view on a plane planeDistance in front of it.
        const engine::Transform& ct = cam->Transform();
        float ppu = cam->PixelsPerUnit();
        Vector3 viewCenter = cam->ScreenToWorldPoint({pr.Center().X, pr.Center().Y, PlaneDistance});
        (void)ct;
        t.SetPosition(viewCenter);
        t.SetRotation(ct.Rotation());
        // World units per canvas unit: with 2 pixels per canvas unit and 100 pixels per world unit
        // the scale is 0.02, so 50 canvas units span 100 pixels, or one world unit.
        float s = ppu > 0 ? sf / ppu : sf;
        t.LocalScale = {s, s, s};
    } else {
        t.SetPosition({pr.Center().X, pr.Center().Y, 0});
        t.SetRotation(Quaternion::Identity());
        t.LocalScale = {sf, sf, sf};
    }
    // The layout fields are made to agree with the transform just set: the pivot is the centre, so
    // the rectangle runs from minus half to plus half of the size.
    _rect->AnchorMin = _rect->AnchorMax = {0, 0};
    _rect->Pivot = {0.5f, 0.5f};
    _rect->SizeDelta = size;
    _rect->AnchoredPosition = {t.LocalPosition.X, t.LocalPosition.Y};
    _rect->SetRect(Rect(-size.X / 2, -size.Y / 2, size.X, size.Y));
}

Rect Canvas::ViewRect() const {
    return Rect(-_viewSize.X / 2, -_viewSize.Y / 2, _viewSize.X, _viewSize.Y);
}

void Canvas::UpdateLayoutTree() {
    UpdateRoot();
    if (!_rect) return;
    // Kept for the whole pass, so that LayoutNode does not walk up to the root and ask the scaler
    // again for every graphic.
    _layoutScale = ScaleFactor();
    if (Graphic* g = _rect->Graphic()) g->SetPixelScale(_layoutScale);
    const Rect& r = _rect->CachedRect();
    for (auto& child : SceneObject().Children()) LayoutNode(*child, r);
}

void Canvas::LayoutNode(engine::SceneObject& object, const engine::Rect& parentRect) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    Rect r = parentRect;
    if (auto* lr = object.GetComponent<engine::LayoutRect>()) {
        if (Graphic* g = lr->Graphic()) g->SetPixelScale(_layoutScale);
        // An element covering the canvas is laid out against the full view even when its parent is
        // smaller or the content is held in a band.
        const Rect outer = lr->CoversCanvas ? ViewRect() : parentRect;
        // The fitter goes first, so that what it sets is in place when LayoutInParent computes the
        // rectangle read back below.
        if (SizeFitter* f = lr->SizeFitter(); f && f->IsActiveAndEnabled()) f->Apply(outer.Size());
        lr->LayoutInParent(outer);
        r = lr->CachedRect();
    }
    // An object without a LayoutRect is transparent to layout: its children receive the rectangle
    // it was given.
    for (auto& child : object.Children()) LayoutNode(*child, r);
}

void Canvas::Draw(DrawBatch& batch) {
    DrawNode(SceneObject(), 1.0f, batch);
}

void Canvas::DrawNode(engine::SceneObject& object, float alpha, DrawBatch& batch) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    engine::LayoutRect* lr = object.GetComponent<engine::LayoutRect>();
    if (lr) {
        // Nested groups of alpha 0.5 and 0.5 draw at 0.25; if the inner one ignores its parents,
        // it draws at 0.5.
        if (CanvasGroup* g = lr->CanvasGroup(); g && g->Enabled)
            alpha = g->IgnoreParentGroups ? g->Alpha : alpha * g->Alpha;
        if (alpha <= 0) return;
        if (Graphic* g = lr->Graphic(); g && g->Enabled) g->Draw(batch, alpha, RenderCamera());
    }
    for (auto& child : object.Children()) DrawNode(*child, alpha, batch);
}

void Canvas::CollectGraphics(std::vector<Visit>& out) {
    out.clear();
    CollectNode(SceneObject(), 1.0f, true, true, out);
}

void Canvas::CollectNode(engine::SceneObject& object, float alpha, bool interactable, bool blocks,
                         std::vector<Visit>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (engine::LayoutRect* lr = object.GetComponent<engine::LayoutRect>()) {
        if (CanvasGroup* g = lr->CanvasGroup(); g && g->Enabled) {
            // Ignoring parents replaces all three inherited values at once, so a subtree can stay
            // interactable inside a disabled group.
            if (g->IgnoreParentGroups) {
                alpha = g->Alpha;
                interactable = g->Interactable;
                blocks = g->BlocksRaycasts;
            } else {
                alpha *= g->Alpha;
                interactable = interactable && g->Interactable;
                blocks = blocks && g->BlocksRaycasts;
            }
        }
        if (Graphic* g = lr->Graphic(); g && g->Enabled) out.push_back({g, alpha, interactable, blocks});
    }
    for (auto& child : object.Children()) CollectNode(*child, alpha, interactable, blocks, out);
}

}  // namespace engine
