/*
 * Plays a scripted list of pointer, keyboard and screenshot actions into the running game, and in
 * editor builds records such a list from live clicks. Update chooses between the two each frame
 * from a stored preference and the command-line script. For replay, the XML is loaded into a click
 * list and Check performs its entries in order, each once its wait has passed; for recording,
 * recordEvent collects entries that saveToXML writes out. Both sides measure waits from the shared
 * lastAction, so a wait is always relative to the action before it.
 */
#include "tools/graphics_tester/GraphicsTester.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/ICursorControl.h"
#include "engine/platform/PlatformServices.h"
#include "services/Config.h"
#include "services/LevelMap.h"

// False when there is no cursor to move, so a caller can go on without one.
bool GraphicsTester::MouseOperations::SetCursorPos(int x, int y) {
    return _cursor && _cursor->SetCursorPos(x, y);
}

bool GraphicsTester::MouseOperations::GetCursorPos(MousePoint& point) {
    if (!_cursor) return false;
    engine::Vector2 p = _cursor->GetCursorPos();
    point.X = int32_t(p.X);
    point.Y = int32_t(p.Y);
    return true;
}

// The flags are bits and may be combined; a button's press is sent before its release. The
// position arguments are ignored and the event carries none, so the cursor has to be moved first.
void GraphicsTester::MouseOperations::mouse_event(int flags, int, int, int, int) {
    if (!_cursor) return;
    if (flags & LeftDown) _cursor->MouseEvent(engine::ICursorControl::MouseEventKind::LeftDown);
    if (flags & LeftUp) _cursor->MouseEvent(engine::ICursorControl::MouseEventKind::LeftUp);
    if (flags & RightDown) _cursor->MouseEvent(engine::ICursorControl::MouseEventKind::RightDown);
    if (flags & RightUp) _cursor->MouseEvent(engine::ICursorControl::MouseEventKind::RightUp);
}

// Falls back to a default point when there is no cursor to ask.
GraphicsTester::MouseOperations::MousePoint GraphicsTester::MouseOperations::GetCursorPosition() {
    MousePoint point;
    if (!GetCursorPos(point)) return {};
    return point;
}

void GraphicsTester::MouseOperations::MouseEvent(int flags) {
    MousePoint position = GetCursorPosition();
    mouse_event(flags, position.X, position.Y, 0, 0);
}

GraphicsTester::GraphicsTester(std::string clicksFile, engine::ICursorControl* cursor)
    : _clicksFile(std::move(clicksFile)), _cursor(cursor) {}

// The cursor given to the constructor takes precedence over the platform's. Null when neither
// exists, which MouseOperations checks for before each use.
engine::ICursorControl* GraphicsTester::Cursor() const {
    if (_cursor) return _cursor;
    // Asked every time: the platform makes its cursor again once the window exists.
    auto* application = engine::Application::Get();
    return application ? &application->PlatformServices().Cursor() : nullptr;
}

float GraphicsTester::Now() {
    // The game slows its clock for idle winks; a script's waits are wall-clock seconds of frames.
    return engine::Time::UnscaledTime();
}

void GraphicsTester::Start() {
    lastAction = Now();
    cursorPos = Point{};
    screenshotId = 0;
    // The packaged script is read only once replay is asked for, so a normal game logs nothing about it.
    if (!_clicksFile.empty()) LoadClicksFromXml();
}

void GraphicsTester::Update() {
    // Read on each frame, so the mode can change while the game runs. 1 replays the packaged
    // script; a script from the command line plays whatever the preference says.
    int mode = engine::Prefs::GetInt(PreferenceKey, 0);
#if VEXMOOR_ALLOW_EDITOR
    // Development builds record the developer's clicks while the preference is 2.
    if (mode == 2 && _clicksFile.empty()) {
        Record();
        return;
    }
#endif
    if (_clicksFile.empty() && mode != 1) return;
    if (!_loaded) {
        LoadClicksFromXml();
        // The packaged script is loaded on the first frame of replay, perhaps long after Start.
        // Restarting the clock here keeps that idle time from counting towards the first wait.
        lastAction = Now();
    }
    Check();
    // A script given on the command line is one run of the game: it ends with the script.
    if (!_clicksFile.empty() && Done() && !mouseDown) {
        if (auto* application = engine::Application::Get()) application->Quit();
    }
}

std::vector<GraphicsTester::Click>& GraphicsTester::LoadClicksFromXml() {
    _clicks.clear();
    _currentClick = 0;
    // Set before reading, so that a missing or malformed file is reported once and not tried again
    // on the next frame.
    _loaded = true;
    std::optional<std::string> text = _clicksFile.empty()
                                          ? engine::Resources::LoadText(Config::GraphicsTestFile)
                                          : engine::Files::ReadTextFile(_clicksFile);
    if (!text) {
        engine::Log::Error("Can't find clicks file");
        return _clicks;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    if (!parsed) {
        engine::Log::Error(std::string("Click script not properly formatted: ") + parsed.description());
        return _clicks;
    }
    LoadClicks(document.child("clicks"));
    // If the script takes pictures, the path's memory and the folder are prepared now, not in the
    // middle of play. One shot is enough to find, because the folder is the same for each number.
    for (const Click& click : _clicks)
        if (click.type == "screenshot") {
            ShotPath();
            _shotPath.reserve(_shotPath.size() + 64);
            MakeFolder(std::string_view(_shotPath).substr(0, _shotPath.rfind('/')));
            break;
        }
    return _clicks;
}

void GraphicsTester::LoadClicks(const pugi::xml_node& clicks) {
    _clicks.clear();
    if (!clicks.child("click")) {
        engine::Log::Info("No click found");
        _currentClick = 0;
        return;
    }
    for (pugi::xml_node node : clicks.children("click")) {
        // An entry with no attributes at all is dropped. One that lacks just some of them is kept,
        // with a warning and an empty text for each.
        if (!node.first_attribute()) {
            engine::Log::Warning("Invalid click definition");
            continue;
        }
        Click click{getStringAttr(node, "x"),
                    getStringAttr(node, "y"),
                    getStringAttr(node, "type"),
                    getStringAttr(node, "wait"),
                    getStringAttr(node, "level"),
                    {},
                    {}};
        // Only the keyboard's actions carry these; their absence is no fault.
        click.key = node.attribute("key").as_string();
        click.text = node.attribute("text").as_string();
        _clicks.push_back(std::move(click));
    }
    _currentClick = 0;
}

// A missing attribute and an empty one are treated alike: a warning, and an empty text that ToInt
// and ToSeconds later read as 0.
std::string GraphicsTester::getStringAttr(const pugi::xml_node& node, const char* attributeName) {
    pugi::xml_attribute attribute = node.attribute(attributeName);
    if (!attribute || !*attribute.value()) {
        engine::Log::Warning(std::string("Empty or non-existing attribute ") + attributeName);
        return {};
    }
    return attribute.value();
}

int GraphicsTester::ToInt(const std::string& text) {
    // A coordinate that is not a whole number counts as 0: the script is a designer's file, not play.
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    // from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand. It
    // stops at the first character that is no digit, so "12px" gives 12; a number too large for an
    // int gives 0.
    if (begin < end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() ? value : 0;
}

float GraphicsTester::ToSeconds(const std::string& text) {
    // A wait that is not a number, or is negative, means no wait.
    float value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Written as a negated comparison so that NaN, which fails each comparison, also ends up as no
    // wait.
    if (ec != std::errc() || !(value > 0)) return 0;
    return value;
}

void GraphicsTester::ShotPath() {
    char name[24];
    std::snprintf(name, sizeof name, "/%03d.png", screenshotId);
    _shotPath.assign(Config::GraphicsTestPath).append("/").append(Config::Resolution).append(name);
}

void GraphicsTester::MakeFolder(std::string_view folder) {
    // The last folder is remembered, so a series of shots into one folder goes to the disk for it
    // once.
    if (folder.empty() || folder == _shotFolder) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder), ec);
    _shotFolder.assign(folder);
}

void GraphicsTester::Capture(const std::string& path) {
    const size_t slash = path.rfind('/');
    // A bare file name has no folder part; the empty view makes MakeFolder return at once.
    MakeFolder(std::string_view(path).substr(0, slash == std::string::npos ? 0 : slash));
    // A capture function, when set, replaces the application's own screenshot.
    if (_capture) {
        _capture(path);
        return;
    }
    if (auto* application = engine::Application::Get()) application->CaptureScreenshot(path);
}

void GraphicsTester::Check() {
    MouseOperations mouse(Cursor());
    float now = Now();
    // At most one action is performed per call, even with waits of 0: ten such actions take ten
    // frames, which lets the game see each one separately.
    if (_currentClick < _clicks.size() && now - lastAction >= ToSeconds(_clicks[_currentClick].wait)) {
        const Click& click = _clicks[_currentClick];
        if (click.type == "screenshot") {
            ShotPath();
            Capture(_shotPath);
            // Raised after the capture, so the first picture after Start is 000.png.
            ++screenshotId;
        } else if (click.type == "LeftDown") {
            mouseFromX = ToInt(click.x);
            mouseFromY = ToInt(click.y);
            // The next action says where the drag goes and how long it takes; a script that ends on a
            // press just holds it where it is.
            if (_currentClick + 1 < _clicks.size()) {
                const Click& next = _clicks[_currentClick + 1];
                mouseToX = ToInt(next.x);
                mouseToY = ToInt(next.y);
                // The next action's wait doubles as the length of the drag, so the pointer arrives
                // just as that action falls due.
                mouseMoveTime = ToSeconds(next.wait);
            } else {
                mouseToX = mouseFromX;
                mouseToY = mouseFromY;
                mouseMoveTime = 0;
            }
            mouse.SetCursorPosition(mouseFromX, mouseFromY);
            mouse.MouseEvent(MouseOperations::LeftDown);
            mouseDown = true;
        } else if (click.type == "LeftUp") {
            // Places the pointer exactly on the release point, since the frames of the drag need
            // not have landed there.
            mouse.SetCursorPosition(ToInt(click.x), ToInt(click.y));
            mouse.MouseEvent(MouseOperations::LeftUp);
            mouseDown = false;
        } else if (click.type == "RightDown" || click.type == "RightUp") {
            mouse.SetCursorPosition(ToInt(click.x), ToInt(click.y));
            mouse.MouseEvent(click.type == "RightDown" ? MouseOperations::RightDown
                                                       : MouseOperations::RightUp);
        } else if (click.type == "KeyDown" || click.type == "KeyUp") {
            engine::KeyCode key = engine::Input::KeyFromName(click.key);
            if (key == engine::KeyCode::None)
                engine::Log::Warning("Unknown key \"" + click.key + "\" in the click script");
            else
                engine::Input::InjectKey(key, click.type == "KeyDown");
        } else if (click.type == "Text") {
            engine::Input::InjectText(click.text);
        }
        // An unknown type does nothing but still uses up its wait. Counting from now instead of
        // the moment the action was due means a slow frame delays later actions rather than
        // bunching them together.
        lastAction = now;
        ++_currentClick;
    }
    if (mouseDown) {
        // Also runs on the frame of the press, where the elapsed time is 0 and the pointer stays
        // at the start. From x 100 to 300 in 2 seconds, f is 0.5 after one second and x is 200. A
        // move time of 0 goes straight to the end and avoids the division.
        float f = mouseMoveTime > 0 ? (now - lastAction) / mouseMoveTime : 1.0f;
        f = std::clamp(f, 0.0f, 1.0f);
        mouse.SetCursorPosition(int(float(mouseFromX) + float(mouseToX - mouseFromX) * f),
                                int(float(mouseFromY) + float(mouseToY - mouseFromY) * f));
    }
}

// Splits each 32-bit coordinate into its low half (fract) and high half (value). 500 gives fract
// 500 and value 0, and 70000 gives 4464 and 1. Ordinary screen positions therefore sit wholly in
// fract, the half that recordEvent and Print read.
GraphicsTester::Point GraphicsTester::GetCursorPos() {
    MouseOperations mouse(Cursor());
    MouseOperations::MousePoint whole = mouse.GetCursorPosition();
    Point point;
    point.x.fract = int16_t(uint16_t(uint32_t(whole.X) & 0xffff));
    point.x.value = int16_t(uint16_t(uint32_t(whole.X) >> 16));
    point.y.fract = int16_t(uint16_t(uint32_t(whole.Y) & 0xffff));
    point.y.value = int16_t(uint16_t(uint32_t(whole.Y) >> 16));
    return point;
}

void GraphicsTester::Record() {
    MouseOperations mouse(Cursor());
    if (engine::Input::GetMouseButtonDown(0)) {
        mouse.MouseEvent(MouseOperations::LeftDown);
        recordEvent("LeftDown");
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        mouse.MouseEvent(MouseOperations::LeftUp);
        recordEvent("LeftUp");
    }
    // While recording, the right button stands for a screenshot, D removes the latest entry and S
    // writes the list.
    if (engine::Input::GetMouseButtonDown(1)) recordEvent("screenshot");
    if (engine::Input::GetKeyDown(engine::KeyCode::D) && !_recorded.empty()) _recorded.pop_back();
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) saveToXML();
}

void GraphicsTester::recordEvent(const std::string& type) {
    cursorPos = GetCursorPos();
    float now = Now();
    std::ostringstream wait;
    // The time since the previous event, in the form Check expects: events at 10 and 12.5 seconds
    // give the second a wait of 2.5.
    wait << (now - lastAction);
    _recorded.push_back(Click{std::to_string(cursorPos.x.fract),
                              std::to_string(cursorPos.y.fract),
                              type,
                              wait.str(),
                              std::to_string(LevelMap::GetInstance().CurrentLevelNumber),
                              {},
                              {}});
    lastAction = now;
    // Numbered by the length of the list, which already includes this entry: a screenshot recorded
    // as the fifth action becomes 5.png.
    if (type == "screenshot")
        Capture(std::string(Config::GraphicsTestPath) + "/" + std::to_string(_recorded.size()) + ".png");
}

// Writes the attributes that LoadClicks reads, so a recording can be replayed. Key and text are
// left out because recordEvent leaves them empty.
bool GraphicsTester::saveToXML() {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("clicks");
    for (const Click& click : _recorded) {
        pugi::xml_node node = root.append_child("click");
        node.append_attribute("x").set_value(click.x.c_str());
        node.append_attribute("y").set_value(click.y.c_str());
        node.append_attribute("type").set_value(click.type.c_str());
        node.append_attribute("wait").set_value(click.wait.c_str());
        node.append_attribute("level").set_value(click.level.c_str());
    }
    std::ostringstream text;
    document.save(text, "  ");
    auto* application = engine::Application::Get();
    // Without an application there is no data folder to ask for, and the current directory is
    // used.
    std::string folder = application ? application->PersistentDataPath() : std::string(".");
    std::string path = folder + "/" + Config::GraphicsTestFile + RecordedFileSuffix;
    bool ok = engine::Files::WriteFileAtomic(path, text.str());
    if (!ok) engine::Log::Error("Can't write the recorded clicks to " + path);
    return ok;
}

// Logs where the left button goes down or up, without adding to the recording.
void GraphicsTester::Print() {
    Point point = GetCursorPos();
    std::string where = "[" + std::to_string(point.x.fract) + " , " + std::to_string(point.y.fract) + "]";
    if (engine::Input::GetMouseButtonDown(0)) engine::Log::Info("down " + where);
    if (engine::Input::GetMouseButtonUp(0)) engine::Log::Info("up " + where);
}
