#include "engine/render/DrawBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, R) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, U) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(DrawVertex) % sizeof(uint32_t) == 0);

namespace {

uint8_t ToByte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A fast 64-bit mix of 32-bit words; collisions between two consecutive frames are what matters, and
// they are as unlikely as for any good 64-bit hash.
struct Hasher {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Word(uint64_t w) {
        h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    void Words(const uint32_t* p, size_t n) {
        size_t i = 0;
        for (; i + 2 <= n; i += 2) Word(uint64_t(p[i]) | uint64_t(p[i + 1]) << 32);
        if (i < n) Word(p[i]);
    }
};

// The part of rect (x, y, w, h) that clip lets through; a width or height of 0 or less when none.
void Clipped(const int rect[4], const int clip[4], int out[4]) {
    out[0] = std::max(rect[0], clip[0]), out[1] = std::max(rect[1], clip[1]);
    out[2] = std::min(rect[0] + rect[2], clip[0] + clip[2]) - out[0];
    out[3] = std::min(rect[1] + rect[3], clip[1] + clip[3]) - out[1];
}

}  // namespace

void DrawBatch::Begin(SDL_Renderer* renderer, float outputWidth, float outputHeight, bool snapToPixels) {
    _renderer = renderer;
    _outputWidth = outputWidth;
    _outputHeight = outputHeight;
    _snap = snapToPixels;
    _vertices.clear();
    _commands.clear();
}

DrawVertex DrawBatch::MakeVertex(float screenX, float screenY, const Color& c, float u, float v) const {
    float x = screenX, y = _outputHeight - screenY;
    if (_snap) {
        x = std::round(x);
        y = std::round(y);
    }
    return {x, y, ToByte(c.R), ToByte(c.G), ToByte(c.B), ToByte(c.A), u, v};
}

DrawVertex* DrawBatch::Reserve(Texture* texture, int count) {
    const int at = int(_vertices.size());
    if (_commands.empty() || _commands.back().kind != Kind::Triangles || _commands.back().texture != texture)
        _commands.push_back({Kind::Triangles, false, 0, 0, 0, 0, {0, 0, 0, 0}, texture, at, 0});
    _commands.back().count += count;
    _vertices.resize(size_t(at + count));
    return _vertices.data() + at;
}

void DrawBatch::Add(Texture* texture, const DrawVertex* vertices, int count) {
    if (count <= 0) return;
    DrawVertex* out = Reserve(texture, count);
    for (int i = 0; i < count; ++i) out[i] = vertices[i];
}

void DrawBatch::Flush() {
    // Runs are drawn in the order recorded, each in its triangles' order, so nothing needs ending here.
}

void DrawBatch::SetClip(const int* xywh) {
    Command c{Kind::Clip, xywh == nullptr, 0, 0, 0, 0, {0, 0, 0, 0}, nullptr, 0, 0};
    if (xywh) std::memcpy(c.rect, xywh, sizeof c.rect);
    _commands.push_back(c);
}

void DrawBatch::Fill(const int* xywh, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Command c{Kind::Fill, xywh == nullptr, r, g, b, a, {0, 0, 0, 0}, nullptr, 0, 0};
    if (xywh)
        std::memcpy(c.rect, xywh, sizeof c.rect);
    else
        c.rect[2] = int(_outputWidth), c.rect[3] = int(_outputHeight);
    _commands.push_back(c);
}

uint64_t DrawBatch::Fingerprint() const {
    Hasher hash;
    hash.Word(uint64_t(_outputWidth) << 32 | uint64_t(_outputHeight));
    for (const Command& c : _commands) {
        hash.Word(uint64_t(c.kind) | uint64_t(c.whole) << 8 | uint64_t(c.r) << 16 | uint64_t(c.g) << 24 |
                  uint64_t(c.b) << 32 | uint64_t(c.a) << 40);
        hash.Words(reinterpret_cast<const uint32_t*>(c.rect), 4);
        if (c.kind != Kind::Triangles) continue;
        hash.Word(c.texture ? c.texture->Serial() : 0);
        hash.Word(c.texture ? c.texture->Version() : 0);
        hash.Words(reinterpret_cast<const uint32_t*>(_vertices.data() + c.first),
                   size_t(c.count) * sizeof(DrawVertex) / sizeof(uint32_t));
    }
    return hash.h;
}

bool DrawBatch::OpaqueRect(const Command& c, int out[4], int src[4]) const {
    uint8_t alpha = 0;
    return StraightRect(c, out, src, alpha) && alpha == 255 &&
           c.texture->RegionOpaque(src[0], src[1], src[2], src[3]);
}

bool DrawBatch::StraightRect(const Command& c, int out[4], int src[4], uint8_t& alpha) const {
    if (c.kind != Kind::Triangles || c.count != 6 || !c.texture) return false;
    const DrawVertex* v = _vertices.data() + c.first;
    float x0 = v[0].X, x1 = v[0].X, y0 = v[0].Y, y1 = v[0].Y;
    alpha = v[0].A;
    for (int i = 0; i < 6; ++i) {
        if (v[i].R != 255 || v[i].G != 255 || v[i].B != 255 || v[i].A != alpha) return false;
        x0 = std::min(x0, v[i].X), x1 = std::max(x1, v[i].X);
        y0 = std::min(y0, v[i].Y), y1 = std::max(y1, v[i].Y);
    }
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    // Every corner on the rectangle's corners, each with the texture coordinates of its corner.
    for (int i = 0; i < 6; ++i) {
        bool left = v[i].X == x0, right = v[i].X == x1, top = v[i].Y == y0, bottom = v[i].Y == y1;
        if (!(left || right) || !(top || bottom)) return false;
        (left ? u0 : u1) = v[i].U;
        (top ? v0 : v1) = v[i].V;
    }
    for (int i = 0; i < 6; ++i)
        if (v[i].U != (v[i].X == x0 ? u0 : u1) || v[i].V != (v[i].Y == y0 ? v0 : v1)) return false;
    if (x1 - x0 < 1 || y1 - y0 < 1 || x0 != std::round(x0) || y0 != std::round(y0) || x1 != std::round(x1) ||
        y1 != std::round(y1) || u0 > u1 || v0 > v1)
        return false;
    out[0] = int(x0), out[1] = int(y0), out[2] = int(x1 - x0), out[3] = int(y1 - y0);
    const float tw = float(c.texture->Width()), th = float(c.texture->Height());
    src[0] = int(std::lround(u0 * tw)), src[1] = int(std::lround(v0 * th));
    src[2] = int(std::lround(u1 * tw)) - src[0], src[3] = int(std::lround(v1 * th)) - src[1];
    return true;
}

// True when the first drawing command after from covers rect with what it draws where its clip lets it:
// an opaque picture, or a fill (fills do not blend).
bool DrawBatch::Covers(size_t from, const int rect[4], const int clipNow[4]) const {
    int clip[4];
    std::memcpy(clip, clipNow, sizeof clip);
    for (size_t i = from; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        if (c.kind == Kind::Clip) {
            if (c.whole)
                clip[0] = clip[1] = 0, clip[2] = int(_outputWidth), clip[3] = int(_outputHeight);
            else
                std::memcpy(clip, c.rect, sizeof clip);
            continue;
        }
        int r[4], src[4];
        if (c.kind == Kind::Fill)
            std::memcpy(r, c.rect, sizeof r);
        else if (!OpaqueRect(c, r, src))
            return false;
        int drawn[4];
        Clipped(r, clip, drawn);
        return drawn[0] <= rect[0] && drawn[1] <= rect[1] && drawn[0] + drawn[2] >= rect[0] + rect[2] &&
               drawn[1] + drawn[3] >= rect[1] + rect[3];
    }
    return false;
}

size_t DrawBatch::RoomBeside(size_t outputWidth, size_t outputHeight) const {
    // The screen counts twice: a frame takes about as much again in passing (SDL's temporary picture for a
    // blended triangle fill or a scaling it cannot do in place; on a graphics processor, a picture's pixels
    // beside its texture as it is uploaded), and both grow with the screen. Pictures decoded ahead are held
    // too.
    size_t held = 2 * outputWidth * outputHeight * 4 + _quads.HeldBytes() + Texture::AheadBytes();
    for (const ScaledCopy& s : _scaled)
        if (s.texture) held += size_t(s.width) * size_t(s.height) * 4;
    return _pictureBudget > held ? _pictureBudget - held : 0;
}

size_t DrawBatch::PictureRoom() const {
    return RoomBeside(size_t(_outputWidth), size_t(_outputHeight));
}

void DrawBatch::ReserveCopies(SDL_Renderer* renderer, int outputWidth, int outputHeight) {
    // Only in the room the decoded pictures leave: none is let go of for it.
    const size_t room = RoomBeside(size_t(outputWidth), size_t(outputHeight)),
                 pictures = Texture::UploadedPngBytes();
    int backdrops = 0;
    for (const ScaledCopy& s : _scaled)
        backdrops += s.texture && s.width >= outputWidth && s.height >= outputHeight;
    if (room > pictures)
        _quads.Reserve(renderer, outputWidth, outputHeight, room - pictures, _pictureBudget, backdrops);
}

size_t DrawBatch::RoomFor(size_t bytes) {
    // Textures waiting for reuse give way before any decoded picture does, then pictures decoded ahead of
    // their showing.
    const size_t needed = Texture::UploadedPngBytes() + bytes;
    size_t room = PictureRoom();
    if (room >= needed) return room;
    _quads.ReleaseSpares(needed - room);
    room = PictureRoom();
    if (room >= needed) return room;
    Texture::DropAhead(needed - room);
    return PictureRoom();
}

SDL_Texture* DrawBatch::Upload(Texture* texture) {
    if (!texture) return nullptr;
    // The decoded pixels and the GPU copy made of them may be held at once for a moment.
    if (!texture->Uploaded()) Texture::MakeRoom(texture->UploadBytes(), RoomFor(texture->UploadBytes()));
    return texture->SdlTexture();
}

SDL_Texture* DrawBatch::KeptScaled(const Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) {
    ++_scaledClock;
    for (ScaledCopy& s : _scaled)
        if (s.texture && s.serial == texture->Serial() && s.version == texture->Version() &&
            s.resets == _resets && std::memcmp(s.src, &src, sizeof s.src) == 0 && s.w == dst.w &&
            s.h == dst.h) {
            s.used = _scaledClock;
            return s.texture;
        }
    return nullptr;
}

SDL_Texture* DrawBatch::Scaled(Texture* texture, SDL_Texture* sdl, const SDL_Rect& src, const SDL_Rect& dst) {
    // Only pictures that cover a good part of the screen are worth a copy of their own.
    if ((src.w == dst.w && src.h == dst.h) ||
        float(dst.w) * float(dst.h) < 0.25f * _outputWidth * _outputHeight)
        return nullptr;
    if (SDL_Texture* kept = KeptScaled(texture, src, dst)) return kept;
    ScaledCopy* oldest = &_scaled[0];
    for (ScaledCopy& s : _scaled)
        if (s.used < oldest->used) oldest = &s;
    if (oldest->texture) _quads.Keep(oldest->texture, oldest->width, oldest->height, oldest->format);
    *oldest = {};
    Texture::MakeRoom(size_t(dst.w) * size_t(dst.h) * 4, RoomFor(size_t(dst.w) * size_t(dst.h) * 4));
    // Without an alpha channel, as the screen is: drawn opaque it is a plain copy, and fading it (a story
    // page's backdrop going) SDL blends at a constant alpha several times faster than a picture with one.
    // Any texture kept for reuse at least as large will do.
    const Uint32 format = SDL_PIXELFORMAT_RGB888;
    Uint32 sourceFormat = 0;
    if (SDL_QueryTexture(sdl, &sourceFormat, nullptr, nullptr, nullptr) != 0) return nullptr;
    int w = dst.w, h = dst.h;
    SDL_Texture* made = _quads.Take(w, h, format, SoftwareQuadCache::Fit::Any);
    if (!made) return nullptr;
    texture->SetBlending(false);
    if (!_quads.ScaleAcross(sdl, src, sourceFormat, made, {0, 0, dst.w, dst.h})) {
        _quads.Keep(made, w, h, format);
        return nullptr;
    }
    // Later frames draw the copy: the picture itself may go when room is needed.
    texture->DrawnFromCopy();
    oldest->texture = made;
    oldest->format = format;
    oldest->serial = texture->Serial();
    oldest->version = texture->Version();
    oldest->resets = _resets;
    std::memcpy(oldest->src, &src, sizeof oldest->src);
    oldest->w = dst.w;
    oldest->h = dst.h;
    oldest->width = w;
    oldest->height = h;
    oldest->used = _scaledClock;
    return made;
}

void DrawBatch::DrawKept(SDL_Texture* kept, const SDL_Rect& dst, uint8_t alpha) {
    const SDL_Rect from{0, 0, dst.w, dst.h};
    SDL_SetTextureBlendMode(kept, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(kept, alpha);
    SDL_RenderCopy(_renderer, kept, &from, &dst);
    ++_drawCalls;
}

void DrawBatch::ForgetScaled(bool destroy) {
    _quads.Forget(destroy);
    for (ScaledCopy& s : _scaled) {
        if (s.texture && destroy) SDL_DestroyTexture(s.texture);
        s = {};
    }
}

SDL_Texture* DrawBatch::KeptScaled(const Command& c, SDL_Rect& src, SDL_Rect& dst, uint8_t& alpha) {
    int r[4], b[4];
    // Only opaque blocks have copies: one found needs no check of the picture's pixels.
    if (!_snap || !StraightRect(c, r, b, alpha) || alpha == 0) return nullptr;
    src = {b[0], b[1], b[2], b[3]}, dst = {r[0], r[1], r[2], r[3]};
    return KeptScaled(c.texture, src, dst);
}

bool DrawBatch::OnScreen(const Command& c) const {
    const DrawVertex* v = _vertices.data() + c.first;
    float x0 = v[0].X, x1 = v[0].X, y0 = v[0].Y, y1 = v[0].Y;
    for (int k = 1; k < c.count; ++k) {
        x0 = std::min(x0, v[k].X), x1 = std::max(x1, v[k].X);
        y0 = std::min(y0, v[k].Y), y1 = std::max(y1, v[k].Y);
    }
    return x1 > 0 && y1 > 0 && x0 < _outputWidth && y0 < _outputHeight;
}

bool DrawBatch::FillQuad(const DrawVertex* q) {
    float x0, y0, x1, y1;
    const DrawVertex *topLeft, *bottomRight;
    if (!SoftwareQuadCache::StraightQuad(q, x0, y0, x1, y1, &topLeft, &bottomRight)) return false;
    if (q[0].A == 0) return true;
    const int left = int(std::lround(x0)), top = int(std::lround(y0));
    const SDL_Rect r{left, top, int(std::lround(x1)) - left, int(std::lround(y1)) - top};
    if (r.w <= 0 || r.h <= 0) return true;
    SDL_SetRenderDrawBlendMode(_renderer, q[0].A == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, q[0].R, q[0].G, q[0].B, q[0].A);
    SDL_RenderFillRect(_renderer, &r);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

template <typename Straight>
void DrawBatch::SendQuads(const Command& c, SDL_Texture* sdl, Straight&& straight) {
    int pending = c.first;
    const int end = c.first + c.count;
    for (int q = c.first; q + 6 <= end; q += 6) {
        // What could not be drawn so goes first, to keep the order.
        SendTriangles(c.texture, sdl, pending, q - pending);
        pending = q;
        if (!straight(_vertices.data() + q)) continue;
        pending = q + 6;
        ++_drawCalls;
    }
    SendTriangles(c.texture, sdl, pending, end - pending);
}

void DrawBatch::SendTriangles(Texture* texture, SDL_Texture* sdl, int first, int count) {
    // Runs whose every triangle is fully transparent show nothing.
    const DrawVertex* v = _vertices.data() + first;
    bool visible = false;
    for (int k = 0; k < count && !visible; ++k) visible = v[k].A != 0;
    if (!visible) return;
    if (texture) texture->SetBlending(true);
    SDL_RenderGeometry(_renderer, sdl, reinterpret_cast<const SDL_Vertex*>(v), count, nullptr, 0);
    ++_drawCalls;
}

void DrawBatch::Submit() {
    _drawCalls = 0;
    if (!_renderer) return;
    const uint64_t firstUse = _scaledClock + 1;
    // The pictures of the frame decode side by side; one wholly off the screen is neither decoded nor
    // drawn (the menu's map is eight screens wide).
    for (const Command& c : _commands)
        if (c.kind == Kind::Triangles && c.texture && c.count > 0 && OnScreen(c)) {
            SDL_Rect src, dst;
            uint8_t alpha;
            if (KeptScaled(c, src, dst, alpha)) continue;
            // Drawn in this frame: room made for a picture earlier in the frame is not made of it.
            c.texture->Wanted();
            c.texture->Prepare();
        }
    if (_snap) _quads.BeginFrame(_renderer, int(_outputWidth), int(_outputHeight));
    int clip[4] = {0, 0, int(_outputWidth), int(_outputHeight)};
    for (size_t i = 0; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        switch (c.kind) {
            case Kind::Clip: {
                if (c.whole) {
                    SDL_RenderSetClipRect(_renderer, nullptr);
                    clip[0] = clip[1] = 0, clip[2] = int(_outputWidth), clip[3] = int(_outputHeight);
                } else {
                    SDL_Rect r{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
                    SDL_RenderSetClipRect(_renderer, &r);
                    std::memcpy(clip, c.rect, sizeof clip);
                }
                break;
            }
            case Kind::Fill: {
                // The visible part of the fill: what the clip lets through.
                int visible[4];
                Clipped(c.rect, clip, visible);
                if (visible[2] <= 0 || visible[3] <= 0 || Covers(i + 1, visible, clip)) break;
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
                if (c.whole) {
                    SDL_RenderClear(_renderer);
                } else {
                    SDL_Rect r{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
                    SDL_RenderFillRect(_renderer, &r);
                }
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                ++_drawCalls;
                break;
            }
            case Kind::Triangles: {
                if (c.count <= 0 || !OnScreen(c)) break;
                // A picture already scaled for this place is drawn from its copy without the picture
                // itself, which may then be let go of (a screen-sized background is held once, not twice);
                // so is one fading there (a backdrop going as a scene's next part shows).
                {
                    SDL_Rect src, dst;
                    uint8_t alpha = 255;
                    if (SDL_Texture* kept = KeptScaled(c, src, dst, alpha)) {
                        DrawKept(kept, dst, alpha);
                        break;
                    }
                }
                // A texture that cannot be uploaded draws as nothing rather than as a white block.
                SDL_Texture* sdl = Upload(c.texture);
                if (c.texture && !sdl) break;
                int r[4], s[4];
                if (_snap && OpaqueRect(c, r, s)) {
                    // A straight opaque picture: a copy without blending, far cheaper for the software
                    // rasteriser than two blended triangles; a large one is scaled once and then copied.
                    SDL_Rect src{s[0], s[1], s[2], s[3]}, dst{r[0], r[1], r[2], r[3]};
                    static const uint8_t white[4] = {255, 255, 255, 255};
                    if (SDL_Texture* scaled = Scaled(c.texture, sdl, src, dst)) {
                        DrawKept(scaled, dst, 255);
                        break;
                    }
                    if ((src.w != dst.w || src.h != dst.h) &&
                        _quads.Copy(*c.texture, sdl, src, dst, 0, white, true)) {
                        // A smaller one scaled from its copy: SDL would scale it through a temporary surface.
                    } else {
                        c.texture->SetBlending(false);
                        SDL_RenderCopy(_renderer, sdl, &src, &dst);
                    }
                    ++_drawCalls;
                    break;
                }
                if (!_snap) {
                    SendTriangles(c.texture, sdl, c.first, c.count);
                    break;
                }
                // The software renderer: straight pictures from their scaled copies, straight plain-colour
                // rectangles as fills (which SDL blends in place; as triangles it would blend through a
                // temporary surface as large as the rectangle), the rest (turned or shaded pictures) as
                // triangles, in the order recorded.
                if (c.texture)
                    SendQuads(c, sdl, [&](const DrawVertex* q) { return _quads.Draw(*c.texture, sdl, q); });
                else
                    SendQuads(c, nullptr, [&](const DrawVertex* q) { return FillQuad(q); });
                break;
            }
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // A copy this frame did not use is not on the screen: a screen-sized one is tens of megabytes.
    for (ScaledCopy& s : _scaled)
        if (s.texture && s.used < firstUse) {
            _quads.Keep(s.texture, s.width, s.height, s.format);
            s = {};
        }
}

}  // namespace engine
