// Decodes arbitrary bytes as the PNG of an atlas. Whatever they hold, reading never crashes. A picture is
// accepted on its header alone (its pixels are decoded when it is first drawn, where a failure is logged
// once and remembered), and pixels that decode have the size its header says. What the strip decoder
// accepts, the whole-picture decoder reads to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    auto texture = engine::Texture::FromPNGBytes(data, size, "fuzz");
    int headerWidth = 0, headerHeight = 0;
    if (bool(texture) != engine::PngCodec::ReadSize(data, size, headerWidth, headerHeight)) std::abort();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    bool decoded = engine::PngCodec::Decode(data, size, w, h, rgba);
    if (decoded &&
        (!texture || texture->Width() != w || texture->Height() != h || rgba.size() != size_t(w) * h * 4))
        std::abort();
    if (texture && engine::PngCodec::IsStriped(data, size)) {
        std::vector<uint8_t> striped(size_t(headerWidth) * size_t(headerHeight) * 4);
        if (engine::PngCodec::DecodeInStrips(data, size, striped.data(), size_t(headerWidth) * 4, 2) &&
            (!decoded || striped != rgba))
            std::abort();
    }
    return 0;
}
