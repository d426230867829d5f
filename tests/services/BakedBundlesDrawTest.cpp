/*
 * Opens the baked bundles through the sprite manager, draws their pictures with the real renderer
 * and reads pixels back. The fixture starts a headless application over the baked data, with a
 * camera, a downloader and a cache of its own. One test draws at standard definition, downloads
 * the high-definition background and draws it after the next load. The other follows a decoded
 * picture across two loads to see when its bundle stays open and when it closes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "HttpFolderServer.h"
#include "board/GameToken.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/TempFolder.h"
#include "engine/io/WebCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "services/AssetBundleDownloader.h"
#include "services/Config.h"
#include "services/SpriteManager.h"

namespace {

constexpr int Width = 180, Height = 320;
constexpr engine::Color Clear{0, 0, 0.5f, 1};

// An 8-bit channel cannot hold 0.5 exactly, as 128/255 is about 0.502, so each channel may differ
// by just under 0.05. All three must be close: one channel far off is enough to count as drawn.
bool IsClear(engine::Color c) {
    return std::fabs(c.R - Clear.R) < 0.05f && std::fabs(c.G - Clear.G) < 0.05f &&
           std::fabs(c.B - Clear.B) < 0.05f;
}

// The baked bundles, opened by the sprite manager and drawn headless: standard definition from the
// shipped files, then high definition after a download from a local server over the baked
// bundle-server folder.
class BakedBundles : public testing::Test {
protected:
    void SetUp() override {
        const std::string data = VEXMOOR_TEST_DATA_DIR;
        if (!std::filesystem::exists(data + "/StreamingAssets/backgrounds.sd") ||
            !std::filesystem::exists(data + "/bundle-server/" + AssetBundleDownloader::AssetBundlesVersion() +
                                     "/android/backgrounds.hd"))
            GTEST_SKIP() << "the baked bundles are not built";
        engine::ApplicationOptions options;
        options.Headless = true;
        options.Width = Width;
        options.Height = Height;
        options.DataDir = persistent.Path();
        options.ShippedDir = data;
        app = std::make_unique<engine::Application>(options);
        // Drawing needs an initialised application, since the tests use its renderer.
        ASSERT_TRUE(app->Init());
        engine::Resources::SetRoot("");
        engine::Prefs::Load(persistent.Path());
        cache = std::make_unique<engine::WebCache>(persistent / "TestCache");
        // The downloader gets a plain pointer and the fixture keeps ownership, so TearDown has to
        // clear it before the cache is destroyed.
        AssetBundleDownloader::SetCacheForTests(cache.get());
        engine::SceneManager::CreateEmptyScene("Test");
        engine::SceneObject* cameraObject = engine::SceneObject::Create(Config::MainCameraName);
        cameraObject->Transform().LocalPosition = {0, 0, -10};
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->BackgroundColor = Clear;
        downloader = cameraObject->AddComponent<AssetBundleDownloader>();
        sprites.SetRemoteAssetBundlesDownloader(downloader);
        ASSERT_TRUE(sprites.LoadAssetBundles());
    }
    // GoogleTest calls this after a skipped SetUp too, when app and cache are still null. The
    // resolution, server address and cache pointer are static and would otherwise carry over into
    // the next test of the process.
    void TearDown() override {
        Config::Resolution = Config::ResolutionSdText;
        Config::SetAssetBundlesURLForTests("");
        AssetBundleDownloader::SetCacheForTests(nullptr);
        engine::SceneManager::Shutdown();
        // The sprite manager is a singleton that outlives the fixture, so it loads again under the
        // restored settings while the application still exists.
        sprites.LoadAssetBundles();
        engine::Prefs::Reset();
        app.reset();
    }

    // Draws the sprites side by side, each at its native size, on a canvas scaled to the screen.
    void Draw(const std::vector<engine::SpritePtr>& pictures) {
        engine::SceneObject* canvasObject = engine::SceneObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->UIScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->ReferenceResolution = Config::ReferenceResolution;
        // 1 matches the height alone, so one canvas unit is the screen height divided by the
        // reference height in pixels, whatever the width.
        scaler->MatchWidthOrHeight = 1;
        for (size_t i = 0; i < pictures.size(); ++i) {
            auto* image = engine::SceneObject::Create("Picture", canvasObject)->AddComponent<engine::Image>();
            image->Sprite = pictures[i];
            // The native size comes from the sprite, so the sprite has to be set first.
            image->SetNativeSize();
            auto* rect = image->SceneObject().GetComponent<engine::LayoutRect>();
            // Both anchors sit on one point of the bottom edge, at i/n of the width: two pictures
            // start at 0 and 0.5. With the pivot at the lower-left corner, a single picture begins
            // at pixel (0, 0), where DrawnShare starts sampling.
            rect->AnchorMin = rect->AnchorMax = {float(i) / float(pictures.size()), 0};
            rect->Pivot = {0, 0};
            rect->AnchoredPosition = {0, 0};
        }
        engine::SceneManager::Update();
        app->Renderer()->RenderFrame();
        // The finished frame can still be read after the canvas is gone, and the next Draw starts
        // without these pictures.
        engine::SceneObject::Destroy(canvasObject);
        engine::SceneManager::EndFrame();
    }
    // Share of the pixels in the lower-left quarter that are not the camera's clear colour.
    float DrawnShare() {
        int drawn = 0, total = 0;
        // Every fourth pixel in both directions is enough: 23 columns by 40 rows give 920 samples,
        // so a share above 0.9 needs more than 828 drawn ones.
        for (int y = 0; y < Height / 2; y += 4)
            for (int x = 0; x < Width / 2; x += 4, ++total)
                if (!IsClear(app->Renderer()->ReadPixel(x, y))) ++drawn;
        return float(drawn) / float(total);
    }

    TempFolder persistent;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::WebCache> cache;
    AssetBundleDownloader* downloader = nullptr;
    SpriteManager& sprites = SpriteManager::GetInstance();
};

TEST_F(BakedBundles, LoadAndDrawAtStandardThenHighDefinition) {
    engine::SpritePtr token = sprites.GetTokenSprite(GameToken::TypeEnum::Hexa);
    std::vector<engine::SpritePtr> paper = sprites.GetIphoneBackground();
    ASSERT_NE(token, nullptr);
    ASSERT_EQ(paper.size(), 1u);
    ASSERT_NE(paper[0], nullptr);
    EXPECT_EQ(token->PixelsPerUnit, 100);    // always-standard bundles are full resolution
    EXPECT_EQ(paper[0]->PixelsPerUnit, 50);  // downloadable ones ship at half resolution
    Draw({paper[0]});
    EXPECT_GT(DrawnShare(), 0.9f);
    Draw({token});
    // The picture starts at the lower-left corner, so half its scaled size is its centre. For
    // example, a reference height of 1280 would give a scale of 0.25, and a token 100 units wide
    // would be read at x = 12.
    const float scale = Height / Config::ReferenceResolution.Y;  // canvas units to pixels
    EXPECT_FALSE(IsClear(app->Renderer()->ReadPixel(int(token->NativeSize().X * scale / 2),
                                                    int(token->NativeSize().Y * scale / 2))));

    HttpFolderServer server(std::string(VEXMOOR_TEST_DATA_DIR) + "/bundle-server");
    // The standard-definition checks above have already run by now; only the download part is left
    // out.
    if (!server.Ready()) GTEST_SKIP() << "python3 -m http.server could not be started";
    Config::SetAssetBundlesURLForTests(server.Url());
    Config::Resolution = Config::ResolutionHdText;
    downloader->DownloadBundlesInList(Config::AssetBundlesURL(), {"backgrounds"});
    for (int frame = 0; frame < 20000 && downloader->DownloadingAssets(); ++frame) {
        engine::Time::Advance(0.1f);
        // Real time is spent only while a transfer is active, so the waiting time before it passes
        // at full speed.
        if (cache->ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Polling before Update lets the scene's routines see a finished download in the same
        // frame.
        cache->Poll();
        engine::SceneManager::Update();
        engine::SceneManager::EndFrame();
    }
    ASSERT_FALSE(downloader->DownloadingAssets());

    // The download only fills the cache. The sprite manager changes to the high-definition bundle
    // when it loads again, while paper keeps the old sprite for the comparison.
    ASSERT_TRUE(sprites.LoadAssetBundles());  // the next scene start
    std::vector<engine::SpritePtr> sharp = sprites.GetIphoneBackground();
    ASSERT_NE(sharp[0], nullptr);
    EXPECT_TRUE(sprites.IsBundleHighDefinition("backgrounds"));
    // More pixels for the same layout (to a pixel or two of rounding in the baked sizes).
    EXPECT_GT(sharp[0]->PixelSize().X, paper[0]->PixelSize().X * 1.4f);
    // Rounding weighs more at half resolution: half of 1025 pixels is 512 or 513, which stands for
    // 1024 or 1026 in the layout.
    EXPECT_NEAR(sharp[0]->NativeSize().X, paper[0]->NativeSize().X, 4);
    EXPECT_NEAR(sharp[0]->NativeSize().Y, paper[0]->NativeSize().Y, 4);
    Draw({sharp[0]});
    EXPECT_GT(DrawnShare(), 0.9f);
}

// A scene's decoded pictures stay for the next one: its bundle stays open and drawing the picture again
// decodes nothing; once the renderer let go of them for room, the next scene start closes the bundle.
TEST_F(BakedBundles, DecodedPicturesStayForTheNextScene) {
    engine::SpritePtr token = sprites.GetTokenSprite(GameToken::TypeEnum::Hexa);
    ASSERT_NE(token, nullptr);
    const std::string bundle = sprites.BundleOfCachedSprite(token->Name);
    Draw({token});
    // Kept as a number, so remembering the texture does not keep it alive. With the sprite
    // released as well, nothing in the test holds the picture during the next load.
    const uint64_t serial = token->GetTexture()->Serial();
    token.reset();

    ASSERT_TRUE(sprites.LoadAssetBundles());
    EXPECT_TRUE(sprites.IsBundleOpen(bundle));
    const uint64_t decoded = engine::Texture::PicturesDecoded();
    engine::SpritePtr again = sprites.GetTokenSprite(GameToken::TypeEnum::Hexa);
    ASSERT_NE(again, nullptr);
    // The same serial means the same texture, not an equal copy decoded again; the counter below
    // confirms it after drawing.
    EXPECT_EQ(again->GetTexture()->Serial(), serial);
    Draw({again});
    EXPECT_EQ(engine::Texture::PicturesDecoded(), decoded);
    again.reset();

    // The test's last reference is dropped before this call, so the released picture no longer
    // gives the next load a reason to keep the bundle open.
    engine::Texture::MakeRoom(0, 0);
    ASSERT_TRUE(sprites.LoadAssetBundles());
    EXPECT_FALSE(sprites.IsBundleOpen(bundle));
}

}  // namespace
