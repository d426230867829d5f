#pragma once
// Holds the two interfaces the level flow can report to, the level screen and the level editor, and
// says which one is current. Owned by the LevelController; the level screen is made with the holder,
// the editor on the first switch into editor mode.
#include <functional>
#include <memory>
#include <string>

#include "board/ActionController.h"
#include "ui/level/ILevelUI.h"

class GameController;
class LevelController;

namespace UI {

class LevelUI {
public:
    using ScreenFactory = std::function<std::unique_ptr<ILevelUI>(GameController*, LevelController*)>;
    // How the scene makes its level screen and editor. Without a level screen the holder uses a plain
    // interface that starts play as soon as a level is loaded and shows nothing (tools, early builds);
    // without an editor the level screen stays current in editor mode.
    struct Screens {
        ScreenFactory Level;
        ScreenFactory Editor;
    };

    LevelUI(GameController* gameController, LevelController* levelController, Screens screens);
    ~LevelUI();
    LevelUI(const LevelUI&) = delete;
    LevelUI& operator=(const LevelUI&) = delete;

    ILevelUI& Current() const { return *_current; }
    // Editor makes (on first use) and selects the editor, Game the level screen. The level flow hides
    // the old interface before and shows the new one after.
    void SetCurrent(ActionController::GameModeEnum mode);

    // Whether the scene has an interface for the mode (a level editor is not part of every scene).
    bool Has(ActionController::GameModeEnum mode) const {
        return mode == ActionController::GameModeEnum::Game || _editor || _screens.Editor;
    }
    // A line in the level editor's status, when the editor exists.
    void ShowEditorStatus(const std::string& text);
    ILevelUI* LevelScreen() const { return _level.get(); }
    ILevelUI* Editor() const { return _editor.get(); }

private:
    GameController* _gameController;
    LevelController* _levelController;
    Screens _screens;
    ILevelUI* _current = nullptr;
    std::unique_ptr<ILevelUI> _level;
    std::unique_ptr<ILevelUI> _editor;
};

}  // namespace UI
