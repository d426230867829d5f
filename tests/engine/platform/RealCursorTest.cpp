/*
 * Moves and clicks the system pointer and checks that the clicks come back through the
 * application's window into Input. Frames are run between the steps because the X server delivers
 * events some time after they are sent, so the test polls for each click within a limit of 30
 * frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopCursorControl.h"
#include "engine/platform/PlatformServices.h"

namespace engine {
namespace {

// Drives the real X pointer, so it runs only when asked: VEXMOOR_XTEST=1 under Xvfb
// (xvfb-run -a env VEXMOOR_XTEST=1 tests_engine --gtest_filter='RealCursor*').
TEST(RealCursor, XTestClicksReachTheWindowAsRealClicks) {
    const char* wanted = std::getenv("VEXMOOR_XTEST");
    if (!wanted || std::string(wanted) != "1" || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "set VEXMOOR_XTEST=1 with an X display";
    // SDL reads this variable when it picks its video driver, so it has to go before Init; a
    // headless driver would leave no X window to click.
    unsetenv("SDL_VIDEODRIVER");
    auto folder = std::filesystem::temp_directory_path() / "vexmoor-realcursor";
    ApplicationOptions options;
    options.DataDir = folder.string();
    options.Width = 300;
    options.Height = 400;
    Application app(options);
    ASSERT_TRUE(app.Init());
    for (int i = 0; i < 10; ++i) app.RunFrame();

    ICursorControl& cursor = app.PlatformServices().Cursor();
    auto* desktop = dynamic_cast<DesktopCursorControl*>(&cursor);
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(desktop->DrivesRealCursor());
    cursor.SetCursorPos(100, 150);
    bool sawDown = false, sawUp = false;
    // The press waits until five frames have followed the move. The loop must stop at the first
    // frame that shows it, because sawDown is overwritten on each pass.
    for (int i = 0; i < 30 && !sawDown; ++i) {
        if (i == 5) cursor.MouseEvent(ICursorControl::MouseEventKind::LeftDown);
        app.RunFrame();
        sawDown = Input::GetMouseButtonDown(0);
    }
    EXPECT_TRUE(sawDown);
    EXPECT_EQ(cursor.GetCursorPos(), Vector2(100, 150));
    Vector2 expected = Input::WindowToScreen({100, 150});
    EXPECT_EQ(Vector2(Input::MousePosition()), expected);
    cursor.MouseEvent(ICursorControl::MouseEventKind::LeftUp);
    for (int i = 0; i < 30 && !sawUp; ++i) {
        app.RunFrame();
        sawUp = Input::GetMouseButtonUp(0);
    }
    EXPECT_TRUE(sawUp);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
