/*
 * Builds a sprite's quad around its pivot in local space, carries it to world and then screen
 * space, and writes it to the batch as two triangles. The corner order of GetWorldCorners is what
 * Draw relies on to pair each corner with its texture coordinate.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"

namespace engine {

bool SpriteRenderer::GetWorldCorners(Vector3 out[4]) const {
    if (!Sprite) return false;
    Vector2 size = Sprite->WorldSize();
    // Width 4 with pivot 0.25 spans -1 to 3; the pivot itself sits at the local origin.
    float x0 = -Sprite->Pivot.X * size.X, x1 = x0 + size.X;
    float y0 = -Sprite->Pivot.Y * size.Y, y1 = y0 + size.Y;
    // Negating both edges mirrors about the pivot: -1 to 3 becomes 1 to -3, while each corner
    // keeps its texture coordinate.
    if (FlipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (FlipY) {
        y0 = -y0;
        y1 = -y1;
    }
    Matrix4x4 m = Transform().LocalToWorldMatrix();
    out[0] = m.MultiplyPoint({x0, y0, 0});
    out[1] = m.MultiplyPoint({x0, y1, 0});
    out[2] = m.MultiplyPoint({x1, y1, 0});
    out[3] = m.MultiplyPoint({x1, y0, 0});
    return true;
}

void SpriteRenderer::Draw(const Camera& camera, DrawBatch& batch) {
    if (!Sprite || Color.A <= 0) return;
    Texture* texture = nullptr;
    Rect uv;
    if (!Sprite->GetDrawRegion(texture, uv)) return;
    Vector3 corners[4];
    GetWorldCorners(corners);
    Vector3 s[4];
    const Camera::ScreenMap toScreen = camera.WorldToScreenMap();
    for (int i = 0; i < 4; ++i) s[i] = toScreen(corners[i]);
    float u0 = uv.X, u1 = uv.X + uv.Width, vTop = uv.Y, vBottom = uv.Y + uv.Height;
    DrawVertex bl = batch.MakeVertex(s[0].X, s[0].Y, Color, u0, vBottom);
    DrawVertex tl = batch.MakeVertex(s[1].X, s[1].Y, Color, u0, vTop);
    DrawVertex tr = batch.MakeVertex(s[2].X, s[2].Y, Color, u1, vTop);
    DrawVertex br = batch.MakeVertex(s[3].X, s[3].Y, Color, u1, vBottom);
    DrawVertex* v = batch.Reserve(texture, 6);
    // Both triangles share the diagonal from top-left to bottom-right, so those two corners appear
    // twice.
    v[0] = tl;
    v[1] = tr;
    v[2] = br;
    v[3] = br;
    v[4] = bl;
    v[5] = tl;
}

}  // namespace engine
