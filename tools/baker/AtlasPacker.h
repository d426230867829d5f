#pragma once
// Packs rendered sprites into as few atlases as needed (stb_rect_pack, each at most MaxSide square) and
// encodes every atlas as PNG. Edge pixels of each sprite are repeated into a margin around it, so linear
// filtering and 9-slice seams never pick up a neighbour or the transparent gap.
#include <cstdint>
#include <vector>

#include "SvgRasterizer.h"

namespace baker {

struct PackedSprite {
    int Atlas = 0;
    int X = 0, Y = 0;  // top-left of the sprite in its atlas
};

class AtlasPacker {
public:
    static constexpr int MaxSide = 2048;
    static constexpr int Extrude = 2;  // repeated edge pixels on each side; gap between sprites = 2 * Extrude

    // Every sprite must fit MaxSide. Places sprites in order, fills placements, returns the PNG of each
    // atlas.
    static std::vector<std::vector<uint8_t>> Pack(const std::vector<const Pixels*>& sprites,
                                                  std::vector<PackedSprite>& placements);

    static std::vector<uint8_t> EncodePng(const Pixels& image);
};

}  // namespace baker
