/*
 * Answers with the running Application's screen size or, without one, with a stored size whose
 * sides are raised to 1 when set lower.
 */
#include "engine/render/Screen.h"

#include "engine/core/Application.h"

namespace engine {

namespace {
int gWidth = 1080, gHeight = 1920;
}

int Screen::Width() {
    Application* app = Application::Get();
    return app ? app->ScreenWidth() : gWidth;
}

int Screen::Height() {
    Application* app = Application::Get();
    return app ? app->ScreenHeight() : gHeight;
}

void Screen::SetSizeWithoutApplication(int width, int height) {
    gWidth = width > 0 ? width : 1;
    gHeight = height > 0 ? height : 1;
}

}  // namespace engine
