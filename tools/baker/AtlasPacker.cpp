#include "AtlasPacker.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace baker {

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Copies the sprite and repeats its outermost rows and columns Extrude pixels outwards (clipped).
void Blit(Pixels& atlas, const Pixels& sprite, int x0, int y0) {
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
    bool opaque =
        std::all_of(image.Argb.begin(), image.Argb.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    cairo_format_t format = opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    cairo_surface_t* surface = cairo_image_surface_create(format, image.Width, image.Height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, &image.Argb[static_cast<size_t>(y) * image.Width],
                    static_cast<size_t>(image.Width) * 4);
    cairo_surface_mark_dirty(surface);
    std::vector<uint8_t> png;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendBytes, &png);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("PNG encoding failed");
    return png;
}

std::vector<std::vector<uint8_t>> AtlasPacker::Pack(const std::vector<const Pixels*>& sprites,
                                                    std::vector<PackedSprite>& placements) {
    const int e = Extrude;
    const int side =
        MaxSide + 2 * e;  // the margins of sprites on the atlas edge fall outside and are clipped
    placements.assign(sprites.size(), {});
    std::vector<size_t> pending(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) pending[i] = i;

    std::vector<std::vector<uint8_t>> pngs;
    std::vector<stbrp_node> nodes(side);
    while (!pending.empty()) {
        stbrp_context context;
        stbrp_init_target(&context, side, side, nodes.data(), static_cast<int>(nodes.size()));
        std::vector<stbrp_rect> rects(pending.size());
        for (size_t i = 0; i < pending.size(); ++i) {
            const Pixels& p = *sprites[pending[i]];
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
            placements[sprite] = {atlasIndex, r.x, r.y};
            placed.push_back(sprite);
            usedW = std::max(usedW, std::min(MaxSide, r.x + r.w - e));
            usedH = std::max(usedH, std::min(MaxSide, r.y + r.h - e));
        }
        if (next.size() == pending.size()) throw std::runtime_error("a sprite is larger than an atlas");

        Pixels atlas;
        atlas.Width = usedW;
        atlas.Height = usedH;
        atlas.Argb.assign(static_cast<size_t>(usedW) * usedH, 0);
        for (size_t i : placed) Blit(atlas, *sprites[i], placements[i].X, placements[i].Y);
        pngs.push_back(EncodePng(atlas));
        std::sort(next.begin(), next.end());
        pending = next;
    }
    return pngs;
}

}  // namespace baker
