/*
 * Builds a picture's mesh as quads in the element's local units. NeedsRebuild compares the public
 * fields and the rectangle with the copies kept from the last build, and Rebuild renews those
 * copies, asks the sprite for its texture region and emits quads through AddQuad. A layout that
 * cannot be sliced or tiled falls through to one single quad.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/LayoutRect.h"

namespace engine {

void Image::SetNativeSize() {
    if (!Sprite || !_rect) return;
    // With both anchors at one point nothing stretches the rectangle, so SizeDelta alone is its
    // size.
    _rect->AnchorMax = _rect->AnchorMin;
    _rect->SizeDelta = Sprite->NativeSize();
}

void Image::Awake() {
    Graphic::Awake();
    // A sliced picture is nine quads: room for them when the picture is made, so that a picture shown
    // later in play grows no list in its first frame.
    _vertices.reserve(9 * 6);
}

bool Image::NeedsRebuild() {
    const Rect& r = _rect ? _rect->CachedRect() : Rect{};
    return _dirty || _builtSprite != Sprite || _builtType != Type || _builtPreserve != PreserveAspect ||
           _builtFill != FillCenter || !(_builtRect == r);
}

void Image::AddQuad(float x0, float y0, float x1, float y1, float uL, float vB, float uR, float vT) {
    // Drops empty cells, such as the edge column of a sliced sprite whose left border is 0. The
    // vertices are white because Draw multiplies the colour in.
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
    Rect r = _rect ? _rect->CachedRect() : Rect{};
    // Recorded before the early returns, so a build that yields nothing is not repeated each
    // frame.
    _builtSprite = Sprite;
    _builtType = Type;
    _builtPreserve = PreserveAspect;
    _builtFill = FillCenter;
    _builtRect = r;
    if (!Sprite) {
        AddQuad(r.XMin(), r.YMin(), r.XMax(), r.YMax(), 0, 0, 0, 0);
        return;
    }
    Rect uv;
    if (!Sprite->GetDrawRegion(_texture, uv)) {
        _texture = nullptr;
        return;
    }
    // V grows downwards in the texture, so the top edge has the smaller value.
    float uL = uv.X, uR = uv.X + uv.Width, vT = uv.Y, vB = uv.Y + uv.Height;
    Vector2 native = Sprite->NativeSize();

    if (Type == TypeEnum::Sliced && !Sprite->Border.IsZero()) {
        // At 50 pixels per unit the factor is 2, and a 12 pixel border covers 24 units.
        float toUnits = 100.0f / (Sprite->PixelsPerUnit > 0 ? Sprite->PixelsPerUnit : 100);
        const SpriteBorder& b = Sprite->Border;
        float L = std::max(0.0f, b.Left) * toUnits, R = std::max(0.0f, b.Right) * toUnits;
        float B = std::max(0.0f, b.Bottom) * toUnits, T = std::max(0.0f, b.Top) * toUnits;
        // Borders wider than the rectangle shrink together so the corners still meet.
        if (L + R > std::fabs(r.Width) && L + R > 0) {
            // Width 30 with borders 20 and 40 gives k 0.5, so they become 10 and 20 and meet
            // exactly.
            float k = std::fabs(r.Width) / (L + R);
            L *= k;
            R *= k;
        }
        if (B + T > std::fabs(r.Height) && B + T > 0) {
            float k = std::fabs(r.Height) / (B + T);
            B *= k;
            T *= k;
        }
        // Texture span of one sprite pixel. The coordinates below use the unshrunk borders, so
        // squeezed corners still show their whole picture.
        float tw = uv.Width > 0 ? (uR - uL) / Sprite->Rect.Width : 0;
        float th = uv.Height > 0 ? (vB - vT) / Sprite->Rect.Height : 0;
        float xs[4] = {r.XMin(), r.XMin() + L, r.XMax() - R, r.XMax()};
        float ys[4] = {r.YMin(), r.YMin() + B, r.YMax() - T, r.YMax()};
        float us[4] = {uL, uL + b.Left * tw, uR - b.Right * tw, uR};
        float vs[4] = {vB, vB - b.Bottom * th, vT + b.Top * th, vT};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !FillCenter) continue;
                AddQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
            }
        return;
    }
    // Negative or empty rectangles and those needing more than 4096 tiles leave this block and are
    // drawn as one quad.
    if (Type == TypeEnum::Tiled && native.X > 0 && native.Y > 0) {
        int nx = int(std::ceil(r.Width / native.X)), ny = int(std::ceil(r.Height / native.Y));
        // A runaway rectangle must not turn into millions of quads.
        if (nx > 0 && ny > 0 && size_t(nx) * size_t(ny) <= 4096) {
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    float x0 = r.XMin() + i * native.X, y0 = r.YMin() + j * native.Y;
                    float x1 = std::min(x0 + native.X, r.XMax()), y1 = std::min(y0 + native.Y, r.YMax());
                    // The last tile is cut, not squeezed: width 250 with 100 wide tiles makes
                    // three, the third 50 wide with fu 0.5.
                    float fu = (x1 - x0) / native.X, fv = (y1 - y0) / native.Y;
                    AddQuad(x0, y0, x1, y1, uL, vB, uL + (uR - uL) * fu, vB + (vT - vB) * fv);
                }
            return;
        }
    }
    float x0 = r.XMin(), y0 = r.YMin(), w = r.Width, h = r.Height;
    if (PreserveAspect && native.X > 0 && native.Y > 0 && w != 0 && h != 0) {
        float spriteAspect = native.X / native.Y;
        Vector2 pivot = _rect->Pivot;
        // A rectangle wider than the sprite keeps its height. For a square sprite in 200 by 100,
        // nw is 100, and a pivot of 0.5 moves x0 by 50 to centre it.
        if (std::fabs(w / h) > spriteAspect) {
            float nw = h * spriteAspect * (w < 0 ? -1.0f : 1.0f);
            x0 += (w - nw) * pivot.X;
            w = nw;
        } else {
            float nh = w / spriteAspect * (h < 0 ? -1.0f : 1.0f);
            y0 += (h - nh) * pivot.Y;
            h = nh;
        }
    }
    AddQuad(x0, y0, x0 + w, y0 + h, uL, vB, uR, vT);
}

}  // namespace engine
