#pragma once
// Keeps, for SDL's software renderer, each straight picture of a frame (a sprite, a letter, a panel) scaled
// to the size it is drawn at, so a frame draws it with a plain blended copy. Without it the software
// renderer scales every tinted or translucent picture into a temporary surface it allocates, fills and
// frees on each draw (and re-plans its blitter whenever a picture's tint changes kind), which is most of a
// level frame's time and every one of its heap allocations. The copies live in a few page textures made
// once, packed in shelves; a page full of copies the frame no longer uses is emptied for new ones. A page
// holds copies drawn with one kind of tint only (none, colour, alpha, both), so SDL never re-plans a
// page's blitter. A picture fading with its own alpha is drawn from a faded copy (the fade's alpha in its
// pixels, made once per alpha beside its page) with a plain blend, which SDL does several times faster.
// Owned by the DrawBatch; the pixels are SDL's own scaling, so a picture looks as before.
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
    // Draws block src of the picture at dst (flip: SDL's mirroring flags) from its copy, tinted rgba, or
    // copied without blending when opaque; false when no copy can be had.
    bool Copy(Texture& texture, SDL_Texture* sdl, const SDL_Rect& src, const SDL_Rect& dst, uint8_t flip,
              const uint8_t rgba[4], bool opaque);
    // The renderer's textures were reset (destroy false: they are gone) or the renderer goes away.
    void Forget(bool destroy);

    // Copies made and pages emptied since the cache was made (for the benchmarks).
    uint64_t CopiesMade() const { return _copiesMade; }
    uint64_t PagesEmptied() const { return _pagesEmptied; }
    // The bytes the page textures take.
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
    struct Page {
        SDL_Texture* texture = nullptr;  // null: the slot is free
        SDL_Texture* faded = nullptr;    // a fade source page's faded copies, each where its plain copy is
        uint64_t fadedGeneration = 0;    // changes with every new faded picture
        uint64_t fadedUsed = 0;          // the frame that last drew from it
        int width = 0, height = 0;
        bool solo = false;  // holds one large copy
        uint32_t format = 0;
        uint8_t tint = 0;
        uint64_t generation = 0, used = 0;
        int shelfY = 0;  // where the next shelf starts
        struct Shelf {
            int y, h, x;
        };
        std::vector<Shelf> shelves;
    };
    struct Entry {
        Key key;
        int page = -1;
        uint64_t generation = 0;
        int x = 0, y = 0;
        uint64_t fadedGeneration = 0;  // of the page's faded picture that holds its faded copy, at fadedAlpha
        uint8_t fadedAlpha = 0;
    };

    Entry* Find(const Key& key, uint64_t hash);
    // Room for a w by h copy with the key's tint and format: a page and the place on it; false when every
    // page that could take it is in use this frame.
    bool Place(const Key& key, int& page, int& x, int& y);
    bool PlaceOn(Page& page, int w, int h, int& x, int& y) const;
    bool Make(Page& page, const Key& key, int width, int height, bool solo);
    // Frees pages this frame has not used (only large ones unless solo) until pixels more fit.
    bool FreeRoom(int64_t pixels, bool solo);
    Page* FreePage();
    // Destroys the page's picture (and its faded one), or only the faded one.
    void Drop(Page& page);
    void DropFaded(Page& page);
    // Draws a fade source copy at dst with alpha, making its faded copy when the alpha changed.
    bool DrawFaded(Page& page, Entry& entry, const SDL_Rect& dst, uint8_t alpha);
    bool Mirror(SDL_Texture* page, const SDL_Rect& at, uint8_t flip, uint32_t format);
    void Empty(Page& page, uint8_t tint, uint32_t format);
    bool Live(const Entry& e) const;

    SDL_Renderer* _renderer = nullptr;
    int _outputWidth = 0, _outputHeight = 0;
    uint64_t _frame = 0;
    uint64_t _generations = 0;  // every emptying of a page gets its own number
    std::vector<Page> _pages;
    std::vector<Entry> _table;  // open addressing; an entry of an emptied page is a free slot
    uint64_t _copiesMade = 0, _pagesEmptied = 0;
    std::vector<uint32_t> _mirror;  // a mirrored copy's pixels, kept for the next one
};

}  // namespace engine
