// Decodes arbitrary bytes as the PNG of an atlas. Whatever they hold, reading never crashes, and a picture
// that is accepted has the size its pixels say.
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
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    bool decoded = engine::PngCodec::Decode(data, size, w, h, rgba);
    if (bool(texture) != decoded) std::abort();
    if (decoded && (texture->Width() != w || texture->Height() != h || rgba.size() != size_t(w) * h * 4))
        std::abort();
    return 0;
}
