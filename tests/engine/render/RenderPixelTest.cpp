#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SdlMemory.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

using namespace engine;
using rendertest::Near;

namespace {

constexpr int W = 400, H = 300;
const Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1}, Black{0, 0, 0}, White{1, 1, 1};
const Color Navy{0, 0, 0.5f};

class RenderPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app = rendertest::StartHeadless(W, H).release(); }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(app, nullptr);
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
    }

    Color At(int x, int y) { return app->Renderer()->ReadPixel(x, y); }
    void Render() { rendertest::RenderOnce(*app); }

    // An overlay canvas in plain pixels.
    SceneObject* MakeCanvas(int order = 0) {
        SceneObject* o = SceneObject::Create("Canvas");
        o->AddComponent<Canvas>()->SortingOrder = order;
        o->AddComponent<CanvasScaler>();
        return o;
    }
    Image* MakeImage(SceneObject* parent, Vector2 position, Vector2 size, Color color,
                     SpritePtr sprite = nullptr) {
        SceneObject* o = SceneObject::Create("Image", parent);
        auto* image = o->AddComponent<Image>();
        image->Color = color;
        image->Sprite = std::move(sprite);
        auto* r = o->GetComponent<LayoutRect>();
        r->AnchorMin = r->AnchorMax = r->Pivot = {0, 0};
        r->AnchoredPosition = position;
        r->SizeDelta = size;
        return image;
    }
    Camera* MakeCamera(float size) {
        SceneObject* o = SceneObject::Create("Main Camera");
        o->Transform().LocalPosition = {0, 0, -10};
        auto* cam = o->AddComponent<Camera>();
        cam->OrthographicSize = size;
        cam->BackgroundColor = Navy;
        return cam;
    }
    // Bright pixels inside a screen rectangle.
    int BrightPixels(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y).R > 0.5f) ++n;
        return n;
    }

    static inline Application* app = nullptr;
};

TEST_F(RenderPixelTest, ImageIsDrawnWhereItsRectangleSays) {
    MakeImage(MakeCanvas(), {20, 30}, {100, 50}, Red);
    Render();
    struct Probe {
        int x, y;
        Color expected;
    };
    for (Probe p : {Probe{21, 31, Red}, Probe{118, 78, Red}, Probe{122, 31, Black}, Probe{21, 82, Black},
                    Probe{18, 31, Black}, Probe{21, 28, Black}})
        EXPECT_TRUE(Near(At(p.x, p.y), p.expected)) << p.x << "," << p.y;
}

TEST_F(RenderPixelTest, SlicedImageKeepsItsCornersAndStretchesTheMiddle) {
    // 30 x 30: 10-pixel red corners, green edges, a blue centre.
    auto texture = rendertest::MakeTexture(30, 30, [](int x, int y) {
        bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        return edgeX && edgeY ? 0xFF0000FFu : edgeX || edgeY ? 0x00FF00FFu : 0x0000FFFFu;
    });
    ASSERT_NE(texture, nullptr);
    auto sprite = Sprite::Create(texture, "panel");
    sprite->Border = {10, 10, 10, 10};
    Image* image = MakeImage(MakeCanvas(), {50, 50}, {200, 100}, White, sprite);
    image->Type = Image::TypeEnum::Sliced;
    Render();
    EXPECT_TRUE(Near(At(53, 53), Red));
    EXPECT_TRUE(Near(At(246, 146), Red));
    EXPECT_TRUE(Near(At(70, 54), Green)) << "a stretched picture would still show its corner here";
    EXPECT_TRUE(Near(At(54, 100), Green));
    EXPECT_TRUE(Near(At(150, 100), Blue));
}

TEST_F(RenderPixelTest, TiledImageRepeatsAtNativeSize) {
    // 20 x 20 with a red left half: tiles every 20 units across a 100-unit rectangle.
    auto texture =
        rendertest::MakeTexture(20, 20, [](int x, int) { return x < 10 ? 0xFF0000FFu : 0x00FF00FFu; });
    Image* image = MakeImage(MakeCanvas(), {0, 0}, {100, 20}, White, Sprite::Create(texture));
    image->Type = Image::TypeEnum::Tiled;
    Render();
    for (int tile = 0; tile < 5; ++tile) {
        EXPECT_TRUE(Near(At(tile * 20 + 4, 10), Red)) << tile;
        EXPECT_TRUE(Near(At(tile * 20 + 15, 10), Green)) << tile;
    }
}

TEST_F(RenderPixelTest, SpriteTurnedAboutXShrinksToEdgeOn) {
    MakeCamera(1.5f);  // 100 pixels per world unit
    auto white = rendertest::MakeTexture(100, 100, [](int, int) { return 0xFFFFFFFFu; });
    SceneObject* token = SceneObject::Create("Token");
    token->AddComponent<SpriteRenderer>()->Sprite = Sprite::Create(white, "token");

    struct Case {
        float angle;
        int probeY;
        Color expected;
    };
    for (Case c : {Case{0, 195, White}, Case{60, 180, Navy}, Case{60, 170, White}, Case{90, 151, Navy},
                   Case{180, 195, White}}) {
        token->Transform().LocalRotation = Quaternion::Euler(c.angle, 0, 0);
        Render();
        EXPECT_TRUE(Near(At(200, c.probeY), c.expected)) << "angle " << c.angle << " y " << c.probeY;
    }
}

TEST_F(RenderPixelTest, LineWidthAndColourRunFromStartToEndInWorldOrLocalSpace) {
    MakeCamera(1.5f);  // 100 pixels per world unit, world (0, 0) at pixel (200, 150)
    SceneObject* o = SceneObject::Create("Line");
    o->Transform().LocalPosition = {0, 1, 0};
    auto* line = o->AddComponent<LineRenderer>();
    line->Positions = {{-1.5f, 0, 0}, {1.5f, 0, 0}};
    line->StartWidth = 0.2f;
    line->EndWidth = 0.6f;
    line->StartColor = Red;
    line->EndColor = Blue;
    Render();
    // World space: the object's position does not move the line.
    const Color nearStart = At(60, 150), nearEnd = At(340, 150);
    EXPECT_TRUE(nearStart.R > 0.8f && nearStart.B < 0.2f);
    EXPECT_TRUE(nearEnd.B > 0.8f && nearEnd.R < 0.2f);
    EXPECT_TRUE(Near(At(60, 165), Navy));    // 20 pixels wide at the start
    EXPECT_FALSE(Near(At(340, 172), Navy));  // 60 pixels wide at the end
    EXPECT_TRUE(Near(At(340, 185), Navy));
    EXPECT_TRUE(Near(At(200, 250), Navy));

    line->UseWorldSpace = false;  // now the points are relative to the object, one unit up
    Render();
    EXPECT_TRUE(Near(At(200, 150), Navy));
    EXPECT_FALSE(Near(At(200, 250), Navy));
}

TEST_F(RenderPixelTest, MirroredElementShowsItsPictureFlipped) {
    // Left half red, right half green.
    auto texture =
        rendertest::MakeTexture(20, 10, [](int x, int) { return x < 10 ? 0xFF0000FFu : 0x00FF00FFu; });
    Image* image = MakeImage(MakeCanvas(), {100, 100}, {100, 50}, White, Sprite::Create(texture));
    Render();
    EXPECT_TRUE(Near(At(110, 125), Red));
    EXPECT_TRUE(Near(At(190, 125), Green));
    image->Transform().LocalScale = {-1, 1, 1};  // mirrored about its pivot, the bottom-left corner
    Render();
    EXPECT_TRUE(Near(At(10, 125), Green));
    EXPECT_TRUE(Near(At(90, 125), Red));
    EXPECT_TRUE(Near(At(150, 125), Black));
}

TEST_F(RenderPixelTest, TintedScaledAndMirroredPicturesDrawAgainWithoutAllocating) {
    // Left half red, right half green; drawn five times its size, tinted, translucent or mirrored.
    auto texture =
        rendertest::MakeTexture(20, 10, [](int x, int) { return x < 10 ? 0xFF0000FFu : 0x00FF00FFu; });
    struct Case {
        Color tint;
        bool mirrored;
        Color left, right;
    };
    const Color halfRed{0.5f, 0, 0}, halfGreen{0, 0.5f, 0};
    for (Case c : {Case{White, false, Red, Green}, Case{{1, 1, 1, 0.5f}, false, halfRed, halfGreen},
                   Case{{0.5f, 0.5f, 1}, false, halfRed, halfGreen}, Case{White, true, Green, Red},
                   Case{{1, 1, 1, 0.5f}, true, halfGreen, halfRed}}) {
        SetUp();
        Image* image = MakeImage(MakeCanvas(), {100, 100}, {100, 50}, c.tint, Sprite::Create(texture));
        if (c.mirrored) {
            image->Transform().LocalScale = {-1, 1, 1};
            image->LayoutRect()->AnchoredPosition = {200, 100};
        }
        // The first frame makes the scaled copy, the next one grows SDL's command queue to the frame.
        for (int warm = 0; warm < 2; ++warm) {
            app->Renderer()->Invalidate();
            Render();
        }
        app->Renderer()->Invalidate();
        CountAllocations allocations;
        Render();
        EXPECT_EQ(allocations.Count(), 0u) << c.tint.A << (c.mirrored ? " mirrored" : "");
        EXPECT_TRUE(Near(At(120, 125), c.left)) << c.tint.A << (c.mirrored ? " mirrored" : "");
        EXPECT_TRUE(Near(At(180, 125), c.right)) << c.tint.A << (c.mirrored ? " mirrored" : "");
    }
    // New pixels in a texture are drawn, not the picture as it was scaled before.
    std::vector<uint8_t> red(8 * 8 * 4, 0), blue(8 * 8 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = blue[i + 2] = blue[i + 3] = 255;
    auto pixels = Texture::FromPixels(8, 8, red.data(), "pixels");
    SetUp();
    MakeImage(MakeCanvas(), {100, 100}, {40, 40}, {1, 1, 1, 0.5f}, Sprite::Create(pixels));
    Render();
    ASSERT_TRUE(Near(At(120, 120), halfRed));
    pixels->UpdatePixels(0, 0, 8, 8, blue.data());
    Render();
    EXPECT_TRUE(Near(At(120, 120), {0, 0, 0.5f}));
}

// A level's frames make no textures and allocate nothing in SDL's drawing once the level reserved its copies:
// a translucent panel growing in (a copy of another size each frame, on a sheet) over a white backdrop,
// dimmed by a translucent plain-colour band (a blended fill, not triangles through a temporary surface).
TEST_F(RenderPixelTest, AGrowingPanelAndATranslucentFillDrawWithoutAllocatingOnceCopiesAreReserved) {
    auto texture =
        rendertest::MakeTexture(64, 32, [](int x, int) { return x < 32 ? 0xFF0000FFu : 0x00FF00FFu; });
    SceneObject* canvas = MakeCanvas();
    MakeImage(canvas, {0, 0}, {float(W), float(H)}, White);
    Image* panel = MakeImage(canvas, {10, 10}, {260, 100}, {1, 1, 1, 0.8f}, Sprite::Create(texture));
    MakeImage(canvas, {0, 250}, {float(W), 50}, {0, 0, 0, 0.5f});
    app->Renderer()->ReserveCopies();
    for (int warm = 0; warm < 2; ++warm) {
        app->Renderer()->Invalidate();
        Render();
    }
    CountAllocations allocations;
    for (int w = 262; w <= 380; w += 2) {
        panel->LayoutRect()->SizeDelta = {float(w), 100};
        Render();
    }
    // Without the engine's allocator (under AddressSanitizer) SDL's planning of blits takes its blocks.
    if (SdlMemory::Installed()) {
        EXPECT_EQ(allocations.Count(), 0u);
    }
    // The panel's red half over the white backdrop, its green half, the band over the backdrop.
    EXPECT_TRUE(Near(At(30, 60), {1, 0.2f, 0.2f})) << At(30, 60).G;
    EXPECT_TRUE(Near(At(350, 60), {0.2f, 1, 0.2f})) << At(350, 60).R;
    EXPECT_TRUE(Near(At(200, 280), {0.5f, 0.5f, 0.5f})) << At(200, 280).R;
    EXPECT_TRUE(Near(At(200, 150), White));
}

TEST_F(RenderPixelTest, CanvasGroupAlphaMultipliesDownTheTree) {
    SceneObject* canvas = MakeCanvas();
    auto group = [](SceneObject* parent, const char* name) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<CanvasGroup>()->Alpha = 0.5f;
        auto* r = o->GetComponent<LayoutRect>();
        r->AnchorMin = {0, 0};
        r->AnchorMax = {1, 1};
        r->SizeDelta = {0, 0};
        return o;
    };
    SceneObject* outer = group(canvas, "Outer");
    SceneObject* inner = group(outer, "Inner");
    MakeImage(outer, {10, 10}, {50, 50}, White);
    MakeImage(inner, {100, 10}, {50, 50}, White);
    Render();
    EXPECT_NEAR(At(30, 30).R, 0.5f, 0.03f);
    EXPECT_NEAR(At(120, 30).R, 0.25f, 0.03f);
}

TEST_F(RenderPixelTest, FrameOrderIsWorldThenCameraCanvasThenOverlay) {
    Camera* cam = MakeCamera(1.5f);
    auto white = rendertest::MakeTexture(8, 8, [](int, int) { return 0xFFFFFFFFu; });
    // A red floor over the whole view on the "Background" layer, a small green sprite above it although
    // made first on "Default"... made after, on the lower layer, it must still be below.
    SceneObject* top = SceneObject::Create("Top");
    auto* topSprite = top->AddComponent<SpriteRenderer>();
    topSprite->Sprite = Sprite::Create(white, "w", 8);  // 1 x 1 unit
    topSprite->Color = Green;
    SceneObject* floor = SceneObject::Create("Floor");
    floor->Transform().LocalScale = {10, 10, 1};
    auto* floorSprite = floor->AddComponent<SpriteRenderer>();
    floorSprite->Sprite = Sprite::Create(white, "w", 8);
    floorSprite->Color = Red;
    floorSprite->SortingLayerName = "Background";

    SceneObject* camCanvas = SceneObject::Create("CameraCanvas");
    auto* c = camCanvas->AddComponent<Canvas>();
    c->RenderMode = Canvas::RenderModeEnum::ScreenSpaceCamera;
    c->WorldCamera = cam;
    camCanvas->AddComponent<CanvasScaler>();
    MakeImage(camCanvas, {0, 0}, {100, 100}, Blue);
    MakeImage(MakeCanvas(), {50, 50}, {100, 100}, White);
    Render();
    EXPECT_TRUE(Near(At(200, 150), Green));
    EXPECT_TRUE(Near(At(300, 250), Red));
    EXPECT_TRUE(Near(At(20, 20), Blue));
    EXPECT_TRUE(Near(At(80, 80), White));
}

TEST_F(RenderPixelTest, OrderThenDepthDecideWhichSpriteIsOnTop) {
    MakeCamera(1.5f);
    auto white = rendertest::MakeTexture(8, 8, [](int, int) { return 0xFFFFFFFFu; });
    auto sprite = [&](Color c, float z, int order) {
        SceneObject* o = SceneObject::Create("Sprite");
        o->Transform().LocalPosition = {0, 0, z};
        auto* r = o->AddComponent<SpriteRenderer>();
        r->Sprite = Sprite::Create(white, "w", 8);
        r->Color = c;
        r->SortingOrder = order;
        return r;
    };
    sprite(Green, 0, 0);
    sprite(Red, 1, 0);  // made later but farther away
    Render();
    EXPECT_TRUE(Near(At(200, 150), Green));
    sprite(Blue, 5, 1);  // farthest, but a higher order
    Render();
    EXPECT_TRUE(Near(At(200, 150), Blue));
}

TEST_F(RenderPixelTest, CamerasDrawInDepthOrderInsideTheirViewports) {
    MakeCamera(1.5f);
    SceneObject* o = SceneObject::Create("Second Camera");
    o->Transform().LocalPosition = {0, 0, -10};
    auto* second = o->AddComponent<Camera>();
    second->Depth = 1;
    second->Viewport = Rect(0.5f, 0, 0.5f, 1);
    second->BackgroundColor = Green;
    Render();
    EXPECT_TRUE(Near(At(100, 150), Navy));
    EXPECT_TRUE(Near(At(300, 150), Green));
    second->Depth = -1;  // now drawn first, and the main camera clears over it
    Render();
    EXPECT_TRUE(Near(At(300, 150), Navy));
}

TEST_F(RenderPixelTest, CzechAndRussianTextIsDrawnWithoutBoxes) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr) << "DejaVu Sans (fonts-dejavu-core) is needed";
    SceneObject* canvas = MakeCanvas();
    struct Case {
        const char* text;
        int glyphs;
    };
    for (Case c : {Case{"čřěů", 4}, Case{"Привет", 6}}) {
        SceneObject* o = SceneObject::Create("Label", canvas);
        auto* text = o->AddComponent<Text>();
        text->Font = font;
        text->FontSize = 40;
        text->Content = c.text;
        text->Alignment = Text::TextAnchor::MiddleCenter;
        text->LayoutRect()->SizeDelta = {300, 80};
        Render();
        const auto& mesh = text->GetMesh();
        ASSERT_EQ(mesh.size(), size_t(c.glyphs) * 6) << c.text;
        for (size_t q = 0; q < mesh.size(); q += 6)
            EXPECT_GT(mesh[q + 1].Position.X - mesh[q].Position.X, 4.0f) << c.text << " glyph " << q / 6;
        int bright = BrightPixels(50, 110, 350, 190);
        EXPECT_GT(bright, 200) << c.text;
        SceneObject::Destroy(o);
        SceneManager::EndFrame();
    }
}

TEST_F(RenderPixelTest, ScreenshotIsTheRenderedFrame) {
    MakeImage(MakeCanvas(), {0, 0}, {200, 300}, Red);
    TempFolder folder;
    const std::string path = folder / "shot.png";
    app->CaptureScreenshot(path);
    app->RunFrame();
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(PngCodec::Decode(bytes.data(), bytes.size(), w, h, rgba));
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    EXPECT_EQ(rgba[(size_t(150) * W + 10) * 4], 255);  // left half red
    EXPECT_EQ(rgba[(size_t(150) * W + 300) * 4], 0);   // right half black
}

TEST_F(RenderPixelTest, TexturesComeBackAfterARenderReset) {
    auto texture = rendertest::MakeTexture(4, 4, [](int, int) { return 0x00FF00FFu; });
    MakeImage(MakeCanvas(), {0, 0}, {50, 50}, White, Sprite::Create(texture));
    Render();
    ASSERT_TRUE(Near(At(10, 10), Green));
    app->Renderer()->NotifyReset();
    Render();
    EXPECT_TRUE(Near(At(10, 10), Green));
}

// A picture that can read its bytes again keeps none of them once drawn, is decoded only when it is on
// the screen, and draws the same after its decoded copy was let go of; one that lost its bytes draws
// nothing and says so.
TEST_F(RenderPixelTest, PicturesLetGoOfDrawTheSameWhenDrawnAgain) {
    int reads = 0;
    bool readable = true;
    auto source = [&]() -> std::optional<std::vector<uint8_t>> {
        ++reads;
        if (!readable) return std::nullopt;
        return rendertest::MakePng(4, 4, [](int, int) { return 0x00FF00FFu; });
    };
    auto shown = Texture::FromPNGSource(4, 4, "shown", source);
    auto offScreen = Texture::FromPNGSource(4, 4, "off screen", source);
    SceneObject* canvas = MakeCanvas();
    MakeImage(canvas, {0, 0}, {50, 50}, White, Sprite::Create(shown));
    MakeImage(canvas, {W + 10, 0}, {50, 50}, White, Sprite::Create(offScreen));
    Render();
    EXPECT_TRUE(Near(At(10, 10), Green));
    EXPECT_EQ(reads, 1) << "the picture off the screen was read";
    EXPECT_TRUE(shown->Uploaded());
    EXPECT_EQ(shown->HeldPngBytes(), 0u);

    Texture::TrimUploads(0);
    EXPECT_FALSE(shown->Uploaded());
    app->Renderer()->Invalidate();
    Render();
    EXPECT_TRUE(Near(At(10, 10), Green));
    EXPECT_EQ(reads, 2);

    LogCapture log;
    readable = false;
    Texture::TrimUploads(0);
    app->Renderer()->Invalidate();
    Render();
    EXPECT_FALSE(Near(At(10, 10), Green));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "shown"));
}

// A fading picture is drawn from a copy with the fade's alpha in it, shared by the places that draw it:
// each frame shows that frame's alpha, also where one picture is drawn at two alphas in one frame.
TEST_F(RenderPixelTest, FadingPictureShowsEachFramesAlphaEverywhereItIsDrawn) {
    auto red = Sprite::Create(rendertest::MakeTexture(8, 8, [](int, int) { return 0xFF0000FFu; }));
    SceneObject* canvas = MakeCanvas();
    Image* a = MakeImage(canvas, {10, 10}, {40, 40}, White, red);
    Image* b = MakeImage(canvas, {60, 10}, {40, 40}, White, red);
    Image* c = MakeImage(canvas, {110, 10}, {40, 40}, White, red);
    for (float alpha : {0.25f, 0.5f, 0.75f, 0.5f, 1.0f}) {
        a->Color.A = b->Color.A = alpha;
        c->Color.A = alpha / 2;
        Render();
        EXPECT_NEAR(At(30, 30).R, alpha, 0.02f) << alpha;
        EXPECT_NEAR(At(80, 30).R, alpha, 0.02f) << alpha;
        EXPECT_NEAR(At(130, 30).R, alpha / 2, 0.02f) << alpha;
    }
}

// Pictures uploaded ahead are uploaded on frames that draw nothing, once their decoding is done, and
// draw as any other; one let go of before its turn is no longer waiting, and one not shown yet is the
// last a trim lets go of.
TEST_F(RenderPixelTest, PicturesUploadAheadOnStillFrames) {
    auto source = []() -> std::optional<std::vector<uint8_t>> {
        return rendertest::MakePng(4, 4, [](int, int) { return 0x00FF00FFu; });
    };
    auto ahead = Texture::FromPNGSource(4, 4, "ahead", source);
    auto drawn = Texture::FromPNGSource(4, 4, "drawn", source);
    auto dropped = Texture::FromPNGSource(4, 4, "dropped", source);
    Image* image = MakeImage(MakeCanvas(), {0, 0}, {50, 50}, White, Sprite::Create(drawn));
    image->SceneObject().SetActive(false);
    Render();

    ahead->UploadAhead();
    dropped->UploadAhead();
    EXPECT_EQ(Texture::PendingUploads(), 2u);
    dropped.reset();
    EXPECT_EQ(Texture::PendingUploads(), 1u);
    EXPECT_FALSE(ahead->Uploaded());
    for (int frame = 0; frame < 2000 && Texture::PendingUploads() > 0; ++frame) {
        Render();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ahead->Uploaded());

    // Drawn after the upload ahead, yet let go of first.
    image->SceneObject().SetActive(true);
    Render();
    image->SceneObject().SetActive(false);
    Render();
    Texture::TrimUploads(SIZE_MAX);  // a drawn frame passes: neither picture was drawn in the next
    Texture::TrimUploads(4 * 4 * 4);
    EXPECT_FALSE(drawn->Uploaded());
    EXPECT_TRUE(ahead->Uploaded());
    image->Sprite = Sprite::Create(ahead);
    image->SceneObject().SetActive(true);
    Render();
    EXPECT_TRUE(Near(At(10, 10), Green));
}

// On the software renderer a picture uploaded ahead is decoded straight into its texture, made when it
// was asked for: the frame that uploads it makes nothing and copies nothing, and it draws as decoded.
// Pictures let go of while their decoding runs, or before it starts, leave nothing behind that is written
// later.
TEST_F(RenderPixelTest, PicturesAheadDecodeIntoTheirTexturesAndUploadWithoutAllocating) {
    auto blue = []() -> std::optional<std::vector<uint8_t>> {
        return rendertest::MakePng(300, 200, [](int x, int) { return x < 150 ? 0x0000FFFFu : 0xFF0000FFu; });
    };
    std::vector<std::shared_ptr<Texture>> dropped;
    for (int i = 0; i < 6; ++i) {
        dropped.push_back(Texture::FromPNGSource(300, 200, "dropped", blue));
        dropped.back()->UploadAhead();
    }
    auto ahead = Texture::FromPNGSource(300, 200, "ahead", blue);
    ahead->UploadAhead();
    dropped.clear();
    Image* image = MakeImage(MakeCanvas(), {0, 0}, {300, 200}, White, Sprite::Create(ahead));
    image->SceneObject().SetActive(false);
    Render();
    size_t uploading = 0;
    for (int frame = 0; frame < 2000 && !ahead->Uploaded(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CountAllocations allocations;
        Render();
        if (ahead->Uploaded()) uploading = allocations.Count();
    }
    ASSERT_TRUE(ahead->Uploaded());
    if (SdlMemory::Installed()) {
        EXPECT_EQ(uploading, 0u);
    }
    image->SceneObject().SetActive(true);
    Render();
    EXPECT_TRUE(Near(At(50, 50), Blue));
    EXPECT_TRUE(Near(At(250, 50), Red));
}

// When the budget is short, pictures decoded ahead of their showing are let go of (their textures too) and
// decoded again when they show: they still draw as decoded.
TEST_F(RenderPixelTest, PicturesDecodedAheadGoWhenRoomIsShortAndDrawWhenShown) {
    auto source = []() -> std::optional<std::vector<uint8_t>> {
        return rendertest::MakePng(64, 64, [](int, int) { return 0x00FF00FFu; });
    };
    auto ahead = Texture::FromPNGSource(64, 64, "dropped ahead", source);
    ahead->UploadAhead();
    for (int wait = 0; wait < 2000 && Texture::AheadBytes() > 0; ++wait) {
        // Nothing is drawn, so nothing uploads it: the decoding finishes, then it goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (Texture::DropAhead(SIZE_MAX) > 0) break;
    }
    EXPECT_EQ(Texture::AheadBytes(), 0u);
    EXPECT_FALSE(ahead->Uploaded());
    MakeImage(MakeCanvas(), {0, 0}, {64, 64}, White, Sprite::Create(ahead));
    Render();
    EXPECT_TRUE(ahead->Uploaded());
    EXPECT_TRUE(Near(At(30, 30), Green));
}

// A frame that needs room lets go of the pictures drawn longest ago first, never of one it draws, and a
// picture drawn from a scaled copy of its own goes before the others drawn in the same frame: later
// frames draw the copy without decoding it again.
TEST_F(RenderPixelTest, RoomIsMadeFromThePicturesDrawnLongestAgo) {
    auto green = []() -> std::optional<std::vector<uint8_t>> {
        return rendertest::MakePng(4, 4, [](int, int) { return 0x00FF00FFu; });
    };
    const size_t each = 4 * 4 * 4;
    auto older = Texture::FromPNGSource(4, 4, "older", green);
    auto newer = Texture::FromPNGSource(4, 4, "newer", green);
    auto current = Texture::FromPNGSource(4, 4, "current", green);
    SceneObject* canvas = MakeCanvas();
    Image* small = MakeImage(canvas, {0, 0}, {50, 50}, White, Sprite::Create(older));
    Render();
    small->Sprite = Sprite::Create(newer);
    Render();
    small->Sprite = Sprite::Create(current);
    Render();
    ASSERT_TRUE(older->Uploaded() && newer->Uploaded() && current->Uploaded());
    Texture::MakeRoom(0, 3 * each);  // pictures of earlier tests were drawn before these
    Texture::MakeRoom(each, 3 * each);
    EXPECT_FALSE(older->Uploaded());
    EXPECT_TRUE(newer->Uploaded());
    ASSERT_NE(current->SdlTexture(), nullptr);  // drawn in this frame
    Texture::MakeRoom(each, 0);
    EXPECT_FALSE(newer->Uploaded());
    EXPECT_TRUE(current->Uploaded());

    auto backdrop = Texture::FromPNGSource(4, 4, "backdrop", green);
    MakeImage(MakeCanvas(-1), {0, 0}, {float(W), float(H)}, White, Sprite::Create(backdrop));
    Render();
    ASSERT_TRUE(backdrop->Uploaded() && current->Uploaded());
    Texture::MakeRoom(0, 2 * each);
    Texture::MakeRoom(each, 2 * each);
    EXPECT_FALSE(backdrop->Uploaded());
    EXPECT_TRUE(current->Uploaded());
    const uint64_t decoded = Texture::PicturesDecoded();
    app->Renderer()->Invalidate();
    Render();
    EXPECT_TRUE(Near(At(W - 10, H - 10), Green));
    EXPECT_EQ(Texture::PicturesDecoded(), decoded);
}

// A backdrop drawn from its scaled copy fades from that copy too (a story page's backdrop going as the
// level shows), even once the picture itself was let go of: it is not decoded again for the fade, and each
// frame shows the fade's alpha over what lies beneath.
TEST_F(RenderPixelTest, ABackdropLetGoOfStillFadesFromItsCopy) {
    auto green = []() -> std::optional<std::vector<uint8_t>> {
        return rendertest::MakePng(4, 4, [](int, int) { return 0x00FF00FFu; });
    };
    auto backdrop = Texture::FromPNGSource(4, 4, "fading backdrop", green);
    SceneObject* canvas = MakeCanvas();
    MakeImage(canvas, {0, 0}, {float(W), float(H)}, Red);
    Image* back = MakeImage(canvas, {0, 0}, {float(W), float(H)}, White, Sprite::Create(backdrop));
    Render();
    app->Renderer()->Invalidate();
    Render();
    ASSERT_TRUE(backdrop->Uploaded());
    Texture::TrimUploads(0);
    ASSERT_FALSE(backdrop->Uploaded());

    const uint64_t decoded = Texture::PicturesDecoded();
    for (float alpha : {0.75f, 0.5f, 0.25f, 1.0f}) {
        back->Color.A = alpha;
        Render();
        const Color c = At(W - 10, H - 10);
        EXPECT_NEAR(c.G, alpha, 0.02f) << alpha;
        EXPECT_NEAR(c.R, 1 - alpha, 0.02f) << alpha;
    }
    EXPECT_EQ(Texture::PicturesDecoded(), decoded);
    EXPECT_FALSE(backdrop->Uploaded());
}

// A backdrop is kept scaled to the screen in the screen's format. With no texture waiting to scale it
// through (as at Ultra HD, where none is held for it), it is scaled a band of rows at a time, not through a
// temporary picture of the copy's size, and bilinearly: smooth ramps stay smooth, the edges are the edge
// pixels' own.
TEST_F(RenderPixelTest, ABackdropIsScaledInBandsWithoutAScreenSizedTemporaryPicture) {
    constexpr int PW = 160, PH = 120;  // scaled two and a half times
    auto ramps = rendertest::MakeTexture(PW, PH, [](int x, int y) {
        return uint32_t(x * 255 / (PW - 1)) << 24 | uint32_t(y * 255 / (PH - 1)) << 16 | 0x80FFu;
    });
    SceneObject* canvas = MakeCanvas();
    Image* back = MakeImage(canvas, {0, 0}, {40, 30}, White, Sprite::Create(ramps));
    Render();  // uploaded, drawn small
    ASSERT_TRUE(ramps->Uploaded());
    back->LayoutRect()->SizeDelta = {float(W), float(H)};
    const uint64_t bytes = AllocCounter::Bytes();
    Render();
    // The copy itself is a screen's worth; SDL's temporary picture would be another.
    EXPECT_LT(AllocCounter::Bytes() - bytes, uint64_t(W) * H * 4 * 3 / 2);

    // Where a screen pixel samples the picture, centre on centre, and the ramp's value there.
    auto ramp = [](int screen, int screenSize, int size) {
        const float at =
            std::clamp((screen + 0.5f) * float(size) / float(screenSize) - 0.5f, 0.0f, float(size - 1));
        return at / float(size - 1);
    };
    float worst = 0;
    for (int y = 0; y < H; y += 7)
        for (int x = 0; x < W; x += 7) {
            const Color c = At(x, y);  // from the bottom
            worst = std::max({worst, std::abs(c.R - ramp(x, W, PW)), std::abs(c.G - ramp(H - 1 - y, H, PH)),
                              std::abs(c.B - 128 / 255.0f)});
        }
    EXPECT_LT(worst, 2.5f / 255) << "at most two steps of a colour from the picture's own ramps";
}

TEST_F(RenderPixelTest, BrokenPicturesAreLoggedAndDrawNothing) {
    LogCapture log;
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3, 4, 5};
    EXPECT_EQ(Texture::FromPNGBytes(junk, sizeof junk, "junk"), nullptr);
    EXPECT_EQ(Texture::FromPNGBytes(nullptr, 0, "empty"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "junk"));
    // A valid small PNG whose header claims a 100000 x 100000 picture is refused before decoding.
    auto huge = rendertest::MakePng(2, 2, [](int, int) { return 0xFFFFFFFFu; });
    huge[16] = huge[20] = 0;
    huge[17] = huge[21] = 0x01;
    huge[18] = huge[22] = 0x86;
    huge[19] = huge[23] = 0xA0;
    EXPECT_EQ(Texture::FromPNGBytes(huge.data(), huge.size(), "huge"), nullptr);

    auto texture = rendertest::MakeTexture(10, 10, [](int, int) { return 0xFF0000FFu; });
    auto outside = Sprite::Create(texture, "outside");
    outside->Rect = Rect(50, 50, 10, 10);
    MakeImage(MakeCanvas(), {0, 0}, {50, 50}, White, outside);
    Render();
    EXPECT_TRUE(Near(At(10, 10), Black));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "outside"));

    EXPECT_EQ(Font::FromBytes({1, 2, 3, 4}, "not a font"), nullptr);
}

}  // namespace
