#pragma once
// Scene changes by name with a one-shot flag for the next scene and a memory of the previous scene.
// Process-wide static state; the engine's scene manager does the actual replacement at the end of the
// frame.
#include <string>
#include <utility>

class CustomSceneManager {
public:
    // What the next scene should open first.
    enum class Flag { None = 0, ShowOptions = 1, ShowFirstPwyw = 2, ShowFinalPwyw = 3 };

    static void LoadScene(std::string scene, Flag flag = Flag::None);
    static void LoadPreviousScene();
    static void Reload(Flag flag = Flag::None);
    // True until the first LoadScene of the process.
    static bool IsFirstScene() { return _isFirstScene; }
    // The kept flag, which is reset to None; each scene's controller calls it once when it starts.
    static Flag PopFlag();

    // The scene the process starts in, when the desktop shell is told to start elsewhere than the
    // menu: scenes left from it are then remembered as coming from it, not from the menu.
    static void StartedIn(std::string scene) { _thisScene = std::move(scene); }

    static const std::string& PreviousScene() { return _previousScene; }
    static const std::string& ThisScene() { return _thisScene; }
    // Back to the state of a fresh process; for tests.
    static void ResetForTests();

private:
    static inline std::string _previousScene = "Game";
    static inline std::string _thisScene = "Menu";
    static inline bool _isFirstScene = true;
    static inline Flag _flag = Flag::None;
};
