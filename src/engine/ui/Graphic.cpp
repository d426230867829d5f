#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

void Graphic::Awake() {
    _rect = SceneObject().GetComponent<engine::LayoutRect>();
    if (!_rect) _rect = SceneObject().AddComponent<engine::LayoutRect>();
    _rect->AttachGraphic(this);
    if (engine::Canvas* c = Canvas()) _pixelScale = c->ScaleFactor();
}

Canvas* Graphic::Canvas() const {
    return SceneObject().GetComponentInParent<engine::Canvas>();
}

namespace {
// Local to screen pixels: through the camera's map when the canvas is drawn by one, else the world is the
// screen. The map is made once per picture, not per vertex.
struct ToScreen {
    ToScreen(const Matrix4x4& m, const Camera* camera) : _m(m), _camera(camera) {
        if (camera) _map = camera->WorldToScreenMap();
    }
    Vector3 operator()(Vector3 local) const {
        Vector3 world = _m.MultiplyPoint(local);
        return _camera ? _map(world) : world;
    }

private:
    const Matrix4x4& _m;
    const Camera* _camera;
    Camera::ScreenMap _map;
};

float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
}
}  // namespace

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    if (!_rect) return false;
    engine::Canvas* c = Canvas();
    const Camera* camera = c ? c->RenderCamera() : nullptr;
    Rect r = _rect->CachedRect();
    Matrix4x4 m = Transform().LocalToWorldMatrix();
    Vector2 q[4];
    Vector3 corners[4] = {
        {r.XMin(), r.YMin(), 0}, {r.XMin(), r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.YMin(), 0}};
    const ToScreen toScreen(m, camera);
    for (int i = 0; i < 4; ++i) q[i] = Vector2(toScreen(corners[i]));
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
    float alpha = Color.A * _tint.A * inheritedAlpha;
    if (NeedsRebuild()) {
        Rebuild();
        _dirty = false;
    }
    if (alpha <= 0 || _vertices.empty()) return;
    Matrix4x4 m = Transform().LocalToWorldMatrix();
    engine::Color tint{Color.R * _tint.R, Color.G * _tint.G, Color.B * _tint.B, alpha};
    int quads = int(_vertices.size() / 6);
    const ToScreen toScreen(m, camera);
    for (int q = 0; q < quads; ++q) {
        DrawVertex* out = batch.Reserve(TextureForQuad(q), 6);
        for (int i = 0; i < 6; ++i) {
            const UIVertex& v = _vertices[size_t(q) * 6 + size_t(i)];
            Vector3 s = toScreen(v.Position);
            out[i] = batch.MakeVertex(s.X, s.Y, v.Color * tint, v.UV.X, v.UV.Y);
        }
    }
}

}  // namespace engine
