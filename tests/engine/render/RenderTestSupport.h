#pragma once
// A headless application for render tests: one per test suite, a fixed screen size, frames rendered by
// hand and read back pixel by pixel; plus PNG fixtures made in memory.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace rendertest {

inline std::unique_ptr<engine::Application> StartHeadless(int w, int h) {
    engine::ApplicationOptions o;
    o.Headless = true;
    o.Width = w;
    o.Height = h;
    o.DataDir = (std::filesystem::temp_directory_path() / "vexmoor-render-tests").string();
    o.ShippedDir = VEXMOOR_TEST_DATA_DIR;
    auto app = std::make_unique<engine::Application>(o);
    if (!app->Init()) return nullptr;
    return app;
}

inline void RenderOnce(engine::Application& app) {
    engine::SceneManager::Update();
    app.Renderer()->RenderFrame();
}

// PNG bytes of a w x h picture whose pixel (x, y from the top-left) is colour(x, y) as 0xRRGGBBAA.
inline std::vector<uint8_t> MakePng(int w, int h, const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = colour(x, y);
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(c >> 24);
            p[1] = uint8_t(c >> 16);
            p[2] = uint8_t(c >> 8);
            p[3] = uint8_t(c);
        }
    return engine::PngCodec::Encode(w, h, rgba.data());
}

inline std::shared_ptr<engine::Texture> MakeTexture(int w, int h,
                                                    const std::function<uint32_t(int, int)>& colour) {
    auto png = MakePng(w, h, colour);
    return engine::Texture::FromPNGBytes(png.data(), png.size(), "fixture");
}

inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.06f) {
    return std::fabs(a.R - b.R) <= tolerance && std::fabs(a.G - b.G) <= tolerance &&
           std::fabs(a.B - b.B) <= tolerance;
}

}  // namespace rendertest
