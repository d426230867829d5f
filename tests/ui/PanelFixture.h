#pragma once
// A headless game with the baked data: stored preferences and player files in a folder of the test run, the
// sprite manager over the shipped bundles, idle animators and a canvas to build panels on. Frames are stepped
// by hand.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "services/L10n.h"
#include "services/SpriteManager.h"
#include "ui/menu/UIFactory.h"

class PanelFixture : public testing::Test {
protected:
    void SetUp() override {
        // One folder for the whole run, removed when the process ends: the player, created once per
        // process, keeps writing there.
        struct RunFolder {
            std::string path = testing::TempDir() + "/vexmoor-ui-" + std::to_string(::getpid());
            RunFolder() { std::filesystem::create_directories(path); }
            ~RunFolder() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        };
        static RunFolder run;
        _folder = run.path;
        engine::ApplicationOptions options;
        options.Headless = true;
        options.Width = screenWidth;
        options.Height = screenHeight;
        options.DataDir = _folder;
        options.ShippedDir = VEXMOOR_TEST_DATA_DIR;
        _app = std::make_unique<engine::Application>(options);
        ASSERT_TRUE(_app->Init());
        engine::Resources::SetRoot("");
        engine::Prefs::Load(_folder);
        engine::SceneManager::CreateEmptyScene("Test");
        ASSERT_TRUE(SpriteManager::GetInstance().LoadAssetBundles());
        L10n::LoadStrings();
        AnimationManager::Setup();
        canvas = factory.CreateCanvas("Level");
    }
    void TearDown() override {
        AnimationManager::Setup();
        engine::SceneManager::Shutdown();
        engine::Prefs::Reset();
        _app.reset();
    }

    // Frames of 1/60 s (behaviours, routines, animators) until the default animator is idle, at most the
    // given seconds.
    void RunAnimations(float seconds = 5) {
        for (int i = 0; i < int(seconds * 60) && AnimationManager::DefaultAnimator()->Animates(); ++i)
            Frame();
    }
    void Frame() {
        engine::Time::Advance(1.0f / 60);
        engine::SceneManager::Update();
        AnimationManager::Step();
        engine::SceneManager::EndFrame();
    }
    engine::Transform* Root() const { return &canvas->SceneObject().Transform(); }

    // A fixture of another screen shape sets these before SetUp.
    int screenWidth = 1080, screenHeight = 1920;
    UIFactory& factory = UIFactory::GetInstance();
    SpriteManager& sprites = SpriteManager::GetInstance();
    engine::CanvasGroup* canvas = nullptr;

private:
    std::string _folder;
    std::unique_ptr<engine::Application> _app;
};
