#pragma once
// PNG encoding and decoding of RGBA pixels (rows from the top), over SDL2_image: screen captures,
// fixtures made in tests and tools. Static helpers, no state.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PngCodec {
public:
    // Empty on failure.
    static std::vector<uint8_t> Encode(int width, int height, const uint8_t* rgba);
    // False (outputs untouched) when the bytes are not a readable PNG.
    static bool Decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba);
};

}  // namespace engine
