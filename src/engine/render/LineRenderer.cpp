#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"

namespace engine {

void LineRenderer::Draw(const Camera& camera, DrawBatch& batch) {
    size_t n = positions.size();
    if (n < 2) return;
    Matrix4x4 m = useWorldSpace ? Matrix4x4::Identity() : transform().localToWorldMatrix();
    _screen.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vector3 p = camera.WorldToScreenPoint(m.MultiplyPoint(positions[i]));
        _screen[i] = {p.x, p.y};
    }
    float ppu = camera.pixelsPerUnit();
    // Distance along the line, so width and colour follow its length rather than the point count.
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += (_screen[i] - _screen[i - 1]).Length();
    float walked = 0;
    for (size_t i = 1; i < n; ++i) {
        Vector2 a = _screen[i - 1], b = _screen[i];
        Vector2 d = b - a;
        float len = d.Length();
        if (len <= 1e-6f) continue;
        float t0 = total > 0 ? walked / total : 0;
        walked += len;
        float t1 = total > 0 ? walked / total : 1;
        Vector2 normal{-d.y / len, d.x / len};
        float w0 = Mathf::LerpUnclamped(startWidth, endWidth, t0) * ppu * 0.5f;
        float w1 = Mathf::LerpUnclamped(startWidth, endWidth, t1) * ppu * 0.5f;
        Color c0 = Color::Lerp(startColor, endColor, t0), c1 = Color::Lerp(startColor, endColor, t1);
        Vector2 p0 = a + normal * w0, p1 = a - normal * w0, p2 = b - normal * w1, p3 = b + normal * w1;
        DrawVertex* v = batch.Reserve(nullptr, 6);
        v[0] = batch.MakeVertex(p0.x, p0.y, c0, 0, 0);
        v[1] = batch.MakeVertex(p3.x, p3.y, c1, 0, 0);
        v[2] = batch.MakeVertex(p2.x, p2.y, c1, 0, 0);
        v[3] = v[2];
        v[4] = batch.MakeVertex(p1.x, p1.y, c0, 0, 0);
        v[5] = v[0];
    }
}

}  // namespace engine
