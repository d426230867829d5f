#pragma once
// Keeps, for SDL's software renderer, each straight picture of a frame (a sprite, a letter, a panel) scaled
// to the size it is drawn at, so a frame draws it with a plain blended copy. Without it the software
// renderer scales every tinted or translucent picture into a temporary surface it allocates, fills and
// frees on each draw (and re-plans its blitter whenever a picture's tint changes kind), which is most of a
// level frame's time and every one of its heap allocations. The copies live in page textures packed in
// shelves: small pages for small copies, sheets of 1024 by 512 for large ones (a panel growing in
// makes a copy of another size each frame, all on one sheet; sheets are made for the levels), a page of
// its own for a copy larger than a sheet. A page full of copies the frame no longer uses is emptied for new
// ones. A small page holds copies drawn with one kind of tint only (none, colour, alpha, both), so SDL seldom
// re-plans its blitter; a sheet, with few copies a frame, holds any. A picture fading with its own alpha is
// drawn from a copy with the fade's alpha in its pixels (scaled and faded again when the alpha changes) with
// a plain blend, which SDL does several times faster than it modulates per-pixel alpha. The textures are made
// when a level loads, or when first needed, and kept: one no longer needed waits, counted in the memory it
// holds, for the next page of its size, and goes only when room is needed for pictures, so frames of play
// make no textures. Owned by the DrawBatch; the pixels are SDL's own scaling, so a picture looks as before
// (a backdrop scaled in bands, below, within a step or two of each colour).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class Texture;
struct DrawVertex;

class SoftwareQuadCache {
public:
    SoftwareQuadCache();
    ~SoftwareQuadCache();
    SoftwareQuadCache(const SoftwareQuadCache&) = delete;
    SoftwareQuadCache& operator=(const SoftwareQuadCache&) = delete;

    // A frame begins on renderer (output size in pixels): copies of earlier frames may be replaced.
    void BeginFrame(SDL_Renderer* renderer, int outputWidth, int outputHeight);
    // Draws the quad (six vertices: two triangles over an axis-aligned rectangle, one colour) from its
    // copy, making the copy if needed; false when the quad is not such a one or no copy can be had, and
    // the caller draws it as triangles.
    bool Draw(Texture& texture, SDL_Texture* sdl, const DrawVertex* quad);
    // Whether the six vertices are two triangles over an axis-aligned rectangle of one colour: its edges,
    // and the corners that carry its top-left and bottom-right texture coordinates.
    static bool StraightQuad(const DrawVertex* quad, float& x0, float& y0, float& x1, float& y1,
                             const DrawVertex** topLeft, const DrawVertex** bottomRight);
    // Draws block src of the picture at dst (flip: SDL's mirroring flags) from its copy, tinted rgba, or
    // copied without blending when opaque; false when no copy can be had.
    bool Copy(Texture& texture, SDL_Texture* sdl, const SDL_Rect& src, const SDL_Rect& dst, uint8_t flip,
              const uint8_t rgba[4], bool opaque);
    // Scales block src of a picture (of pixel format sourceFormat, unblended) to at on target, a texture of
    // another format: through a texture of the picture's format waiting for reuse when there is one, else
    // in bands of rows (an opaque picture of the atlases' format into the screen's), rather than through the
    // temporary picture of the copy's size SDL would make.
    bool ScaleAcross(SDL_Texture* sdl, const SDL_Rect& src, uint32_t sourceFormat, SDL_Texture* target,
                     const SDL_Rect& at);
    // The renderer's textures were reset (destroy false: they are gone) or the renderer goes away.
    void Forget(bool destroy);
    // Makes, outside the frames of a scene, the textures its frames will copy into (small pages and sheets),
    // as far as bytes allow, so that the frames need not make any; budget is what all pictures may take, and
    // backdropsKept the screen-sized copies without alpha the renderer holds already (a backdrop shown).
    void Reserve(SDL_Renderer* renderer, int outputWidth, int outputHeight, size_t bytes, size_t budget,
                 int backdropsKept);
    // How a waiting texture must fit a size to be taken for it: exactly, or at least the size (the smallest
    // such is taken: a texture already held costs nothing more however large it is).
    enum class Fit : uint8_t { Exact, Any };
    // A texture for a page or another copy of the renderer's: a waiting one that fits the size, else a new
    // one (unless make is false: none); its size in width and height.
    SDL_Texture* Take(int& width, int& height, uint32_t format, Fit fit, bool make = true);
    // Keeps a texture no longer needed for the next page of its size, or destroys it when too many wait.
    void Keep(SDL_Texture* texture, int width, int height, uint32_t format);
    // Lets go of the textures waiting for reuse, the longest unused first, then of pages no frame has drawn
    // from for a while, until bytes are freed; returns what was freed.
    size_t ReleaseSpares(size_t bytes);

    // Copies made and pages emptied since the cache was made (for the benchmarks).
    uint64_t CopiesMade() const { return _copiesMade; }
    uint64_t PagesEmptied() const { return _pagesEmptied; }
    // The bytes the page textures take, those waiting for reuse included.
    size_t HeldBytes() const;

private:
    struct Key {
        uint64_t serial, version;
        int src[4];
        int w, h;
        uint8_t flip, tint;
        uint32_t format;
        bool operator==(const Key&) const = default;
    };
    enum class Size : uint8_t { Small, Sheet, Solo };
    struct Page {
        SDL_Texture* texture = nullptr;  // null: the slot is free
        int width = 0, height = 0;
        Size size = Size::Small;  // Solo: holds one large copy
        uint32_t format = 0;
        uint8_t tint = 0;
        uint64_t generation = 0, used = 0;
        int shelfY = 0;  // where the next shelf starts
        struct Shelf {
            int y, h, x;
        };
        // In the page itself, so that a page's first copy allocates nothing.
        std::array<Shelf, 128> shelves;
        size_t shelfCount = 0;
    };
    struct Entry {
        Key key;
        int page = -1;
        uint64_t generation = 0;
        int x = 0, y = 0;
        uint8_t alpha = 255;  // a fading picture's copy: the alpha in its pixels
    };

    Entry* Find(const Key& key, uint64_t hash);
    // Room for a w by h copy with the key's tint and format: a page and the place on it; false when every
    // page that could take it is in use this frame.
    bool Place(const Key& key, int& page, int& x, int& y);
    bool PlaceOn(Page& page, int w, int h, int& x, int& y) const;
    bool Make(Page& page, const Key& key, int width, int height, Size size);
    // Whether pixels more fit in the pages of that size, once pages of their own this frame has not used
    // went if needed.
    bool FreeRoom(int64_t pixels, Size size);
    Page* FreePage();
    // Lets go of the page's texture (kept for reuse).
    void Drop(Page& page);
    // Scales block src of the picture to at on page (mirrored as flip says), in the page's format.
    bool ScaleInto(Texture& texture, SDL_Texture* sdl, const SDL_Rect& src, uint32_t sourceFormat,
                   SDL_Texture* page, const SDL_Rect& at, uint8_t flip, uint32_t format);
    // Multiplies the alpha of the copy at at on page by alpha.
    bool Fade(SDL_Texture* page, const SDL_Rect& at, uint32_t format, uint8_t alpha);
    bool Mirror(SDL_Texture* page, const SDL_Rect& at, uint8_t flip, uint32_t format);
    // ScaleAcross leaving the render target on page and the picture's tint as it is (the caller sees to
    // both).
    bool ScaleThrough(SDL_Texture* sdl, const SDL_Rect& src, uint32_t sourceFormat, SDL_Texture* page,
                      const SDL_Rect& at);
    // Scales block src of an opaque picture in the atlases' format bilinearly to at on page, a texture in
    // the screen's format without alpha, a band of rows at a time; false (nothing drawn) when the picture's
    // pixels cannot be read.
    bool ScaleInBands(SDL_Texture* sdl, const SDL_Rect& src, SDL_Texture* page, const SDL_Rect& at);
    // Pixels rounded up to the steps page sizes go in.
    static int SizeStep(int pixels);
    void Empty(Page& page, uint8_t tint, uint32_t format);
    bool Live(const Entry& e) const;

    SDL_Renderer* _renderer = nullptr;
    int _outputWidth = 0, _outputHeight = 0;
    uint64_t _frame = 0;
    uint64_t _generations = 0;  // every emptying of a page gets its own number
    std::vector<Page> _pages;
    std::vector<Entry> _table;  // open addressing; an entry of an emptied page is a free slot
    uint64_t _copiesMade = 0, _pagesEmptied = 0;
    struct Spare {
        SDL_Texture* texture;
        int width, height;
        uint32_t format;
        uint64_t kept;  // the frame it began to wait
    };
    std::vector<Spare> _spares;
    // Large copies go on sheets once a level reserved its copies (its panels grow in, its bubbles come and
    // go); the menu's few large pictures have pages of their own, as large as they are.
    bool _sheets = false;
    // The pixel format of the pictures copied most (those of the game's atlases).
    uint32_t _pageFormat = 0x16762004u;  // SDL_PIXELFORMAT_ABGR8888
    std::vector<uint32_t> _mirror;       // a mirrored copy's pixels, kept for the next one
    std::vector<uint32_t> _band;         // rows of a fading copy's pixels, of a copy scaled in bands
    // A copy scaled in bands: where its columns and rows sample the picture, rows of the picture scaled
    // across.
    std::vector<uint32_t> _columns, _rowSamples;
    std::vector<uint8_t> _scaledRows;
};

}  // namespace engine
