// The window as a player changes it: the fullscreen keys, a resize, and the next start opening it so.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/io/Prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The event only waits in SDL's queue until the next RunFrame handles it. Pushing it does not
// change SDL's own keyboard state, so the modifiers have to travel inside the event.
void PressKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
}

// The data folder is what one application passes on to the next, so the starts of a test must be
// given the same one.
ApplicationOptions Headless(const std::string& folder) {
    ApplicationOptions options;
    options.Headless = true;
    options.DataDir = folder;
    options.ShippedDir = VEXMOOR_TEST_DATA_DIR;
    return options;
}

TEST(ApplicationWindowTest, FullscreenKeysToggleAndTheWindowIsRememberedForTheNextStart) {
    const std::string folder =
        (fs::temp_directory_path() / ("vexmoor-window-" + std::to_string(::getpid()))).string();
    fs::remove_all(folder);
    // Preferences are shared by the whole process, so values from earlier tests have to go first.
    Prefs::Reset();
    {
        Application application(Headless(folder));
        ASSERT_TRUE(application.Init());
        EXPECT_EQ(application.ScreenWidth(), 540);
        EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "a puzzle game lets the screen sleep";
        // Each row holds the state after its press, so the order matters: Return without Alt must
        // leave the window as the row before it did, and the last row ends windowed, ready for the
        // resize.
        const struct {
            SDL_Keycode key;
            Uint16 modifiers;
            bool fullscreen;
        } presses[] = {{SDLK_F11, KMOD_NONE, true},
                       {SDLK_RETURN, KMOD_LALT, false},
                       {SDLK_RETURN, KMOD_NONE, false},
                       {SDLK_KP_ENTER, KMOD_RALT, true},
                       {SDLK_F11, KMOD_NONE, false}};
        for (const auto& press : presses) {
            PressKey(press.key, press.modifiers);
            application.RunFrame();
            EXPECT_EQ(application.Fullscreen(), press.fullscreen) << SDL_GetKeyName(press.key);
        }
        SDL_SetWindowSize(static_cast<SDL_Window*>(application.SdlWindow()), 700, 900);
        // This frame lets the application take in 700 x 900 while it is still windowed; the switch
        // to fullscreen that follows must not replace that size.
        application.RunFrame();
        PressKey(SDLK_F11);
        application.RunFrame();
        ASSERT_TRUE(application.Fullscreen());
    }
    // From the file alone, as a new process would read it.
    Prefs::Reset();
    {
        Application application(Headless(folder));
        ASSERT_TRUE(application.Init());
        EXPECT_TRUE(application.Fullscreen());
        // Leaving fullscreen brings back the remembered 700 x 900. It also changes what is
        // remembered, which is why the third start below opens windowed.
        application.SetFullscreen(false);
        EXPECT_EQ(application.ScreenWidth(), 700);
        EXPECT_EQ(application.ScreenHeight(), 900);
    }
    // A size given on the command line wins over the remembered one, and is not remembered itself.
    Prefs::Reset();
    {
        ApplicationOptions options = Headless(folder);
        options.Width = 600;
        options.Height = 800;
        Application application(options);
        ASSERT_TRUE(application.Init());
        EXPECT_FALSE(application.Fullscreen());
        EXPECT_EQ(application.ScreenWidth(), 600);
    }
    // Reset and Load make the checks read the file instead of values still in memory. A width of
    // 700 shows that the 600 from the options was not saved.
    Prefs::Reset();
    Prefs::Load(folder);
    EXPECT_EQ(Prefs::GetInt(Application::WindowWidthKey), 700);
    EXPECT_EQ(Prefs::GetInt(Application::WindowFullscreenKey), 0);
    Prefs::Reset();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
