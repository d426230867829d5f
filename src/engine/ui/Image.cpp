#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/LayoutRect.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite || !_rect) return;
    _rect->anchorMax = _rect->anchorMin;
    _rect->sizeDelta = sprite->nativeSize();
}

bool Image::NeedsRebuild() {
    const Rect& r = _rect ? _rect->cachedRect() : Rect{};
    return _dirty || _builtSprite != sprite || _builtType != type || _builtPreserve != preserveAspect ||
           _builtFill != fillCenter || !(_builtRect == r);
}

void Image::AddQuad(float x0, float y0, float x1, float y1, float uL, float vB, float uR, float vT) {
    if (x1 == x0 || y1 == y0) return;
    UIVertex tl{{x0, y1, 0}, Color::White(), {uL, vT}};
    UIVertex tr{{x1, y1, 0}, Color::White(), {uR, vT}};
    UIVertex br{{x1, y0, 0}, Color::White(), {uR, vB}};
    UIVertex bl{{x0, y0, 0}, Color::White(), {uL, vB}};
    AppendQuad(_vertices, tl, tr, br, bl);
}

void Image::Rebuild() {
    _vertices.clear();
    _texture = nullptr;
    Rect r = _rect ? _rect->cachedRect() : Rect{};
    _builtSprite = sprite;
    _builtType = type;
    _builtPreserve = preserveAspect;
    _builtFill = fillCenter;
    _builtRect = r;
    if (!sprite) {
        AddQuad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 0, 0);
        return;
    }
    Rect uv;
    if (!sprite->GetDrawRegion(_texture, uv)) {
        _texture = nullptr;
        return;
    }
    float uL = uv.x, uR = uv.x + uv.width, vT = uv.y, vB = uv.y + uv.height;
    Vector2 native = sprite->nativeSize();

    if (type == Type::Sliced && !sprite->border.IsZero()) {
        float toUnits = 100.0f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100);
        const SpriteBorder& b = sprite->border;
        float L = std::max(0.0f, b.left) * toUnits, R = std::max(0.0f, b.right) * toUnits;
        float B = std::max(0.0f, b.bottom) * toUnits, T = std::max(0.0f, b.top) * toUnits;
        // Borders wider than the rectangle shrink together so the corners still meet.
        if (L + R > std::fabs(r.width) && L + R > 0) {
            float k = std::fabs(r.width) / (L + R);
            L *= k;
            R *= k;
        }
        if (B + T > std::fabs(r.height) && B + T > 0) {
            float k = std::fabs(r.height) / (B + T);
            B *= k;
            T *= k;
        }
        float tw = uv.width > 0 ? (uR - uL) / sprite->rect.width : 0;
        float th = uv.height > 0 ? (vB - vT) / sprite->rect.height : 0;
        float xs[4] = {r.xMin(), r.xMin() + L, r.xMax() - R, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + B, r.yMax() - T, r.yMax()};
        float us[4] = {uL, uL + b.left * tw, uR - b.right * tw, uR};
        float vs[4] = {vB, vB - b.bottom * th, vT + b.top * th, vT};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                AddQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
            }
        return;
    }
    if (type == Type::Tiled && native.x > 0 && native.y > 0) {
        int nx = int(std::ceil(r.width / native.x)), ny = int(std::ceil(r.height / native.y));
        // A runaway rectangle must not turn into millions of quads.
        if (nx > 0 && ny > 0 && size_t(nx) * size_t(ny) <= 4096) {
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    float x0 = r.xMin() + i * native.x, y0 = r.yMin() + j * native.y;
                    float x1 = std::min(x0 + native.x, r.xMax()), y1 = std::min(y0 + native.y, r.yMax());
                    float fu = (x1 - x0) / native.x, fv = (y1 - y0) / native.y;
                    AddQuad(x0, y0, x1, y1, uL, vB, uL + (uR - uL) * fu, vB + (vT - vB) * fv);
                }
            return;
        }
    }
    float x0 = r.xMin(), y0 = r.yMin(), w = r.width, h = r.height;
    if (preserveAspect && native.x > 0 && native.y > 0 && w != 0 && h != 0) {
        float spriteAspect = native.x / native.y;
        Vector2 pivot = _rect->pivot;
        if (std::fabs(w / h) > spriteAspect) {
            float nw = h * spriteAspect * (w < 0 ? -1.0f : 1.0f);
            x0 += (w - nw) * pivot.x;
            w = nw;
        } else {
            float nh = w / spriteAspect * (h < 0 ? -1.0f : 1.0f);
            y0 += (h - nh) * pivot.y;
            h = nh;
        }
    }
    AddQuad(x0, y0, x0 + w, y0 + h, uL, vB, uR, vT);
}

}  // namespace engine
