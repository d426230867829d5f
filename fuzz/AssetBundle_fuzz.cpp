// Opens arbitrary bytes as an asset bundle (downloaded .hd files are outside input): the reader either
// refuses them or hands out sprites with non-empty rectangles and positive pixels per unit. (Decoding the
// atlas PNGs is the texture's own business and is left out to keep runs fast.)
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    auto bundle = engine::AssetBundle::LoadFromMemory(std::vector<uint8_t>(data, data + size), "fuzz");
    if (!bundle) return 0;
    for (const auto& name : bundle->SpriteNames()) {
        engine::SpritePtr sprite = bundle->LoadSprite(name);
        if (!sprite || sprite->Rect.Width <= 0 || sprite->Rect.Height <= 0 || sprite->Rect.X < 0 ||
            sprite->Rect.Y < 0 || !(sprite->PixelsPerUnit > 0))
            __builtin_trap();
    }
    return 0;
}
