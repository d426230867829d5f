#pragma once
// The size of the render output in pixels: the running Application's, or a size set by tests that run
// without one. Static helper, no state of its own beyond the test size.
namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Used only when no Application exists.
    static void SetSizeWithoutApplication(int width, int height);
};

}  // namespace engine
