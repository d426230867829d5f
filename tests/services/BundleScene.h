#pragma once
// A shipped data folder with the location table and ".sd" bundles, a persistent data folder, an
// application over both (not started: no window), a scene with the main camera's bundle downloader
// and a download cache of the test's own, stepped by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "BundleFixture.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/TempFolder.h"
#include "engine/io/WebCache.h"
#include "services/AssetBundleDownloader.h"
#include "services/Config.h"
#include "services/SpriteManager.h"

class BundleScene : public testing::Test {
protected:
    void SetUp() override {
        fixture::WriteFile(data / "Resources/assetBundlesOfAssets.bytes",
                           fixture::LocationTable({{"star", "gui"},
                                                   {"level01_intro1", "story/chapter1"},
                                                   {"level01_intro2", "story/chapter1"},
                                                   {"meadow", "backgrounds"},
                                                   {"forest", "backgrounds"},
                                                   {"tut_drag", "tutorialoverlay"},
                                                   {"tut_swap", "tutorialoverlay"},
                                                   {"playing", "pwyw"}}));
        WriteSd("gui", {"star"});
        WriteSd("story/chapter1", {"level01_intro1", "level01_intro2"});
        WriteSd("backgrounds", {"meadow", "forest"});
        WriteSd("tutorialoverlay", {"tut_drag", "tut_swap"});
        engine::ApplicationOptions options;
        options.DataDir = persistent.Path();
        options.ShippedDir = data.Path();
        application = std::make_unique<engine::Application>(options);
        engine::Resources::SetRoot("");
        engine::Prefs::Load(persistent.Path());
        cache = std::make_unique<engine::WebCache>(persistent / "WebCache");
        AssetBundleDownloader::SetCacheForTests(cache.get());
        engine::SceneManager::CreateEmptyScene("Test");
        downloader =
            engine::SceneObject::Create(Config::MainCameraName)->AddComponent<AssetBundleDownloader>();
        sprites.SetRemoteAssetBundlesDownloader(downloader);
        ASSERT_TRUE(sprites.LoadAssetBundles());
    }
    void TearDown() override {
        Config::Resolution = Config::ResolutionSdText;
        engine::SceneManager::CreateEmptyScene("Empty");
        AssetBundleDownloader::SetCacheForTests(nullptr);
        engine::Prefs::Reset();
        application.reset();
    }

    void WriteSd(const std::string& bundle, const std::vector<std::string>& names) {
        fixture::WriteFile(data / ("StreamingAssets/" + bundle + ".sd"), fixture::Bundle(names, 50));
    }
    // The high-definition bundle where the default bundle server address points: the shipped folder.
    void WriteHdOnBundleServer(const std::string& bundle, const std::vector<std::string>& names) {
        fixture::WriteFile(data / ("bundle-server/" + AssetBundleDownloader::AssetBundlesVersion() +
                                   "/android/" + bundle + ".hd"),
                           fixture::Bundle(names, 100, fixture::BluePng, 16));
    }
    // Frames of 0.1 s: downloads advance, routines step. While a download runs, each frame also gives
    // the server a moment of real time to answer.
    void RunFramesUntil(const std::function<bool()>& done, int limit = 20000) {
        for (int frame = 0; frame < limit && !done(); ++frame) {
            engine::Time::Advance(0.1f);
            if (cache->ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            cache->Poll();
            engine::SceneManager::Update();
            engine::SceneManager::EndFrame();
        }
    }

    TempFolder data, persistent;
    std::unique_ptr<engine::Application> application;
    std::unique_ptr<engine::WebCache> cache;
    AssetBundleDownloader* downloader = nullptr;
    SpriteManager& sprites = SpriteManager::GetInstance();
};
