#include "engine/core/Application.h"

#include <SDL.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SdlMemory.h"
#include "engine/core/StartupClock.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/SaveQueue.h"
#include "engine/physics/PointerEventDispatcher.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// $VARIABLE (when it holds an absolute path, as the XDG base directories must) or ~/fallback, plus name.
std::string XdgFolder(const char* variable, const char* fallback, const std::string& name) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return std::string(value) + "/" + name;
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/" + fallback + "/" + name;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

void ForwardSdlMessage(void*, int category, SDL_LogPriority priority, const char* message) {
    std::string text = std::string("SDL: ") + message;
    (void)category;
    if (priority >= SDL_LOG_PRIORITY_ERROR)
        Log::Error(text);
    else if (priority == SDL_LOG_PRIORITY_WARN)
        Log::Warning(text);
    else
        Log::Info(text);
}

}  // namespace

struct Application::Hooks {
    int nextId = 1;
    std::map<int, std::function<void()>> frame;
    std::map<int, EventHook> event;
    std::string pendingCapture;
};

Application::Application(ApplicationOptions options)
    : _options(std::move(options)), _hooks(std::make_unique<Hooks>()) {
    _instance = this;
#if defined(__GLIBC__)
    // Decoded pictures are blocks of megabytes, made on the decoding threads and freed on this one. Left
    // to itself the C library raises the size from which a block gets pages of its own after the first
    // such block is freed; later ones then stay resident in its heaps once freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    namespace fs = std::filesystem;
    std::error_code ec;
    _selfContained = !_options.DataDir.empty();
    if (_selfContained) {
        _persistentDataPath = WithoutTrailingSlash(_options.DataDir);
        _cachePath = _persistentDataPath;
        _logFolder = _persistentDataPath;
    } else {
        // An XDG variable that is set but not an absolute path must be ignored; SDL would take it as is.
        if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] != '/')
            unsetenv("XDG_DATA_HOME");
        // SDL gives no folder when it cannot make one (a read-only home): the folder stays the one it
        // would be, so that the start says nothing can be saved, instead of saving into the working folder.
        char* pref = SDL_GetPrefPath("Harrowpine", "Vexmoor");
        _persistentDataPath = WithoutTrailingSlash(
            pref ? pref : XdgFolder("XDG_DATA_HOME", ".local/share", "Harrowpine/Vexmoor"));
        SDL_free(pref);
        _cachePath = XdgFolder("XDG_CACHE_HOME", ".cache", _options.FolderName);
        _logFolder = XdgFolder("XDG_STATE_HOME", ".local/state", _options.FolderName);
    }
    fs::create_directories(_persistentDataPath, ec);
    if (!_selfContained) MoveOldFolders();
    if (_options.ShippedDir.empty()) {
        std::vector<std::string> candidates = DefaultShippedDirs();
        _dataPath = candidates.back();
        for (const std::string& folder : candidates)
            if (fs::is_directory(folder + "/Resources", ec)) {
                _dataPath = folder;
                break;
            }
    } else {
        _dataPath = WithoutTrailingSlash(_options.ShippedDir);
    }
    _screenWidth = _options.Width > 0 ? _options.Width : 540;
    _screenHeight = _options.Height > 0 ? _options.Height : 960;
    _platform = std::make_unique<engine::PlatformServices>(*this);
}

std::vector<std::string> Application::DefaultShippedDirs() {
    char* base = SDL_GetBasePath();
    std::filesystem::path folder(base ? base : "./");
    SDL_free(base);
    return {(folder / ".." / "share" / "vexmoor").lexically_normal().string(),
            WithoutTrailingSlash((folder / "data").lexically_normal().string())};
}

// Earlier versions kept the download cache and the log in the player's data folder. The cache moves to its
// own folder, so downloaded pictures are not fetched again; the old log, which grew without bound, goes.
void Application::MoveOldFolders() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path oldCache = fs::path(_persistentDataPath) / "WebCache";
    const fs::path newCache = fs::path(_cachePath) / "WebCache";
    if (fs::is_directory(oldCache, ec) && !fs::exists(newCache, ec)) {
        fs::create_directories(_cachePath, ec);
        fs::rename(oldCache, newCache, ec);
        if (ec) {  // another file system: copy, and let the old one go only once the copy is whole
            fs::copy(oldCache, newCache, fs::copy_options::recursive, ec);
            if (!ec) fs::remove_all(oldCache, ec);
        }
    }
    fs::remove(fs::path(_persistentDataPath) / "vexmoor.log", ec);
}

Application::~Application() {
    SaveWindowState();
    SceneManager::Shutdown();
    // Every save asked for is on the disk before the game is gone.
    if (_savesQueued) SaveQueue::Enable(false);
    _platform.reset();
    // Pictures may be decoding straight into the renderer's textures.
    Texture::FinishDecoding();
    _renderer.reset();
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    if (_sdlUp) {
        AudioSystem::Close();
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    Log::OpenFile("");
    if (_instance == this) _instance = nullptr;
}

bool Application::Init() {
    StartupClock::Span span("window");
    if (_options.Headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // A puzzle game must not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!Log::OpenRunFile(_logFolder, _options.FolderName, KeptLogs, MaxLogBytes))
        Log::Warning("Could not write the log in " + _logFolder + "; messages go to stderr only");
    SDL_LogSetOutputFunction(ForwardSdlMessage, nullptr);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!_options.Headless && !(driver && driver[0]) && !(x11 && x11[0]) && !(wayland && wayland[0])) {
        // Without one SDL would go on to try the console's drivers, which may wait a long time.
        Log::Error(
            "No display to open the window on: DISPLAY and WAYLAND_DISPLAY are not set (--headless runs "
            "without a window)");
        return false;
    }
    {
        // Said once, at the start: a player whose folder cannot be written must know nothing is kept.
        const std::string probe = _persistentDataPath + "/.write-test-" + std::to_string(::getpid());
        std::FILE* file = std::fopen(probe.c_str(), "wb");
        if (file) {
            std::fclose(file);
            std::remove(probe.c_str());
        } else {
            _dataFolderWritable = false;
            Log::Error("Progress can't be saved: the data folder " + _persistentDataPath +
                       " cannot be written (" + std::strerror(errno) + ")");
        }
    }
    // SDL allocates through the engine's allocator, installed when the process starts (SdlMemory.h); asking
    // links it into every program that runs the game.
    static_cast<void>(SdlMemory::Installed());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("Could not start SDL: ") + SDL_GetError());
        return false;
    }
    _sdlUp = true;
    // The player's files are written by a thread of their own: a level's end does not wait for the disk.
    SaveQueue::Enable(true);
    _savesQueued = true;
    AudioSystem::Open();
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) Log::Error(std::string("Could not start the font renderer: ") + TTF_GetError());

    int w = _options.Width, h = _options.Height;
    const bool sizeGiven = w > 0 && h > 0;
    SDL_Rect usable{0, 0, 1280, 800};
    if (!_options.Headless) SDL_GetDisplayUsableBounds(0, &usable);
    if (!sizeGiven) {
        // The size the player left the window at, while it still fits the desktop.
        int rememberedWidth = Prefs::GetInt(WindowWidthKey, 0),
            rememberedHeight = Prefs::GetInt(WindowHeightKey, 0);
        if (rememberedWidth >= MinWindowWidth && rememberedHeight >= MinWindowHeight &&
            (_options.Headless || (rememberedWidth <= usable.w && rememberedHeight <= usable.h))) {
            w = rememberedWidth;
            h = rememberedHeight;
        } else if (_options.Headless) {
            w = 540;
            h = 960;
        } else {
            h = std::max(MinWindowHeight, int(usable.h * 0.9f));
            w = std::max(MinWindowWidth, h * 9 / 16);
        }
    }
    _windowedWidth = w;
    _windowedHeight = h;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (_options.Headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    SDL_Window* window =
        SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        return false;
    }
    _window = window;
    if (!_options.Headless)
        SDL_SetWindowMinimumSize(window, std::min(w, MinWindowWidth), std::min(h, MinWindowHeight));
    if (SDL_Surface* icon = IMG_Load((_dataPath + "/icon.png").c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    _renderer = std::make_unique<engine::Renderer>(window, _options.Headless);
    if (!_renderer->Ok()) return false;
    if (!sizeGiven && Prefs::GetInt(WindowFullscreenKey, 0) == 1) SetFullscreen(true);
    _fullscreenChanged = false;
    UpdateScreenSize();
    Time::SetTargetFrameRate(60);
    LogStart();
    return true;
}

void Application::LogStart() {
    SDL_RendererInfo info{};
    const char* render = _renderer && SDL_GetRendererInfo(_renderer->Sdl(), &info) == 0 ? info.name : "none";
    const char* video = SDL_GetCurrentVideoDriver();
    const char* audio = SDL_GetCurrentAudioDriver();
    Log::Info(_options.Title + " " +
              (_options.Version.empty() ? std::string("(no version)") : _options.Version) +
              " starting: video " + (video ? video : "none") + ", render " + render + ", audio " +
              (audio ? audio : "none") + "; player data " + _persistentDataPath + ", game data " + _dataPath +
              ", cache " + _cachePath + ", log " + Log::FilePath());
}

void Application::SetFullscreen(bool fullscreen) {
    if (!_window || fullscreen == _fullscreen) return;
    auto* window = static_cast<SDL_Window*>(_window);
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Could not change to or from fullscreen: ") + SDL_GetError());
        return;
    }
    _fullscreen = fullscreen;
    _fullscreenChanged = true;
    // Back from fullscreen the window takes the size it had before.
    if (!fullscreen) SDL_SetWindowSize(window, _windowedWidth, _windowedHeight);
    UpdateScreenSize();
}

void Application::HandleWindowEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                              (e.key.keysym.mod & KMOD_ALT);
        if (e.key.keysym.sym == SDLK_F11 || altEnter) SetFullscreen(!_fullscreen);
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _window) {
        Uint32 flags = SDL_GetWindowFlags(static_cast<SDL_Window*>(_window));
        if (!_fullscreen && !(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) &&
            (e.window.data1 != _windowedWidth || e.window.data2 != _windowedHeight)) {
            _windowedWidth = e.window.data1;
            _windowedHeight = e.window.data2;
            _sizeChanged = true;
        }
    }
}

void Application::SaveWindowState() {
    if (_sizeChanged) {
        Prefs::SetInt(WindowWidthKey, _windowedWidth);
        Prefs::SetInt(WindowHeightKey, _windowedHeight);
    }
    if (_fullscreenChanged) Prefs::SetInt(WindowFullscreenKey, _fullscreen ? 1 : 0);
    _sizeChanged = _fullscreenChanged = false;
}

void Application::UpdateScreenSize() {
    if (_renderer) {
        _renderer->UpdateOutputSize();
        _screenWidth = _renderer->OutputWidth();
        _screenHeight = _renderer->OutputHeight();
        int windowWidth = _screenWidth, windowHeight = _screenHeight;
        if (_window) SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &windowWidth, &windowHeight);
        Input::SetScreenMetrics(windowWidth, windowHeight, _screenWidth, _screenHeight);
    }
}

void Application::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) _quit = true;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateScreenSize();
        // What the window showed may be gone: the next frame is drawn whatever it looks like.
        if (e.type == SDL_WINDOWEVENT && _renderer &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
             e.window.event == SDL_WINDOWEVENT_RESTORED))
            _renderer->Invalidate();
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            if (_renderer) _renderer->NotifyReset();  // textures upload again from their kept pixels
            UpdateScreenSize();
        }
        HandleWindowEvent(&e);
        Input::HandleEvent(&e);
        AudioSystem::HandleEvent(&e);
        for (auto& [id, hook] : _hooks->event) hook(&e);
    }
}

void Application::RunFrame() {
    Input::BeginFrame();
    PollEvents();
    float fixed = 1.0f / float(Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60);
    static Uint64 last = SDL_GetPerformanceCounter();
    Uint64 now = SDL_GetPerformanceCounter();
    float measured = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
    last = now;
    Time::Advance(_options.Headless ? fixed : measured);
    PointerEventDispatcher::Step();
    SceneManager::Update();
    for (auto& [id, hook] : _hooks->frame) hook();
    AudioSystem::Update();
    _platform->Update();
    if (_renderer && !WindowHidden()) {
        if (!_hooks->pendingCapture.empty()) _renderer->Invalidate();
        _stillFrames = _renderer->RenderFrame() ? 0 : _stillFrames + 1;
        if (!_hooks->pendingCapture.empty()) {
            _renderer->SaveScreenshot(_hooks->pendingCapture);
            _hooks->pendingCapture.clear();
        }
        _renderer->Present();
    }
    SceneManager::EndFrame();
    ++_frame;
    if (_frame == 1) LogStartup();
    if (_options.Frames >= 0 && _frame >= _options.Frames) _quit = true;
}

bool Application::WindowHidden() const {
    if (!_window || _options.Headless) return false;
    const Uint32 flags = SDL_GetWindowFlags(static_cast<SDL_Window*>(_window));
    return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void Application::LogStartup() {
    const double now = StartupClock::Seconds();
    Log::Info("Start-up: first frame " + std::to_string(int(now * 1000 + 0.5)) + " ms after the start (" +
              StartupClock::Report() + ", renderer " + (_renderer ? _renderer->Name() : std::string("none")) +
              ")");
}

int Application::Run() {
    while (!_quit) {
        Uint64 start = SDL_GetPerformanceCounter();
        RunFrame();
        if (_options.Headless) continue;
        // A hidden or minimised window shows nothing: the game sleeps until the window system speaks,
        // waking a few times a second so that downloads and the music's change still go on.
        if (WindowHidden()) {
            SDL_WaitEventTimeout(nullptr, 250);
            continue;
        }
        // Sleep off the rest of the frame instead of spinning; vsync may already have waited. A screen that
        // has not changed for half a second is looked at less often: the game waits on the window system
        // instead, which wakes it at once for input; the first frame that changes brings the full rate back.
        int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        const bool resting = _stillFrames >= fps / 2;
        double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
        double left = (resting ? RestingFrameSeconds : 1.0 / fps) - spent;
        if (resting && left > 0.001)
            SDL_WaitEventTimeout(nullptr, int(left * 1000));
        else if (left > 0.001)
            std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.0005));
    }
    return 0;
}

std::string Application::LanguageNameForCode(const std::string& code) {
    static const std::map<std::string, std::string> names = {
        {"en", "English"},    {"cs", "Czech"},   {"ru", "Russian"},  {"de", "German"},    {"fr", "French"},
        {"es", "Spanish"},    {"it", "Italian"}, {"pl", "Polish"},   {"sk", "Slovak"},    {"uk", "Ukrainian"},
        {"pt", "Portuguese"}, {"nl", "Dutch"},   {"ja", "Japanese"}, {"zh", "Chinese"},   {"ko", "Korean"},
        {"hu", "Hungarian"},  {"sv", "Swedish"}, {"fi", "Finnish"},  {"da", "Danish"},    {"no", "Norwegian"},
        {"nb", "Norwegian"},  {"tr", "Turkish"}, {"el", "Greek"},    {"be", "Belarusian"}};
    std::string lower;
    for (char c : code) lower += char(std::tolower(static_cast<unsigned char>(c)));
    auto it = names.find(lower.substr(0, 2));
    return it == names.end() ? "Unknown" : it->second;
}

std::string Application::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string result = "Unknown";
    if (locales) {
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string name = LanguageNameForCode(l->language);
            if (name != "Unknown") {
                result = name;
                break;
            }
        }
        SDL_free(locales);
    }
    return result;
}

bool Application::OpenURL(const std::string& url) {
    _lastOpenedURL = url;
    Log::Info("Opening " + url);
    if (_options.Headless) return true;
    return SDL_OpenURL(url.c_str()) == 0;
}

void Application::CaptureScreenshot(const std::string& path) {
    _hooks->pendingCapture = path;
}

int Application::AddFrameHook(std::function<void()> hook) {
    int id = _hooks->nextId++;
    _hooks->frame.emplace(id, std::move(hook));
    return id;
}
void Application::RemoveFrameHook(int id) {
    _hooks->frame.erase(id);
}

int Application::AddEventHook(EventHook hook) {
    int id = _hooks->nextId++;
    _hooks->event.emplace(id, std::move(hook));
    return id;
}
void Application::RemoveEventHook(int id) {
    _hooks->event.erase(id);
}

}  // namespace engine
