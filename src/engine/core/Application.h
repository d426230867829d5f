#pragma once
// The running program's system services: window and renderer, the frame loop, data folders, system
// language, platform kind, screen size, opening addresses and quitting. Owned by main(); reached
// through Application::Get() by the engine's services and the game.
//
// Folders: the player's data in the platform's preference folder; the log in $XDG_STATE_HOME/vexmoor and
// the download cache in $XDG_CACHE_HOME/vexmoor, both made again from nothing if lost. A data folder given
// by the command line keeps the run self-contained: its log and cache go there too.
//
// The window: F11 and Alt+Enter toggle desktop fullscreen; its size and fullscreen state are kept in the
// stored preferences when the player changes them, and the next start opens it so again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class PlatformServices;

struct ApplicationOptions {
    std::string Title = "Vexmoor";
    std::string DataDir;  // persistent data folder; empty: the platform's preference folder
    std::string
        ShippedDir;  // shipped data folder (holds Resources/, StreamingAssets/); empty: beside the executable
    int Width = 0, Height = 0;  // 0: a 9:16 portrait window fitting the desktop
    bool Headless = false;      // dummy video and audio, software renderer, fixed frame time, unthrottled
    long long Frames = -1;      // quit after this many frames; -1: run until quit
    std::string Version;        // written in the log's start line
    std::string FolderName = "vexmoor";  // of the log and cache folders
};

class Application {
public:
    enum class PlatformEnum { Desktop, Android, IPhone };
    // Smallest window in which the interface stays usable: a small phone's portrait screen.
    static constexpr int MinWindowWidth = 360, MinWindowHeight = 640;
    // How many runs' logs are kept, and how large one may grow.
    static constexpr int KeptLogs = 5;
    static constexpr long MaxLogBytes = 4L << 20;
    // The stored preferences that remember the window.
    static constexpr const char* WindowWidthKey = "WindowWidth";
    static constexpr const char* WindowHeightKey = "WindowHeight";
    static constexpr const char* WindowFullscreenKey = "WindowFullscreen";

    explicit Application(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Get() { return _instance; }

    // Brings up SDL, the window (or the headless screen) and the renderer. False, with a logged error, on
    // failure; without a display (and not headless) at once.
    bool Init();
    // The frame loop until Quit() or the frame limit; returns the exit status.
    int Run();
    // One frame: events, input, behaviours and routines, the per-frame hooks, render, present, end of frame.
    void RunFrame();
    void Quit() { _quit = true; }
    bool QuitRequested() const { return _quit; }

    const ApplicationOptions& Options() const { return _options; }
    // Persistent data folder, without a trailing slash; created if missing.
    const std::string& PersistentDataPath() const { return _persistentDataPath; }
    // False when the data folder could not be written at the start: nothing the player does is kept.
    bool DataFolderWritable() const { return _dataFolderWritable; }
    // Shipped data folder, without a trailing slash.
    const std::string& DataPath() const { return _dataPath; }
    std::string StreamingAssetsPath() const { return _dataPath + "/StreamingAssets"; }
    // Where the shipped data is looked for when none is given: ../share/vexmoor beside the executable (an
    // installed game), then data/ beside it (a build folder).
    static std::vector<std::string> DefaultShippedDirs();
    // Folder of the download cache, without a trailing slash (created when first written).
    const std::string& CachePath() const { return _cachePath; }
    // Folder of the log files.
    const std::string& LogFolder() const { return _logFolder; }
    bool Fullscreen() const { return _fullscreen; }
    void SetFullscreen(bool fullscreen);
    // "English", "Czech", "Russian", "German", ... from the preferred locales; "Unknown" when none.
    static std::string SystemLanguage();
    static std::string LanguageNameForCode(const std::string& isoCode);
    PlatformEnum Platform() const { return PlatformEnum::Desktop; }
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    void SetScreenSizeForTests(int w, int h) {
        _screenWidth = w;
        _screenHeight = h;
    }
    bool OpenURL(const std::string& url);
    const std::string& LastOpenedURL() const { return _lastOpenedURL; }

    engine::Renderer* Renderer() const { return _renderer.get(); }
    // The SDL_Window (nullptr before Init), for engine code and engine tests only (game code never sees SDL).
    void* SdlWindow() const { return _window; }
    // Purchases, game services, the store page and the cursor (engine/platform/PlatformServices.h).
    engine::PlatformServices& PlatformServices() { return *_platform; }
    // Captures the next presented frame into a PNG file.
    void CaptureScreenshot(const std::string& path);
    // Hooks run each frame after the scene update (audio, downloads, input bookkeeping, ...).
    int AddFrameHook(std::function<void()> hook);
    void RemoveFrameHook(int id);
    // SDL events are offered to these first (input fields, the graphics tester, window handling).
    using EventHook = std::function<void(const void* sdlEvent)>;
    int AddEventHook(EventHook hook);
    void RemoveEventHook(int id);

private:
    void PollEvents();
    void UpdateScreenSize();
    void HandleWindowEvent(const void* sdlEvent);
    void SaveWindowState();
    void MoveOldFolders();
    void LogStart();
    bool WindowHidden() const;
    void LogStartup();

    static inline Application* _instance = nullptr;
    ApplicationOptions _options;
    std::string _persistentDataPath, _dataPath, _lastOpenedURL, _cachePath, _logFolder;
    bool _selfContained = false;  // the data folder was given: log and cache live in it
    bool _fullscreen = false;
    bool _sizeChanged = false, _fullscreenChanged = false;
    int _windowedWidth = 0, _windowedHeight = 0;
    bool _dataFolderWritable = true;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::PlatformServices> _platform;
    void* _window = nullptr;
    int _screenWidth = 0, _screenHeight = 0;
    bool _quit = false;
    int _stillFrames = 0;  // frames in a row that looked as the one on screen
    // How often a still screen is looked at again (for an animation starting on its own, a download).
    static constexpr double RestingFrameSeconds = 0.1;
    bool _sdlUp = false;
    bool _savesQueued = false;  // this application turned the save queue on
    long long _frame = 0;
    struct Hooks;
    std::unique_ptr<Hooks> _hooks;
};

}  // namespace engine
