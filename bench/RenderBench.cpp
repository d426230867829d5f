// A full frame of a level screen, headless at 1080 x 1920 on the software renderer: 64 tokens, each a
// body with a face and a mark, under the main camera, and a canvas of 40 images and 10 texts. Reports
// the CPU time per frame and heap allocations per frame, which must be 0 once nothing changes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

std::shared_ptr<Sprite> SolidSprite(int size, uint8_t r, uint8_t g, uint8_t b, const char* name) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    return Sprite::Create(Texture::FromPixels(size, size, rgba.data(), name), name, 100);
}

void BuildScene() {
    SceneManager::CreateEmptyScene("RenderBench");
    SceneObject* camObject = SceneObject::Create("Main Camera");
    camObject->Transform().LocalPosition = {0, 0, -10};
    camObject->AddComponent<Camera>()->OrthographicSize = 13.66f;

    auto body = SolidSprite(180, 200, 80, 60, "body");
    auto face = SolidSprite(120, 20, 20, 20, "face");
    auto mark = SolidSprite(60, 240, 220, 40, "mark");
    for (int i = 0; i < 64; ++i) {
        SceneObject* token = SceneObject::Create("Token");
        token->Transform().LocalPosition = {-7 + 2.0f * float(i % 8), -7 + 2.0f * float(i / 8), 0};
        token->AddComponent<SpriteRenderer>()->Sprite = body;
        SceneObject* f = SceneObject::Create("Face", token);
        auto* fr = f->AddComponent<SpriteRenderer>();
        fr->Sprite = face;
        fr->SortingOrder = 1;
        SceneObject* m = SceneObject::Create("Mark", token);
        m->Transform().LocalPosition = {0.5f, 0.5f, 0};
        auto* mr = m->AddComponent<SpriteRenderer>();
        mr->Sprite = mark;
        mr->SortingOrder = 2;
    }

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->UIScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {1537, 2732};
    scaler->MatchWidthOrHeight = 1;
    canvas->AddComponent<CanvasGroup>();
    auto panel = SolidSprite(64, 240, 230, 200, "panel");
    panel->Border = {16, 16, 16, 16};
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = SceneObject::Create("Image", canvas);
        auto* image = o->AddComponent<Image>();
        image->Sprite = panel;
        image->Type = i % 2 ? Image::TypeEnum::Sliced : Image::TypeEnum::Simple;
        auto* r = image->LayoutRect();
        r->AnchoredPosition = {-600 + 130.0f * float(i % 10), 1100 - 120.0f * float(i / 10)};
        r->SizeDelta = {120, 100};
    }
    auto font = Font::Default();
    for (int i = 0; i < 10; ++i) {
        SceneObject* o = SceneObject::Create("Text", canvas);
        auto* text = o->AddComponent<Text>();
        text->Font = font;
        text->FontSize = 60;
        text->Content = "Round " + std::to_string(i + 1) + " of 20 — kolo, раунд";
        text->Alignment = Text::TextAnchor::MiddleCenter;
        auto* r = text->LayoutRect();
        r->AnchoredPosition = {0, -300 - 90.0f * float(i)};
        r->SizeDelta = {1400, 90};
    }
}

void BM_RenderLevelFrame(benchmark::State& state) {
    ApplicationOptions options;
    options.Headless = true;
    options.Width = int(state.range(0));
    options.Height = int(state.range(1));
    options.DataDir = (std::filesystem::temp_directory_path() / "vexmoor-render-bench").string();
    options.ShippedDir = VEXMOOR_TEST_DATA_DIR;
    Application app(options);
    if (!app.Init()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    BuildScene();
    // The first frames start behaviours, lay out the interface and fill the glyph atlases.
    for (int i = 0; i < 3; ++i) app.RunFrame();
    AllocCounter::Scope frames;
    // Every frame is drawn, as if something on it had changed.
    for (auto _ : state) {
        app.Renderer()->Invalidate();
        app.RunFrame();
    }
    const uint64_t allocations = frames.Count();
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["draw_calls"] = double(app.Renderer()->LastDrawCalls());
    if (allocations != 0) state.SkipWithError("an unchanged frame allocated on the heap");
}
// The full-size frame, and a tiny one that shows the engine's own share without the pixel filling.
BENCHMARK(BM_RenderLevelFrame)->Args({1080, 1920})->Args({108, 192})->Unit(benchmark::kMillisecond);

}  // namespace
