/*
 * Keeps Current and _gameMode in step while the level controller changes the interface.
 */
#include "board/ActionController.h"

#include "board/ActionControllerInEditorMode.h"
#include "board/ActionControllerInGameMode.h"
#include "board/LevelController.h"

ActionController::ActionController(LevelController* levelController, bool allowEditorMode)
    : _levelController(levelController),
      _gameModeController(std::make_unique<ActionControllerInGameMode>(levelController)) {
    if (allowEditorMode)
        _editorModeController = std::make_unique<ActionControllerInEditorMode>(levelController);
    Current = _gameModeController.get();
}

// Defined here, where both controller types are complete, because the unique_ptr members must be
// able to delete them.
ActionController::~ActionController() = default;

void ActionController::SwapActionControllers() {
    if (_gameMode == GameModeEnum::Game) {
        // Without an editor screen the level screen would only be hidden and shown again, restarting play.
        if (!_editorModeController || !_levelController->CanSetUIMode(GameModeEnum::Editor)) return;
        // CanSetUIMode has already agreed, so the mode changes before SetUIMode is called; on the
        // way back it changes only if SetUIMode returns true.
        _gameMode = GameModeEnum::Editor;
        Current = _editorModeController.get();
        _levelController->SetUIMode(GameModeEnum::Editor);
    } else if (_levelController->SetUIMode(GameModeEnum::Game)) {
        _gameMode = GameModeEnum::Game;
        Current = _gameModeController.get();
    }
}
