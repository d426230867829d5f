/*
 * Runs a whole Application through single frames to check that its parts are wired together. Raw
 * SDL events go in at one end and are read back through Input, and the store's answer to
 * Initialize is awaited over several frames. The application lives in an inner block, so it is
 * gone before its data folder is deleted.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/IPurchaseService.h"
#include "engine/platform/PlatformServices.h"

namespace engine {
namespace {

// The real frame loop, headless: events pushed into SDL's queue reach Input in the next frame, the
// mixer is open on the dummy driver, and platform answers arrive through the frames.
TEST(FrameLoopInput, EventsAudioAndPlatformAnswersFlowThroughTheFrames) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto folder =
        std::filesystem::temp_directory_path() / ("vexmoor-frameloop-" + std::to_string(::getpid()));
    ApplicationOptions options;
    options.DataDir = folder.string();
    options.Headless = true;
    options.Width = 200;
    options.Height = 400;
    {
        Application app(options);
        ASSERT_TRUE(app.Init());
        SceneManager::CreateEmptyScene("Test");
        EXPECT_TRUE(AudioSystem::IsOpen());

        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 20;
        e.button.y = 40;
        SDL_PushEvent(&e);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F12;
        SDL_PushEvent(&key);
        app.RunFrame();
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
        // y is counted from the bottom: 400 - 40 = 360.
        EXPECT_EQ(Input::MousePosition(), Vector3(20, 360, 0));
        // No new event arrives, so the press is no longer fresh but the button is still held.
        app.RunFrame();
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetMouseButton(0));

        auto& store = app.PlatformServices().Purchases();
        store.AddProduct("p", IPurchaseService::ProductType::Consumable);
        bool initialized = false;
        store.Initialize([&] { initialized = true; }, nullptr);
        // The limit of ten frames makes a lost answer fail the test instead of hanging it.
        for (int i = 0; i < 10 && !initialized; ++i) app.RunFrame();
        EXPECT_TRUE(initialized);
    }
    // The left button and F12 were never released, and Input's static state would carry them into
    // later tests.
    Input::Reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
