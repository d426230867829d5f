#pragma once
// Records a frame's drawing in render-output pixels (top-left origin, as SDL wants them): triangles in
// runs of the same texture, clip rectangles and solid fills. The recording is sent to SDL only by
// Submit(), so the renderer can compare a frame's fingerprint with the last one shown and skip a frame
// that would look the same. Submit turns what the software rasteriser is slow at into cheaper calls: an
// opaque, axis-aligned picture becomes a plain copy, any other straight picture a blended copy of its
// scaled copy (SoftwareQuadCache), a fill that a later opaque copy or fill covers is dropped, and runs
// without visible triangles are not sent. Owned by the Renderer; its buffers are kept between frames so
// a frame allocates nothing once it has warmed up.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/SoftwareQuadCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class Texture;
struct Color;

struct DrawVertex {
    float X, Y;
    uint8_t R, G, B, A;
    float U, V;
};

class DrawBatch {
public:
    // Room for a busy level screen's recording (the board's fading tokens, the chat, the score panel),
    // so that its first frames do not grow the buffers either.
    static constexpr size_t ReservedVertices = 8192, ReservedCommands = 512;

    DrawBatch() {
        _vertices.reserve(ReservedVertices);
        _commands.reserve(ReservedCommands);
    }
    // snapToPixels: the software rasteriser leaves hairline gaps between triangles that meet at
    // fractional coordinates, so its vertices are put on whole pixels. Starts a new recording.
    void Begin(SDL_Renderer* renderer, float outputWidth, float outputHeight, bool snapToPixels);
    // A vertex at screen pixels (bottom-left origin) in SDL's top-left space.
    DrawVertex MakeVertex(float screenX, float screenY, const Color& c, float u, float v) const;
    // Adds triangles (count a multiple of 3); texture may be null for flat colour.
    void Add(Texture* texture, const DrawVertex* vertices, int count);
    // A vertex slot to fill in place; starts a new run when the texture changes.
    DrawVertex* Reserve(Texture* texture, int count);
    // Kept for callers that end their part of a frame; the recording keeps its order without it.
    void Flush();
    // Later drawing is clipped to rect (top-left origin); nullptr: the whole output.
    void SetClip(const int* xywh);
    // Fills rect (top-left origin; nullptr: the whole output) with a colour, without blending.
    void Fill(const int* xywh, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    // What the recording would show, as one number: equal numbers, equal frames (same commands, same
    // vertices, same textures with the same pixels).
    uint64_t Fingerprint() const;
    // Sends the recording to the renderer.
    void Submit();

    SDL_Renderer* Renderer() const { return _renderer; }
    // The renderer's textures were reset (destroy false: they are gone) or the renderer goes away
    // (destroy true): the scaled copies are made again when needed.
    void ForgetScaled(bool destroy);
    // Draw calls the last Submit made (or the recording would make).
    int DrawCalls() const { return _drawCalls; }
    const SoftwareQuadCache& Quads() const { return _quads; }
    // The bytes the screen and the pictures the renderer holds may take together: the screen, the scaled
    // copies and the decoded pictures, which go first, the longest undrawn first, when a frame needs room.
    void SetPictureBudget(size_t bytes) { _pictureBudget = bytes; }
    // What the budget leaves to decoded pictures besides the screen, the scaled copies and the pictures
    // decoded ahead.
    size_t PictureRoom() const;
    // For SDL's software renderer: makes the textures the frames of a level copy pictures into, in the room
    // the budget leaves, so that its frames need make none.
    void ReserveCopies(SDL_Renderer* renderer, int outputWidth, int outputHeight);
    // The room there is for bytes more, once the renderer's textures waiting for reuse, then the pictures
    // decoded ahead, went if needed.
    size_t RoomFor(size_t bytes);
    void ResetStats() { _drawCalls = 0; }

private:
    enum class Kind : uint8_t { Triangles, Clip, Fill };
    struct Command {
        Kind kind;
        bool whole;  // Clip and Fill: the whole output
        uint8_t r, g, b, a;
        int rect[4];
        Texture* texture;
        int first, count;  // Triangles: the run's vertices
    };
    // The run's output rectangle when it is one opaque picture drawn straight (two triangles, axis
    // aligned, white, fully opaque texture); false otherwise.
    bool OpaqueRect(const Command& c, int out[4], int src[4]) const;
    // The same for one picture drawn straight and white at any alpha, which it gives; the texture's
    // opacity unchecked.
    bool StraightRect(const Command& c, int out[4], int src[4], uint8_t& alpha) const;
    bool Covers(size_t from, const int rect[4], const int clip[4]) const;
    // Some of the run's bounding box lies on the output.
    bool OnScreen(const Command& c) const;
    SDL_Texture* Upload(Texture* texture);
    // Fills a straight one-colour quad (six vertices) with SDL's rectangle fill; false when it is not one.
    bool FillQuad(const DrawVertex* quad);
    // Sends a run's quads one by one through straight (which draws one and says so, or says it cannot), the
    // ones it cannot draw as triangles, in the order recorded.
    template <typename Straight>
    void SendQuads(const Command& c, SDL_Texture* sdl, Straight&& straight);
    // What the budget leaves besides a screen of that size, the copy textures and the scaled copies.
    size_t RoomBeside(size_t outputWidth, size_t outputHeight) const;
    // The block src of the picture scaled to dst's size once, kept for the next frames; nullptr when
    // it is not worth it or cannot be made.
    SDL_Texture* Scaled(Texture* texture, SDL_Texture* sdl, const SDL_Rect& src, const SDL_Rect& dst);
    // The copy already made for that block and size, or for the run when it is one such picture; nullptr
    // when there is none.
    SDL_Texture* KeptScaled(const Texture* texture, const SDL_Rect& src, const SDL_Rect& dst);
    // For a run of one such picture (at any alpha: a copy kept for it may also be faded) with its block,
    // its place and its alpha.
    SDL_Texture* KeptScaled(const Command& c, SDL_Rect& src, SDL_Rect& dst, uint8_t& alpha);
    // Sends vertices [first, first + count) of the run as triangles, unless none of them shows.
    void SendTriangles(Texture* texture, SDL_Texture* sdl, int first, int count);

    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0, version = 0, resets = 0, used = 0;
        int src[4] = {0, 0, 0, 0};
        int w = 0, h = 0;           // the copy, at the top-left of the texture
        int width = 0, height = 0;  // the texture
        uint32_t format = 0;
    };
    // Draws a kept copy (w by h) at dst, faded to alpha.
    void DrawKept(SDL_Texture* kept, const SDL_Rect& dst, uint8_t alpha);
    ScaledCopy _scaled[4];
    uint64_t _scaledClock = 0;
    size_t _pictureBudget = std::numeric_limits<size_t>::max();
    uint64_t _resets = 0;
    SoftwareQuadCache _quads;

    SDL_Renderer* _renderer = nullptr;
    float _outputWidth = 0, _outputHeight = 0;
    bool _snap = false;
    std::vector<DrawVertex> _vertices;
    std::vector<Command> _commands;
    int _drawCalls = 0;
};

}  // namespace engine
