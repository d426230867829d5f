// vexmoor-contact-sheet: draws every sprite of a baked bundle with its name into one PNG, so the art can be
// looked at as a whole; with --board, lays out a full 8 x 8 board from the tokens bundle the way the game
// composes it (paper, checkerboard cells, tokens, faces, star and isolation marks) at reference size.
//
//   vexmoor-contact-sheet BUNDLE OUT.png
//   vexmoor-contact-sheet --board TOKENS.sd BACKGROUNDS.sd OUT.png
//   vexmoor-contact-sheet --sprite BUNDLE NAME OUT.png
//   vexmoor-contact-sheet --level TOKENS.sd GUI.sd BACKGROUNDS.sd OUT.png   (the level screen, no texts)
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/ProgramOptions.h"

namespace {

// One row of a bundle's sprite table. x, y, w and h are the sprite's pixel rectangle inside the
// atlas image numbered by atlas, with y counted down from the top.
struct SpriteRecord {
    std::string name;
    uint32_t atlas = 0;
    int x = 0, y = 0, w = 0, h = 0;
    // Pivots are fractions of the sprite's size, with pivotY measured up from the bottom edge, so
    // drawing code uses 1 - pivotY to get a distance from the top. ppu divides in RefW and RefH,
    // so it must not be zero for a sprite that is drawn.
    float pivotX = 0, pivotY = 0, ppu = 0;
    // Slice widths in sprite pixels, in the order left, bottom, right, top; DrawSliced relies on
    // that order.
    int border[4] = {0, 0, 0, 0};
};

// A cursor over a byte vector. The first read that runs past the end clears _ok for good, and
// later reads then return zero or empty without moving, so a caller can read a run of fields and
// test ok() once. It keeps a reference, so the vector must outlive the reader.
class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}
    bool ok() const { return _ok; }
    uint32_t U32() {
        if (!Need(4)) return 0;
        uint32_t v = 0;
        // Least significant byte first, whatever the machine: the bytes 01 02 00 00 give 1 + 2 *
        // 256 = 513.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(_bytes[_pos++]) << (8 * i);
        return v;
    }
    // Reinterprets the four bytes as a float; memcpy does this without breaking the aliasing
    // rules. A failed read gives 0.
    float F32() {
        uint32_t u = U32();
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    std::string String() {
        uint32_t n = 0;
        // The length comes in groups of seven bits, lowest first, and a set top bit means another
        // byte follows. AC 02 gives 44 + (2 << 7) = 300. The shift limit stops the loop after five
        // bytes even if the top bit stays set.
        for (int shift = 0; shift < 35; shift += 7) {
            if (!Need(1)) return {};
            uint8_t b = _bytes[_pos++];
            n |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (!Need(n)) return {};
        std::string s(reinterpret_cast<const char*>(&_bytes[_pos]), n);
        _pos += n;
        return s;
    }
    // Copies the next n bytes out. The length is checked before anything is allocated, so a huge
    // count in a damaged file gives an empty vector and a failed reader.
    std::vector<uint8_t> Bytes(size_t n) {
        if (!Need(n)) return {};
        std::vector<uint8_t> b(_bytes.begin() + static_cast<long>(_pos),
                               _bytes.begin() + static_cast<long>(_pos + n));
        _pos += n;
        return b;
    }

private:
    bool Need(size_t n) {
        // _pos never passes the end, so the subtraction can't wrap, whereas _pos + n might for a
        // large n.
        if (_ok && _bytes.size() - _pos >= n) return true;
        _ok = false;
        return false;
    }
    const std::vector<uint8_t>& _bytes;
    size_t _pos = 0;
    bool _ok = true;
};

// What ReadPng needs between calls: a borrowed pointer to the encoded image and the number of
// bytes already handed over.
struct PngSource {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};

// Cairo calls this repeatedly while decoding and expects exactly length bytes each time, so a
// request larger than the rest is an error, not a partial read.
cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
    auto* src = static_cast<PngSource*>(closure);
    if (src->bytes->size() - src->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, src->bytes->data() + src->pos, length);
    src->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

// Owns its cairo surfaces, while byName only points into sprites. The vector must therefore not
// grow after LoadBundle has filled the map, and a Bundle is passed by reference so that its
// surfaces are released once.
struct Bundle {
    std::vector<cairo_surface_t*> atlases;
    std::vector<SpriteRecord> sprites;
    std::map<std::string, const SpriteRecord*> byName;
    // Also runs when LoadBundle gives up halfway, releasing the atlases decoded up to then.
    ~Bundle() {
        for (auto* s : atlases) cairo_surface_destroy(s);
    }
    // Gives nullptr for an unknown name. The pointer stays valid as long as the bundle lives and
    // its sprites are left alone.
    const SpriteRecord* Find(const std::string& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }
};

// Reads in file order: the mark, one skipped word, the atlas count with a length before each PNG,
// then the sprite count and the records. A path that can't be opened yields no bytes and is
// reported as not being a bundle. After a false result the bundle may be partly filled and its map
// is empty.
bool LoadBundle(const std::string& path, Bundle& bundle) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader r(bytes);
    auto magic = r.Bytes(4);
    // ok() is tested first because a file shorter than four bytes leaves magic empty, and memcmp
    // would read past it.
    if (!r.ok() || std::memcmp(magic.data(), "VXAB", 4) != 0) {
        std::cerr << "contact-sheet: " << path << " is not a bundle\n";
        return false;
    }
    // Read only to step over it; the value isn't used.
    r.U32();
    uint32_t atlasCount = r.U32();
    // Testing ok() in the loop ends it at the first short read, so a damaged count can't keep it
    // running for billions of rounds.
    for (uint32_t i = 0; i < atlasCount && r.ok(); ++i) {
        auto png = r.Bytes(r.U32());
        // png and src last only for this pass, which is enough because cairo decodes the whole
        // image before the call returns.
        PngSource src{&png};
        bundle.atlases.push_back(cairo_image_surface_create_from_png_stream(ReadPng, &src));
    }
    uint32_t count = r.U32();
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        SpriteRecord s;
        s.name = r.String();
        s.atlas = r.U32();
        s.x = static_cast<int>(r.U32());
        s.y = static_cast<int>(r.U32());
        s.w = static_cast<int>(r.U32());
        s.h = static_cast<int>(r.U32());
        s.pivotX = r.F32();
        s.pivotY = r.F32();
        s.ppu = r.F32();
        for (int& b : s.border) b = static_cast<int>(r.U32());
        bundle.sprites.push_back(s);
    }
    // One check covers all the reads above. A record cut off in the middle may already be in the
    // list, but the failed result keeps callers from drawing it.
    if (!r.ok()) {
        std::cerr << "contact-sheet: " << path << " is truncated\n";
        return false;
    }
    // The map is built only now because push_back can move the records and leave earlier pointers
    // dangling. If two sprites share a name, the later one wins.
    for (const auto& s : bundle.sprites) bundle.byName[s.name] = &s;
    return true;
}

// Draws the sprite scaled to (w, h) reference pixels with its top-left at (x, y); a tint multiplies it.
void DrawSprite(cairo_t* cr, const Bundle& b, const SpriteRecord& s, double x, double y, double w, double h,
                const double* tint = nullptr, double alpha = 1) {
    // A record that names an atlas the bundle doesn't have is left out of the picture.
    if (s.atlas >= b.atlases.size()) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // From here one unit is one sprite pixel: a sprite 64 pixels wide drawn at w = 128 is scaled
    // by 2. This divides by the sprite's size, so callers must not pass an empty rectangle.
    cairo_scale(cr, w / s.w, h / s.h);
    cairo_rectangle(cr, 0, 0, s.w, s.h);
    // The whole atlas is painted below, so without this clip the neighbouring sprites would appear
    // around the wanted one.
    cairo_clip(cr);
    if (tint) {
        // A white-drawn mark tinted by a colour: the colour through the mark's alpha, shaded by its grey.
        cairo_set_source_rgba(cr, tint[0], tint[1], tint[2], alpha);
        // Only the atlas's alpha acts as the mask: where it is one half, the tint goes on at half
        // of its own alpha.
        cairo_mask_surface(cr, b.atlases[s.atlas], -s.x, -s.y);
    } else {
        // Shifts the atlas so the sprite's corner lands on the origin; one at (256, 128) moves it
        // by (-256, -128).
        cairo_set_source_surface(cr, b.atlases[s.atlas], -s.x, -s.y);
        // The filter belongs to the pattern that the line above has just created, so it must be
        // set after it.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint_with_alpha(cr, alpha);
    }
    // Drops the clip, scale and source colour, so the caller goes on in its own coordinates.
    cairo_restore(cr);
}

// Reference-pixel size of a sprite (pixels * 100 / PPU).
double RefW(const SpriteRecord& s) {
    // For example, 256 pixels at a ppu of 128 give 200 reference pixels.
    return s.w * 100.0 / s.ppu;
}
double RefH(const SpriteRecord& s) {
    return s.h * 100.0 / s.ppu;
}

// Lays the sprites out in bundle order, eight to a row, each over a checker and above its name.
// Returns the exit status: 1 if the bundle doesn't load or the PNG can't be written.
int ContactSheet(const std::string& bundlePath, const std::string& outPath) {
    Bundle b;
    if (!LoadBundle(bundlePath, b)) return 1;
    const double cell = 300, label = 34, maxSide = 280;
    int columns = 8;
    // Rounds up so a part-filled last row gets its space: 17 sprites give (17 + 7) / 8 = 3 rows.
    int rows = static_cast<int>((b.sprites.size() + columns - 1) / columns);
    // The extra 60 is the title strip at the top; three rows make 3 * 334 + 60 = 1062 pixels.
    int width = static_cast<int>(columns * cell), height = static_cast<int>(rows * (cell + label) + 60);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.96, 0.93, 0.87);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_font_size(cr, 28);
    cairo_move_to(cr, 10, 40);
    cairo_show_text(cr, (bundlePath + "  (" + std::to_string(b.sprites.size()) + " sprites)").c_str());
    for (size_t i = 0; i < b.sprites.size(); ++i) {
        const SpriteRecord& s = b.sprites[i];
        // Sprite 10 falls in column 2 of row 1, so its cell starts at (600, 394).
        double cx = (i % columns) * cell, cy = 60 + (i / columns) * (cell + label);
        // a light checker shows transparency
        for (int yy = 0; yy < 10; ++yy)
            for (int xx = 0; xx < 10; ++xx) {
                // Ten squares of 28 make 280, the same as maxSide, so a sprite at the size limit
                // spans the checker exactly.
                double g = ((xx + yy) % 2) ? 0.90 : 0.84;
                cairo_set_source_rgb(cr, g, g * 0.98, g * 0.95);
                cairo_rectangle(cr, cx + 10 + xx * 28, cy + 10 + yy * 28, 28, 28);
                cairo_fill(cr);
            }
        double rw = RefW(s), rh = RefH(s);
        // Sprites are shrunk but never enlarged: 560 x 140 is halved to 280 x 70, while 100 x 100
        // stays as it is.
        double scale = std::min(1.0, maxSide / std::max(rw, rh));
        double w = rw * scale, h = rh * scale;
        DrawSprite(cr, b, s, cx + (cell - w) / 2, cy + (cell - h) / 2, w, h);
        // The source colour is still that of the last checker square, because DrawSprite restores
        // what it found.
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        cairo_set_font_size(cr, 20);
        // The label shows the true reference size, taken before the shrinking to fit.
        std::string text = s.name + "  " + std::to_string(static_cast<int>(std::lround(rw))) + "x" +
                           std::to_string(static_cast<int>(std::lround(rh)));
        cairo_move_to(cr, cx + 10, cy + cell + 20);
        cairo_show_text(cr, text.c_str());
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, outPath.c_str());
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// One sprite at its reference size on paper, for a close look.
int Single(const std::string& bundlePath, const std::string& name, const std::string& outPath) {
    Bundle b;
    if (!LoadBundle(bundlePath, b)) return 1;
    const SpriteRecord* s = b.Find(name);
    if (!s) {
        std::cerr << "contact-sheet: no sprite \"" << name << "\" in " << bundlePath << "\n";
        return 1;
    }
    // Leaves 20 pixels on each side, which is why the sprite is drawn at (20, 20); a width of 200
    // gives an image 240 wide.
    int width = int(std::lround(RefW(*s))) + 40, height = int(std::lround(RefH(*s))) + 40;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.965, 0.933, 0.871);
    cairo_paint(cr);
    DrawSprite(cr, b, *s, 20, 20, RefW(*s), RefH(*s));
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, outPath.c_str());
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// Draws a sprite stretched to (w, h) by its 9-slice borders, tinted.
void DrawSliced(cairo_t* cr, const Bundle& b, const SpriteRecord& s, double x, double y, double w, double h,
                const double* tint) {
    double k = 100.0 / s.ppu;  // reference pixels per sprite pixel
    // Borders keep their reference size however far the sprite is stretched; only the space
    // between them takes up the difference.
    double l = s.border[0] * k, bo = s.border[1] * k, r = s.border[2] * k, t = s.border[3] * k;
    // Cut positions in the sprite: a width of 100 with a left border of 20 and a right one of 30
    // is cut at 0, 20, 70 and 100.
    double sx[4] = {0, double(s.border[0]), double(s.w - s.border[2]), double(s.w)};
    // Atlas rows run downwards, so the top border comes first here and the bottom one last.
    double sy[4] = {0, double(s.border[3]), double(s.h - s.border[1]), double(s.h)};
    double dx[4] = {x, x + l, x + w - r, x + w};
    double dy[4] = {y, y + t, y + h - bo, y + h};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // A copy of the record narrowed to one slice, so DrawSprite does the clipping and
            // scaling for it.
            SpriteRecord piece = s;
            piece.x = s.x + int(sx[i]);
            piece.y = s.y + int(sy[j]);
            piece.w = int(sx[i + 1] - sx[i]);
            piece.h = int(sy[j + 1] - sy[j]);
            // A zero border makes an empty slice, which DrawSprite would divide by. With no
            // borders at all only the middle remains, and the sprite is stretched as a whole. A
            // target too small for its borders loses the middle slices.
            if (piece.w <= 0 || piece.h <= 0 || dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
            DrawSprite(cr, b, piece, dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j], tint);
        }
}

// The level screen at reference size (1537 x 2732), laid out as the game builds it: top ledge with the
// star slots and buttons, the round counter, the board, and the chat with a bubble tinted for its speaker.
int LevelScreen(const std::string& tokensPath, const std::string& guiPath, const std::string& backgroundsPath,
                const std::string& outPath) {
    Bundle tokens, gui, backgrounds;
    if (!LoadBundle(tokensPath, tokens) || !LoadBundle(guiPath, gui) ||
        !LoadBundle(backgroundsPath, backgrounds))
        return 1;
    const double W = 1537, H = 2732;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(W), int(H));
    cairo_t* cr = cairo_create(surface);
    // The paper is stretched over the full screen; if it is missing, the new surface stays black.
    if (const SpriteRecord* paper = backgrounds.Find("9x16_iphone_01"))
        DrawSprite(cr, backgrounds, *paper, 0, 0, W, H);
    // Puts the given pivot point of a sprite at (x, y), using the caller's pivot and not the
    // record's. Pivot (1, 1) anchors the top right corner and (0.5, 0) the middle of the bottom
    // edge. A missing sprite is skipped.
    auto place = [&](const Bundle& b, const char* name, double x, double y, double pivotX, double pivotY,
                     double scale = 1, const double* tint = nullptr) {
        const SpriteRecord* s = b.Find(name);
        if (!s) return;
        double w = RefW(*s) * scale, h = RefH(*s) * scale;
        DrawSprite(cr, b, *s, x - w * pivotX, y - h * (1 - pivotY), w, h, tint);
    };
    // top ledge: 50 below the top edge; star slots from x 50, buttons from the right
    const SpriteRecord* restart = gui.Find("restart");
    // The height of this button also sets the size of the star slots and the line "skip" is
    // centred on; 200 keeps the layout standing without it.
    double ledge = restart ? RefH(*restart) : 200;
    double top = 50;
    for (int i = 0; i < 3; ++i) {
        const SpriteRecord* star = gui.Find(i == 0 ? "starfaded" : "starfadedempty");
        if (star) DrawSprite(cr, gui, *star, 50 + i * ledge, top, ledge, ledge);
    }
    place(gui, "restart", W - 300, top, 1, 1);
    place(gui, "menu", W - 80, top, 1, 1);
    place(gui, "skip", W / 2, top + ledge / 2, 0.5, 0.5);
    // round counter at (0, 1010) from the centre, the picture left of the number
    place(gui, "counter2", W / 2 - 10, H / 2 - 1010, 1, 0.5);
    // the board, scaled to fit the width as the level does
    double cell = 170, boardX = (W - 8 * cell) / 2, boardY = H / 2 - 4 * cell + 60;
    const int kinds[8][8] = {{0, 1, 2, 3, 4, 5, 0, 1}, {2, 6, 0, 1, 9, 3, 5, 4},  {3, 5, 4, 8, 8, 0, 1, 2},
                             {1, 2, 2, 2, 0, 4, 3, 5}, {4, 2, 3, 2, 5, 10, 2, 0}, {5, 2, 2, 2, 3, 1, 7, 3},
                             {0, 3, 1, 5, 9, 4, 0, 1}, {2, 4, 0, 7, 1, 2, 5, 6}};
    char name[32];
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x) {
            double cx = boardX + (x + 0.5) * cell, cy = boardY + (row + 0.5) * cell;
            // z counts rows from the bottom, so the top row is z = 7, and the checkerboard test
            // uses it.
            int z = 7 - row;
            // Sprites are sized for cells of 200, so all are scaled by 170 / 200 = 0.85 here.
            double k = cell / 200;
            if ((x % 2) != (z % 2)) place(tokens, "bg_frame", cx, cy, 0.5, 0.5, k);
            int kind = kinds[row][x];
            std::snprintf(name, sizeof name, "t_%02d", kind);
            place(tokens, name, cx, cy, 0.5, 0.5, k);
            // Kinds below 8 get face 8 except at column 2 of row 4, where kind 3 gives "t_03_02";
            // higher kinds use 8 throughout.
            std::snprintf(name, sizeof name, "t_%02d_%02d", kind,
                          kind < 8 ? (x == 2 && row == 4 ? 2 : 8) : 8);
            place(tokens, name, cx, cy, 0.5, 0.5, k);
            // A fixed scatter that hits five cells, given as (x, row): (5, 0), (2, 1), (7, 5), (4,
            // 6) and (1, 7).
            if ((x + row * 3) % 17 == 5)
                place(tokens, "star_mark", cx + 90 * k, cy + 90 * k, 0.5, 0.5, k * 0.33);
        }
    // chat: the icon at 0.18 of the height, a left bubble beside it, tinted with the speaker's colour
    const SpriteRecord* icon = gui.Find("chaticon");
    const SpriteRecord* border = gui.Find("chatbubble");
    const SpriteRecord* fill = gui.Find("chatbubblebackground");
    // The chat takes its measurements from these three sprites, so it is left out if one is
    // missing.
    if (icon && border && fill) {
        double bw = RefW(*border), bh = 260, iw = RefW(*icon);
        // Chosen so the bubble ends up centred on the screen with the icon to its left. With bw =
        // 900 and iw = 150, edge is 545, iconX is 148.5 and bx is 318.5, which is W / 2 - 450.
        double edge = (bw + iw) * 0.5 + 20;
        double iconX = W / 2 - edge - iw / 2, iconBottom = H - 0.18 * H;
        place(gui, "chaticon", iconX + iw / 2, iconBottom, 0.5, 0);
        place(gui, "chatcounter", iconX + iw * 0.9, iconBottom - RefH(*icon) * 0.8, 0.5, 0.5);
        double bx = iconX + iw + 20, by = iconBottom - bh;
        // The fill goes down first and untinted, so the tinted border lies over its edges.
        DrawSliced(cr, gui, *fill, bx, by, bw, bh, nullptr);
        const double plum[3] = {111 / 255., 37 / 255., 46 / 255.};
        // Starts slightly further right and is narrower by the same amount, so both right edges
        // meet at bx + bw.
        DrawSliced(cr, gui, *border, bx + bw * 0.005, by, bw * 0.995, bh, plum);
        place(tokens, "t_03", bx + bw, by + bh + 22, 0, 0, 0.7);
        // The token above is anchored by its bottom left corner. At 0.7 a token of 200 is 140
        // wide, so its middle, where the face goes, is 70 to the right and 70 up.
        place(tokens, "t_03_11", bx + bw + 70, by + bh + 22 - 70, 0.5, 0.5, 0.7);
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, outPath.c_str());
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// Draws a square picture of 8 * 200 + 2 * 60 = 1720 pixels a side. Unlike LevelScreen it places
// tokens by the pivots stored in the bundle.
int Board(const std::string& tokensPath, const std::string& backgroundsPath, const std::string& outPath) {
    Bundle tokens, backgrounds;
    if (!LoadBundle(tokensPath, tokens) || !LoadBundle(backgroundsPath, backgrounds)) return 1;
    const int cells = 8, cellPx = 200, margin = 60;
    int width = cells * cellPx + 2 * margin, height = cells * cellPx + 2 * margin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // Fitted to the width with its proportions kept; whatever is taller than the picture falls off
    // the bottom.
    if (const SpriteRecord* paper = backgrounds.Find("9x16_iphone_01"))
        DrawSprite(cr, backgrounds, *paper, 0, 0, width, width * RefH(*paper) / RefW(*paper));

    // A board as a level might hold it: every movable kind, the fixed cells, three stars and an isolated
    // token.
    const int layout[8][8] = {{0, 1, 2, 3, 4, 5, 0, 1}, {2, 6, 0, 1, 9, 3, 5, 4},  {3, 5, 4, 8, 8, 0, 1, 2},
                              {1, 2, 2, 2, 0, 4, 3, 5}, {4, 2, 3, 2, 5, 10, 2, 0}, {5, 2, 2, 2, 3, 1, 7, 3},
                              {0, 3, 1, 5, 9, 4, 0, 1}, {2, 4, 0, 7, 1, 2, 5, 6}};
    // Indexed like layout, top row first, and looked up only for kinds below 8.
    const int faces[8][8] = {{8, 8, 9, 8, 7, 7, 8, 8}, {8, 8, 8, 11, 8, 8, 8, 8}, {8, 8, 10, 8, 8, 8, 9, 8},
                             {8, 5, 5, 5, 8, 8, 8, 8}, {8, 6, 2, 5, 8, 8, 8, 8},  {8, 5, 5, 5, 8, 12, 8, 8},
                             {7, 7, 7, 8, 8, 1, 3, 4}, {8, 8, 8, 8, 8, 8, 8, 8}};
    const double colors[8][3] = {{70 / 255., 29 / 255., 73 / 255.}, {132 / 255., 67 / 255., 51 / 255.},
                                 {52 / 255., 30 / 255., 98 / 255.}, {111 / 255., 37 / 255., 46 / 255.},
                                 {17 / 255., 29 / 255., 50 / 255.}, {76 / 255., 97 / 255., 60 / 255.},
                                 {70 / 255., 29 / 255., 73 / 255.}, {0, 0, 0}};
    // z = 0 is the bottom row, so its cells start at y = 60 + 7 * 200 = 1460, and those of z = 7
    // at 60.
    auto cellTopLeft = [&](int x, int z) {
        return std::pair<double, double>(margin + x * cellPx, margin + (cells - 1 - z) * cellPx);
    };
    // The frames get a pass of their own before the tokens, so a token reaching over its cell
    // isn't covered by a neighbour's frame.
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            if ((x % 2) != (z % 2))
                if (const SpriteRecord* frame = tokens.Find("bg_frame")) {
                    auto [px, py] = cellTopLeft(x, z);
                    DrawSprite(*&cr, tokens, *frame, px, py, RefW(*frame), RefH(*frame));
                }
    // Puts the sprite's own pivot at (cx, cy): 200 high with pivotY 0.25, its top edge lies 150
    // above cy. It accepts the nullptr that Find gives for a missing name.
    auto drawCentred = [&](const SpriteRecord* s, double cx, double cy, const double* tint = nullptr,
                           double scale = 1) {
        if (!s) return;
        double w = RefW(*s) * scale, h = RefH(*s) * scale;
        DrawSprite(cr, tokens, *s, cx - w * s->pivotX, cy - h * (1 - s->pivotY), w, h, tint);
    };
    char name[32];
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            int kind = layout[cells - 1 - z][x];
            int face = faces[cells - 1 - z][x];
            auto [px, py] = cellTopLeft(x, z);
            double cx = px + cellPx / 2.0, cy = py + cellPx / 2.0;
            std::snprintf(name, sizeof name, "t_%02d", kind);
            drawCentred(tokens.Find(name), cx, cy);
            std::snprintf(name, sizeof name, "t_%02d_%02d", kind, kind < 8 ? face : 8);
            drawCentred(tokens.Find(name), cx, cy);
            bool isolated = (x == 2 && z == 3);
            // colors has rows for kinds 0 to 7 only, so the isolated cell must hold one of them;
            // here it is layout[4][2], kind 3.
            if (isolated) drawCentred(tokens.Find("bruises2"), cx, cy, colors[kind]);
            bool starred = (x == 0 && z == 1) || (x == 5 && z == 4) || (x == 6 && z == 7);
            // a star mark rests at a third of its size
            if (starred) drawCentred(tokens.Find("star_mark"), cx + 90, cy + 90, nullptr, 0.33);
        }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, outPath.c_str());
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool board = false, level = false, sprite = false;
    std::vector<std::string> files;
    cli::ProgramOptions options(
        "vexmoor-contact-sheet",
        "Draws every sprite of a baked bundle with its name into one PNG, or a board, the "
        "level screen or one sprite as the game composes them.");
    options.Flag("--board", board, "FILES are TOKENS.sd BACKGROUNDS.sd OUT.png: a full 8 x 8 board");
    options.Flag("--level", level, "FILES are TOKENS.sd GUI.sd BACKGROUNDS.sd OUT.png: the level screen");
    options.Flag("--sprite", sprite, "FILES are BUNDLE NAME OUT.png: one sprite");
    options.Positionals("FILES", files, "BUNDLE OUT.png, or the files of the mode chosen");
    if (auto status = options.Parse(argc, argv)) return *status;
    // The flags add up as 0 or 1, so a sum above 1 means two modes were asked for.
    if (int(board) + int(level) + int(sprite) > 1)
        return options.Fail("choose one of --board, --level, --sprite");
    if (board) {
        if (files.size() != 3) return options.Fail("--board takes TOKENS.sd BACKGROUNDS.sd OUT.png");
        return Board(files[0], files[1], files[2]);
    }
    if (level) {
        if (files.size() != 4) return options.Fail("--level takes TOKENS.sd GUI.sd BACKGROUNDS.sd OUT.png");
        return LevelScreen(files[0], files[1], files[2], files[3]);
    }
    if (sprite) {
        if (files.size() != 3) return options.Fail("--sprite takes BUNDLE NAME OUT.png");
        return Single(files[0], files[1], files[2]);
    }
    if (files.size() != 2) return options.Fail("takes BUNDLE OUT.png (see --help)");
    return ContactSheet(files[0], files[1]);
}
