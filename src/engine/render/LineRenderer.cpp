/*
 * Turns a polyline into flat-coloured quads, one per segment with length on screen. Draw maps the
 * points to screen pixels and measures the line there, then walks it again to place each quad. The
 * vertices wait in the DrawBatch until its Submit.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"

namespace engine {

void LineRenderer::Draw(const Camera& camera, DrawBatch& batch) {
    size_t n = Positions.size();
    if (n < 2) return;
    Matrix4x4 m = UseWorldSpace ? Matrix4x4::Identity() : Transform().LocalToWorldMatrix();
    _screen.resize(n);
    const Camera::ScreenMap toScreen = camera.WorldToScreenMap();
    for (size_t i = 0; i < n; ++i) {
        Vector3 p = toScreen(m.MultiplyPoint(Positions[i]));
        _screen[i] = {p.X, p.Y};
    }
    float ppu = camera.PixelsPerUnit();
    // Distance along the line, so width and colour follow its length rather than the point count.
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += (_screen[i] - _screen[i - 1]).Length();
    float walked = 0;
    for (size_t i = 1; i < n; ++i) {
        Vector2 a = _screen[i - 1], b = _screen[i];
        Vector2 d = b - a;
        float len = d.Length();
        // Points that coincide on screen have no direction, and the normal divides by len.
        if (len <= 1e-6f) continue;
        // Segments of 30 and 10 pixels get 0 to 0.75, then 0.75 to 1.
        float t0 = total > 0 ? walked / total : 0;
        walked += len;
        float t1 = total > 0 ? walked / total : 1;
        Vector2 normal{-d.Y / len, d.X / len};
        // Half the width goes to each side; the object's scale does not change it.
        float w0 = Mathf::LerpUnclamped(StartWidth, EndWidth, t0) * ppu * 0.5f;
        float w1 = Mathf::LerpUnclamped(StartWidth, EndWidth, t1) * ppu * 0.5f;
        Color c0 = Color::Lerp(StartColor, EndColor, t0), c1 = Color::Lerp(StartColor, EndColor, t1);
        Vector2 p0 = a + normal * w0, p1 = a - normal * w0, p2 = b - normal * w1, p3 = b + normal * w1;
        DrawVertex* v = batch.Reserve(nullptr, 6);
        v[0] = batch.MakeVertex(p0.X, p0.Y, c0, 0, 0);
        v[1] = batch.MakeVertex(p3.X, p3.Y, c1, 0, 0);
        v[2] = batch.MakeVertex(p2.X, p2.Y, c1, 0, 0);
        // The second triangle shares the diagonal p0 to p2.
        v[3] = v[2];
        v[4] = batch.MakeVertex(p1.X, p1.Y, c0, 0, 0);
        v[5] = v[0];
    }
}

}  // namespace engine
