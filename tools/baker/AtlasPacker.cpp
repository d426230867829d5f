/*
 * Turns a list of sprites into PNG atlases in rounds: each round packs what is still pending,
 * copies the placed sprites into one atlas with repeated edges, encodes it and carries the rest
 * over. Encoding has two stages: cairo writes an ordinary PNG, then a large one is read back,
 * filtered and compressed again in strips that can be decoded independently. The result is still a
 * single valid zlib stream, with an extra chunk telling where each strip starts. Failures are
 * thrown as runtime_error, after the cairo surface or zlib state in use has been released.
 */
#include "AtlasPacker.h"

#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/render/PngCodec.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace baker {

namespace {

// cairo hands over the PNG in pieces, so each call appends to the vector passed as closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Highest byte first, the order PNG uses for its numbers: 0x01020304 becomes 01 02 03 04.
void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The checksum covers the type and the body but not the length, hence the position remembered
// after the length is written. A body may be null when its length is 0, as for IEND.
void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* body, size_t length) {
    PutBe32(out, uint32_t(length));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (length > 0) out.insert(out.end(), body, body + length);
    uLong crc = crc32(0, nullptr, 0);
    crc = crc32(crc, &out[typeAt], uInt(4 + length));
    PutBe32(out, uint32_t(crc));
}

// Picks the neighbour (a left, b above, c above left) closest to a + b - c. Ties must go to a,
// then b, as the decoder does the same: a = 10, b = 20, c = 15 gives p = 15 and distances 5, 5, 0,
// so c.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// Filters a row with the filter whose output looks smallest (the sum of its bytes taken as signed), as
// PNG encoders usually choose; a strip's first row may not use the row above. out gets the filter byte
// and the filtered row.
void FilterRow(const uint8_t* row, const uint8_t* prior, size_t bytes, size_t bpp, bool usePrior,
               std::vector<uint8_t>& trial, uint8_t* out) {
    uint64_t best = UINT64_MAX;
    // Without the row above, filters 0 (none) and 1 (left) remain, the two that do not read it.
    for (int filter = 0; filter <= (usePrior ? 4 : 1); ++filter) {
        uint64_t cost = 0;
        for (size_t i = 0; i < bytes; ++i) {
            // a and c lie one whole pixel back, not one byte, and count as 0 for the row's first
            // pixel.
            const int a = i >= bpp ? row[i - bpp] : 0, b = prior[i], c = i >= bpp ? prior[i - bpp] : 0;
            const int predicted = filter == 0   ? 0
                                  : filter == 1 ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) >> 1
                                                : Paeth(a, b, c);
            // The difference wraps modulo 256, and the decoder's addition wraps back: 3 - 5 is
            // stored as 254 and costs 2, the same as a difference of +2.
            trial[i] = uint8_t(row[i] - predicted);
            cost += trial[i] < 128 ? trial[i] : 256 - trial[i];
        }
        // On equal cost the earlier filter stays. Filter 0 beats the starting value, so out is
        // filled in any case.
        if (cost < best) {
            best = cost;
            out[0] = uint8_t(filter);
            std::memcpy(out + 1, trial.data(), bytes);
        }
    }
}

// Raw rows of an 8-bit RGB or RGBA PNG, as stored (no conversion): false for any other kind.
bool ReadRows(const std::vector<uint8_t>& png, int& width, int& height, int& channels,
              std::vector<uint8_t>& rows) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    const bool rgba = image.format == PNG_FORMAT_RGBA, rgb = image.format == PNG_FORMAT_RGB;
    if (!rgba && !rgb) {
        // Finishing the read frees the image by itself; leaving before that must free it here.
        png_image_free(&image);
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    channels = rgba ? 4 : 3;
    rows.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr) != 0;
}

// The same picture written in strips of about StripBytes of pixels each (see engine/render/PngCodec.h), so
// the game decodes a large atlas on several threads at once; a small one is kept as it is.
std::vector<uint8_t> InStrips(const std::vector<uint8_t>& png) {
    constexpr size_t StripBytes = size_t(2) << 20;
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;
    if (!ReadRows(png, width, height, channels, pixels)) throw std::runtime_error("PNG re-reading failed");
    const size_t stride = size_t(width) * size_t(channels);
    // One strip per full 2 MiB of pixels, up to half of MaxStrips. A 2048 x 2048 RGB atlas has 12
    // MiB, so 6 strips if the limit allows.
    const int count = int(std::min<size_t>(engine::PngCodec::MaxStrips / 2, pixels.size() / StripBytes));
    if (count < 2) return png;
    // Rounded up so that the strips cover every row; the last may be shorter. 2048 rows in 6
    // strips give five of 342 and one of 338.
    const int rowsPerStrip = (height + count - 1) / count;

    std::vector<uint8_t> filtered((stride + 1) * size_t(height));
    // PNG takes the row above the first one as all zeros.
    const std::vector<uint8_t> zeros(stride, 0);
    std::vector<uint8_t> trial(stride);
    // Prediction works on the unfiltered rows, so the prior row comes from pixels and not from
    // filtered. Each output row is one byte longer than its pixels, for the filter number.
    for (int y = 0; y < height; ++y)
        FilterRow(&pixels[size_t(y) * stride], y == 0 ? zeros.data() : &pixels[size_t(y - 1) * stride],
                  stride, size_t(channels), y % rowsPerStrip != 0, trial,
                  &filtered[size_t(y) * (stride + 1)]);

    z_stream z{};
    // Window bits of 15 ask for a zlib wrapper, which puts a two-byte header before the first
    // strip's data.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK)
        throw std::runtime_error("deflate failed");
    // deflateBound reckons with a single finishing call; the flush after each strip adds a few
    // bytes, hence the spare 64 per strip.
    std::vector<uint8_t> stream(deflateBound(&z, uLong(filtered.size())) + 64 * size_t(count));
    z.next_out = stream.data();
    z.avail_out = uInt(stream.size());
    std::vector<uint8_t> table;
    // The table holds the number of strips, then for each its first row and the offset of its data
    // in the zlib stream, all big-endian.
    PutBe32(table, uint32_t(count));
    for (int strip = 0; strip < count; ++strip) {
        const int first = strip * rowsPerStrip, end = std::min(height, first + rowsPerStrip);
        PutBe32(table, uint32_t(first));
        // Read before this strip is compressed, so total_out is where the previous flush ended.
        // For the first strip it is still 0, and the 2 skips the zlib header.
        PutBe32(table, strip == 0 ? 2u : uint32_t(z.total_out));
        z.next_in = &filtered[size_t(first) * (stride + 1)];
        z.avail_in = uInt(size_t(end - first) * (stride + 1));
        // A full flush ends a strip: the next one starts on a byte with nothing to refer back to.
        const int flush = strip + 1 == count ? Z_FINISH : Z_FULL_FLUSH;
        const int status = deflate(&z, flush);
        // A strip must be consumed whole, and the last must also end the stream; anything else
        // would make the table's offsets wrong.
        if (z.avail_in != 0 || status != (flush == Z_FINISH ? Z_STREAM_END : Z_OK)) {
            deflateEnd(&z);
            throw std::runtime_error("deflate failed");
        }
    }
    stream.resize(z.total_out);
    deflateEnd(&z);

    // The chunks before the pixels stay as they were (the header, the background colour).
    std::vector<uint8_t> out(png.begin(), png.begin() + 8);
    // A chunk is its body plus 12 bytes: length, type and checksum, 4 each. Copying stops at the
    // first IDAT, and the old header still fits because size and pixel format have not changed.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length =
            uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) break;
        out.insert(out.end(), png.begin() + long(at), png.begin() + long(at + 12 + length));
        at += 12 + size_t(length);
    }
    PutChunk(out, engine::PngCodec::StripChunk, table.data(), table.size());
    constexpr size_t ChunkBytes = 8192;
    // The cuts need not match the strips, since a PNG reader joins the bodies of consecutive IDAT
    // chunks into one stream.
    for (size_t at = 0; at < stream.size(); at += ChunkBytes)
        PutChunk(out, "IDAT", &stream[at], std::min(ChunkBytes, stream.size() - at));
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

// Copies the sprite and repeats its outermost rows and columns Extrude pixels outwards (clipped).
void Blit(Pixels& atlas, const Pixels& sprite, int x0, int y0) {
    // x0 and y0 are the place of the sprite's own first pixel, with the margin lying outside it.
    // For a sprite 10 wide, x = -2 reads column 0 and x = 11 reads column 9. The sprite needs at
    // least one row and one column, or the clamps have no valid range.
    const int e = AtlasPacker::Extrude;
    for (int y = -e; y < sprite.Height + e; ++y) {
        int ty = y0 + y;
        if (ty < 0 || ty >= atlas.Height) continue;
        int sy = std::clamp(y, 0, sprite.Height - 1);
        for (int x = -e; x < sprite.Width + e; ++x) {
            int tx = x0 + x;
            if (tx < 0 || tx >= atlas.Width) continue;
            int sx = std::clamp(x, 0, sprite.Width - 1);
            atlas.Argb[static_cast<size_t>(ty) * atlas.Width + tx] =
                sprite.Argb[static_cast<size_t>(sy) * sprite.Width + sx];
        }
    }
}

}  // namespace

std::vector<uint8_t> AtlasPacker::EncodePng(const Pixels& image) {
    // An image without any transparency is stored as RGB, three bytes per pixel instead of four.
    // Otherwise cairo's ARGB32 expects colours already multiplied by alpha, so Argb must hold them
    // that way.
    bool opaque =
        std::all_of(image.Argb.begin(), image.Argb.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    cairo_format_t format = opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    cairo_surface_t* surface = cairo_image_surface_create(format, image.Width, image.Height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because cairo chooses the stride, which may be longer than the row. The
    // flush before and mark_dirty after are what cairo asks for around direct writes.
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, &image.Argb[static_cast<size_t>(y) * image.Width],
                    static_cast<size_t>(image.Width) * 4);
    cairo_surface_mark_dirty(surface);
    std::vector<uint8_t> png;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendBytes, &png);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("PNG encoding failed");
    return InStrips(png);
}

std::vector<std::vector<uint8_t>> AtlasPacker::Pack(const std::vector<const Pixels*>& sprites,
                                                    std::vector<PackedSprite>& placements) {
    const int e = Extrude;
    // 2048 + 2 * 2 = 2052, so a sprite of the full 2048 still fits with its margins.
    const int side =
        MaxSide + 2 * e;  // the margins of sprites on the atlas edge fall outside and are clipped
    placements.assign(sprites.size(), {});
    std::vector<size_t> pending(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) pending[i] = i;

    std::vector<std::vector<uint8_t>> pngs;
    // As many nodes as the target is wide, which lets stb_rect_pack work without rounding widths
    // up. The buffer is reused, as each round initialises it again.
    std::vector<stbrp_node> nodes(side);
    while (!pending.empty()) {
        stbrp_context context;
        stbrp_init_target(&context, side, side, nodes.data(), static_cast<int>(nodes.size()));
        std::vector<stbrp_rect> rects(pending.size());
        for (size_t i = 0; i < pending.size(); ++i) {
            const Pixels& p = *sprites[pending[i]];
            // The id is an index into pending, not into sprites; it is translated back below.
            rects[i].id = static_cast<int>(i);
            rects[i].w = p.Width + 2 * e;
            rects[i].h = p.Height + 2 * e;
        }
        stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

        int atlasIndex = static_cast<int>(pngs.size());
        int usedW = 1, usedH = 1;
        std::vector<size_t> next, placed;
        for (const stbrp_rect& r : rects) {
            size_t sprite = pending[static_cast<size_t>(r.id)];
            if (!r.was_packed) {
                next.push_back(sprite);
                continue;
            }
            // The rectangle's corner serves directly as the sprite's: the margin would shift it by
            // +2, and the atlas starts 2 inside the packing area, which cancels out.
            placements[sprite] = {atlasIndex, r.x, r.y};
            placed.push_back(sprite);
            // Keeps the right margin but cuts at the atlas limit: a sprite 100 wide at x = 0 has
            // r.w = 104 and needs 102, while one of 2048 gives 2050 and is held to 2048.
            usedW = std::max(usedW, std::min(MaxSide, r.x + r.w - e));
            usedH = std::max(usedH, std::min(MaxSide, r.y + r.h - e));
        }
        // Nothing fitted even into an empty atlas, so another round would fail the same way and
        // the loop would not end.
        if (next.size() == pending.size()) throw std::runtime_error("a sprite is larger than an atlas");

        Pixels atlas;
        atlas.Width = usedW;
        atlas.Height = usedH;
        // Zero is fully transparent, so an atlas with any uncovered gap is encoded with alpha.
        atlas.Argb.assign(static_cast<size_t>(usedW) * usedH, 0);
        for (size_t i : placed) Blit(atlas, *sprites[i], placements[i].X, placements[i].Y);
        pngs.push_back(EncodePng(atlas));
        std::sort(next.begin(), next.end());
        pending = next;
    }
    return pngs;
}

}  // namespace baker
