#include "engine/render/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"

namespace engine {

bool SpriteRenderer::GetWorldCorners(Vector3 out[4]) const {
    if (!sprite) return false;
    Vector2 size = sprite->worldSize();
    float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    Matrix4x4 m = transform().localToWorldMatrix();
    out[0] = m.MultiplyPoint({x0, y0, 0});
    out[1] = m.MultiplyPoint({x0, y1, 0});
    out[2] = m.MultiplyPoint({x1, y1, 0});
    out[3] = m.MultiplyPoint({x1, y0, 0});
    return true;
}

void SpriteRenderer::Draw(const Camera& camera, DrawBatch& batch) {
    if (!sprite || color.a <= 0) return;
    Texture* texture = nullptr;
    Rect uv;
    if (!sprite->GetDrawRegion(texture, uv)) return;
    Vector3 corners[4];
    GetWorldCorners(corners);
    Vector3 s[4];
    for (int i = 0; i < 4; ++i) s[i] = camera.WorldToScreenPoint(corners[i]);
    float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;
    DrawVertex bl = batch.MakeVertex(s[0].x, s[0].y, color, u0, vBottom);
    DrawVertex tl = batch.MakeVertex(s[1].x, s[1].y, color, u0, vTop);
    DrawVertex tr = batch.MakeVertex(s[2].x, s[2].y, color, u1, vTop);
    DrawVertex br = batch.MakeVertex(s[3].x, s[3].y, color, u1, vBottom);
    DrawVertex* v = batch.Reserve(texture, 6);
    v[0] = tl;
    v[1] = tr;
    v[2] = br;
    v[3] = br;
    v[4] = bl;
    v[5] = tl;
}

}  // namespace engine
