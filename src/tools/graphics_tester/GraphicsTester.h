#pragma once
// A designer's aid for checking the game's graphics: replays a script of cursor actions (move, press,
// drag, release, the right button) and keyboard actions (keys, typed text) through the platform's cursor
// control and the keyboard's input and takes numbered screenshots at scripted
// moments, so the same path through the game can be captured at every resolution; and records such a
// script from the developer's own clicks. A component on a persistent scene object made by the shell
// (main); it replays while the stored preference "GraphicsTests" is 1, or always when the shell gave it
// a click script file (--clicks). Recording is wired only in development builds.
//
// Script coordinates are pixels of the game window with the origin at its top-left corner, the way the
// desktop's cursor functions count them (relative to the window, so a script works wherever it is).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace pugi {
class xml_node;
}
namespace engine {
class ICursorControl;
}

class GraphicsTester : public engine::Behaviour {
public:
    // One scripted action; every field is kept as the text read from (or written to) the script.
    struct Click {
        std::string x, y;
        // "LeftDown", "LeftUp", "RightDown", "RightUp", "KeyDown", "KeyUp", "Text" or "screenshot";
        // anything else is a pause. Right-button actions press at (x, y) without dragging.
        std::string type;
        // Seconds after the previous action.
        std::string wait;
        // The level number at recording time; not used in replay.
        std::string level;
        // KeyDown, KeyUp: the key's name as engine::KeyCode spells it ("F12", "LeftShift", "Return").
        std::string key;
        // Text: what is typed, UTF-8.
        std::string text;
    };

    // The cursor point in its half-split form: fract holds the low 16 bits of each coordinate.
    struct FIXED {
        int16_t fract = 0;
        int16_t value = 0;
    };
    struct Point {
        FIXED x, y;
    };

    // The cursor functions over the platform's cursor control.
    class MouseOperations {
    public:
        enum MouseEventFlags : int {
            Move = 1,
            LeftDown = 2,
            LeftUp = 4,
            RightDown = 8,
            RightUp = 16,
            MiddleDown = 32,
            MiddleUp = 64,
            Absolute = 32768
        };
        struct MousePoint {
            int32_t X = 0, Y = 0;
        };

        explicit MouseOperations(engine::ICursorControl* cursor) : _cursor(cursor) {}
        bool SetCursorPos(int x, int y);
        bool GetCursorPos(MousePoint& point);
        // Only the left button's press and release reach the game.
        void mouse_event(int flags, int x, int y, int data, int extraInfo);
        void SetCursorPosition(int x, int y) { SetCursorPos(x, y); }
        void SetCursorPosition(MousePoint point) { SetCursorPos(point.X, point.Y); }
        // (0, 0) when the cursor cannot be read.
        MousePoint GetCursorPosition();
        void MouseEvent(int flags);

    private:
        engine::ICursorControl* _cursor;
    };

    // clicksFile: a script file to replay from the first frame instead of the packaged resource, whatever
    // the preference, quitting the game once it is played (the shell's --clicks); empty: the packaged
    // script, while "GraphicsTests" is 1. cursor: none uses the Application's platform cursor.
    explicit GraphicsTester(std::string clicksFile = {}, engine::ICursorControl* cursor = nullptr);

    void Start() override;
    void Update() override;

    std::vector<Click>& LoadClicksFromXml();
    void LoadClicks(const pugi::xml_node& clicks);
    static std::string getStringAttr(const pugi::xml_node& node, const char* attributeName);
    // One step of replay.
    void Check();
    // One step of recording: left press and release, right press for a screenshot, D drops the last
    // action, S saves the script.
    void Record();
    void recordEvent(const std::string& type);
    bool saveToXML();
    void Print();

    const std::vector<Click>& Clicks() const { return _clicks; }
    const std::vector<Click>& RecordedClicks() const { return _recorded; }
    bool Done() const { return _currentClick >= _clicks.size(); }
    int ScreenshotId() const { return screenshotId; }
    // Where screenshots go; the default asks the Application to capture the next presented frame.
    void SetScreenCapture(std::function<void(const std::string&)> capture) { _capture = std::move(capture); }

    static constexpr const char* PreferenceKey = "GraphicsTests";
    static constexpr const char* RecordedFileSuffix = "2.xml";

private:
    engine::ICursorControl* Cursor() const;
    static float Now();
    static int ToInt(const std::string& text);
    static float ToSeconds(const std::string& text);
    void Capture(const std::string& path);
    // The screenshot folder of the current resolution, made once: the replay of a script that plays a
    // level allocates no path in the frames it captures.
    void ShotPath();
    void MakeFolder(std::string_view folder);
    Point GetCursorPos();

    std::string _clicksFile;
    engine::ICursorControl* _cursor;
    std::function<void(const std::string&)> _capture;
    bool _loaded = false;

    std::vector<Click> _clicks;
    size_t _currentClick = 0;
    std::vector<Click> _recorded;
    float lastAction = 0;
    Point cursorPos;
    int screenshotId = 0;
    std::string _shotPath, _shotFolder;
    bool mouseDown = false;
    int mouseFromX = 0, mouseFromY = 0, mouseToX = 0, mouseToY = 0;
    float mouseMoveTime = 0;
};
