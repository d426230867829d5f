#pragma once
// Holds the game-mode and editor-mode action controllers and switches between them, together with the
// interface that goes with each mode. The editor mode exists only where the scene allows it. Owned by
// the GameController; the InputController dispatches to Current.
#include <memory>

class ActionControllerBase;
class ActionControllerInGameMode;
class ActionControllerInEditorMode;
class LevelController;

class ActionController {
public:
    enum class GameModeEnum { Editor = 0, Game = 1 };

    ActionController(LevelController* levelController, bool allowEditorMode);
    ~ActionController();
    ActionController(const ActionController&) = delete;
    ActionController& operator=(const ActionController&) = delete;

    // Game → editor (when allowed) or editor → game, with the matching interface.
    void SwapActionControllers();
    GameModeEnum GameMode() const { return _gameMode; }

    ActionControllerBase* Current = nullptr;

private:
    LevelController* _levelController;
    std::unique_ptr<ActionControllerInGameMode> _gameModeController;
    std::unique_ptr<ActionControllerInEditorMode> _editorModeController;
    GameModeEnum _gameMode = GameModeEnum::Game;
};
