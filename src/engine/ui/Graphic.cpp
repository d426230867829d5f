#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

void Graphic::Awake() {
    _rect = gameObject().GetComponent<LayoutRect>();
    if (!_rect) _rect = gameObject().AddComponent<LayoutRect>();
    _rect->AttachGraphic(this);
    if (Canvas* c = canvas()) _pixelScale = c->scaleFactor();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

namespace {
Vector3 ToScreen(const Matrix4x4& m, Vector3 local, const Camera* camera) {
    Vector3 world = m.MultiplyPoint(local);
    return camera ? camera->WorldToScreenPoint(world) : world;
}

float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
}  // namespace

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    if (!_rect) return false;
    Canvas* c = canvas();
    const Camera* camera = c ? c->renderCamera() : nullptr;
    Rect r = _rect->cachedRect();
    Matrix4x4 m = transform().localToWorldMatrix();
    Vector2 q[4];
    Vector3 corners[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) q[i] = Vector2(ToScreen(m, corners[i], camera));
    // Inside a convex quadrilateral of either winding (mirrored elements wind the other way); an edge-on
    // element has no area and catches nothing.
    float area = Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]);
    if (std::fabs(area) < 1e-3f) return false;
    float sign = area > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i)
        if (Cross(q[i], q[(i + 1) % 4], screen) * sign < 0) return false;
    return true;
}

void Graphic::Draw(DrawBatch& batch, float inheritedAlpha, const Camera* camera) {
    float alpha = color.a * _tint.a * inheritedAlpha;
    if (NeedsRebuild()) {
        Rebuild();
        _dirty = false;
    }
    if (alpha <= 0 || _vertices.empty()) return;
    Matrix4x4 m = transform().localToWorldMatrix();
    Color tint{color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, alpha};
    int quads = int(_vertices.size() / 6);
    for (int q = 0; q < quads; ++q) {
        DrawVertex* out = batch.Reserve(TextureForQuad(q), 6);
        for (int i = 0; i < 6; ++i) {
            const UIVertex& v = _vertices[size_t(q) * 6 + size_t(i)];
            Vector3 s = ToScreen(m, v.position, camera);
            out[i] = batch.MakeVertex(s.x, s.y, v.color * tint, v.uv.x, v.uv.y);
        }
    }
}

}  // namespace engine
