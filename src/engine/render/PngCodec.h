#pragma once
// PNG encoding and decoding of RGBA pixels (rows from the top), over SDL2_image: screen captures,
// fixtures made in tests and tools. Static helpers, no state.
//
// The baker writes large atlases in strips: the compressed stream restarts (a full flush) at the first row
// of each strip, which is filtered without the row above it, and a private chunk before the pixel data
// lists where the strips start. Any PNG reader still reads such an atlas as one picture; DecodeInStrips
// decodes its strips side by side, so the largest atlas of a screen does not hold up its first frame.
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

    // The strip table's chunk: ancillary, private, and not to be copied by an editor that changes the
    // pixels. Its data: the number of strips, then each strip's first row and the offset of its compressed
    // data in the zlib stream of the IDAT chunks, all big-endian 32-bit.
    static constexpr char StripChunk[5] = "vxST";
    static constexpr int MaxStrips = 16;
    // Whether the picture carries a strip table (its size header must be readable).
    static bool IsStriped(const uint8_t* data, size_t size);
    // Decodes a striped 8-bit RGB or RGBA picture of the header's size into rgba (rows of pitch bytes, 4
    // bytes a pixel) with up to threads threads. False when the picture has no strip table or anything in it
    // does not check out (the stream's checksum included): the caller then decodes it whole.
    static bool DecodeInStrips(const uint8_t* data, size_t size, uint8_t* rgba, size_t pitch, int threads);
};

}  // namespace engine
