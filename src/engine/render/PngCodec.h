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
    // Largest side accepted from outside data; a small file must not claim a picture that exhausts memory.
    static constexpr int MaxSide = 8192;
    // The size from the PNG header; false when the bytes do not start like a PNG or the size is refused.
    static bool ReadSize(const uint8_t* data, size_t size, int& width, int& height);
    // False (outputs untouched) when the bytes are not a readable PNG.
    static bool Decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba);
};

}  // namespace engine
