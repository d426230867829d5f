#include "engine/core/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupClock.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PointerEventDispatcher.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Application::Hooks {
    int nextId = 1;
    std::map<int, std::function<void()>> frame;
    std::map<int, EventHook> event;
    std::string pendingCapture;
};

Application::Application(ApplicationOptions options)
    : _options(std::move(options)), _hooks(std::make_unique<Hooks>()) {
    _instance = this;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (_options.DataDir.empty()) {
        char* pref = SDL_GetPrefPath("Harrowpine", "Vexmoor");
        _persistentDataPath = pref ? pref : ".";
        SDL_free(pref);
    } else {
        _persistentDataPath = _options.DataDir;
    }
    while (_persistentDataPath.size() > 1 && _persistentDataPath.back() == '/')
        _persistentDataPath.pop_back();
    fs::create_directories(_persistentDataPath, ec);
    if (_options.ShippedDir.empty()) {
        char* base = SDL_GetBasePath();
        _dataPath = std::string(base ? base : "./") + "data";
        SDL_free(base);
    } else {
        _dataPath = _options.ShippedDir;
    }
    while (_dataPath.size() > 1 && _dataPath.back() == '/') _dataPath.pop_back();
    _screenWidth = _options.Width > 0 ? _options.Width : 540;
    _screenHeight = _options.Height > 0 ? _options.Height : 960;
    _platform = std::make_unique<engine::PlatformServices>(*this);
}

Application::~Application() {
    SceneManager::Shutdown();
    _platform.reset();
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
    Log::OpenFile(_persistentDataPath + "/vexmoor.log");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("Could not start SDL: ") + SDL_GetError());
        return false;
    }
    _sdlUp = true;
    AudioSystem::Open();
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) Log::Error(std::string("Could not start the font renderer: ") + TTF_GetError());

    int w = _options.Width, h = _options.Height;
    if (w <= 0 || h <= 0) {
        if (_options.Headless) {
            w = 540;
            h = 960;
        } else {
            SDL_Rect usable{0, 0, 1280, 800};
            SDL_GetDisplayUsableBounds(0, &usable);
            h = int(usable.h * 0.9f);
            w = h * 9 / 16;
        }
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (_options.Headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    SDL_Window* window =
        SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        return false;
    }
    _window = window;
    _renderer = std::make_unique<engine::Renderer>(window, _options.Headless);
    if (!_renderer->Ok()) return false;
    UpdateScreenSize();
    Time::SetTargetFrameRate(60);
    return true;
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
        _renderer->RenderFrame();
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
        // Sleep off the rest of the frame instead of spinning; vsync may already have waited.
        int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
        double left = 1.0 / fps - spent;
        if (left > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.0005));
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
