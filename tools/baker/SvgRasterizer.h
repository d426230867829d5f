#pragma once
// Renders one SVG file with librsvg into premultiplied ARGB pixels (cairo's native layout) at an exact
// pixel size; the document's view box is fitted into that size.
#include <cstdint>
#include <string>
#include <vector>

namespace baker {

struct Pixels {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Argb;  // premultiplied, row by row from the top
};

class SvgRasterizer {
public:
    // False and a message in error when the file cannot be read or drawn.
    static bool Render(const std::string& path, int width, int height, Pixels& out, std::string& error);
};

}  // namespace baker
