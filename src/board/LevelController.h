#pragma once
// The level flow. Owns the Board (the game world and every board part; Board.h tells a round in order),
// loads and starts levels, receives the player's drags and moves, counts rounds and stars, ends levels
// when the board's end of a round says so, and saves results. Reports what the player should see through
// the current UI::ILevelUI of its LevelUI holder. Owned by the GameController of the level scene (or by
// a tool that plays levels headless). The face controller is the process-wide one; sounds go to the
// audio manager of its Services.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ActionController.h"
#include "board/GameToken.h"
#include "board/ILevelFlow.h"
#include "board/LevelOverReason.h"
#include "engine/core/Math.h"
#include "ui/level/LevelUI.h"

namespace engine {
class SceneObject;
}
class AudioManager;
class Board;
class CustomAnimator;
class FaceAnimationController;
class FrameController;
class GameController;
class GameTokenEliminator;
class GameTokenFrame;
class GameTokenSwitcher;
class IsolatedTokensController;
class LevelData;
class LevelMap;
class Player;

class LevelController : public ILevelFlow {
public:
    // Where results and achievements go; both none for tools that must not touch the player's files.
    struct Services {
        LevelMap* Map = nullptr;
        Player* PlayerData = nullptr;
        // Where the board's sounds and the level's music go; none plays nothing.
        ::AudioManager* Audio = nullptr;
        // Reads level definitions (chat, story, tutorial); without it a level has none.
        bool ReadLevelDefinitions = true;
        // The editor saves level files under this folder ("Levels/" is added), and levels are read from
        // there before the packaged resources, so a level just saved plays at once. Empty: no saving,
        // only packaged levels.
        std::string ResourcesFolder;
    };
    // The level map, the player, the audio manager and level definitions of the running game.
    static Services GameServices();

    LevelController(GameController* gameController, CustomAnimator* animator, UI::LevelUI::Screens screens,
                    Services services);
    ~LevelController() override;
    LevelController(const LevelController&) = delete;
    LevelController& operator=(const LevelController&) = delete;

    // ILevelFlow: the board's hand-overs.
    LevelData* GetLevelData() override { return _levelData.get(); }
    void Moved() override;
    void StarTokenEliminated() override;
    void HandleIsolated() override;
    void EliminateGameTokens() override;
    void FinishRound() override;
    void FinishLevel() override;

    UI::ILevelUI& Current() const { return _levelUI->Current(); }
    UI::LevelUI& LevelUI() const { return *_levelUI; }
    // False, with the reason in the editor's status line, when an edited board cannot be played.
    bool SetUIMode(ActionController::GameModeEnum mode);
    // False when the scene has no interface for the mode (no level editor made for it).
    bool CanSetUIMode(ActionController::GameModeEnum mode) const { return _levelUI->Has(mode); }

    // Makes levelData the level being played and loads it; none reloads the current level data.
    // A level file that is missing or breaks the format's limits, or a level definition with a malformed
    // story screen, leaves an empty board that cannot be played: the interface is told through
    // LevelFileNotFound and LastLoadError() names the fault.
    void LoadLevel(std::unique_ptr<LevelData> levelData, bool showIntro = true);
    void StartGame();
    void RestartLevelInGame();
    void RestartLevel();
    void Idle();
    void PlayMove(engine::Vector3 mouseDrag);
    void RoundEnd();
    void SkipLevel();
    void LevelOver(LevelOverReason reason);
    bool CanEliminateTokens() const;
    void ShowNextMessage();
    void HideGameWorld();
    void ShowGameWorld();
    void DragTokens(engine::Vector3 lastMouseDrag, engine::SceneObject* selectedObject);
    // A new press. A release that came while the board was busy (a refused move's shake) never reached
    // the move handler, which would then keep the old drag's direction and ignore the next drag along
    // it; the press lets it forget that drag.
    void StartDrag();

    // Editor operations.
    void CreateEmptyLevel(int sizeX, int sizeZ, bool isolatedEnabled,
                          const std::vector<GameToken::TypeEnum>& tokensToChooseFrom);
    void ChangeTokenTypeAtFrame(GameTokenFrame* frame);
    std::string SaveLevel(const std::string& levelName);
    // Whether a level file of that name can be read (the editor's folder or the packaged resources).
    bool LevelFileExists(const std::string& levelName) const;
    // The editor changed the level (cells, stars, kinds, isolation) since it was loaded. The level
    // screen restarts a level from its file; once the level was edited, it restarts from the board as it
    // is when the editor is left, so switching to the game plays what was made.
    void MarkLevelEdited() { _levelEdited = true; }
    bool LevelEdited() const { return _levelEdited; }
    // Why the edited board cannot be played (the saver's message), empty when it can.
    std::string EditedLevelProblem() const;

    // The level file to read instead of the packaged resource "Levels/<name>" (tools and tests); kept
    // for restarts.
    void SetLevelFile(std::vector<uint8_t> bytes) { _levelFileOverride = std::move(bytes); }
    // The one-line reason the last load failed; empty after a good load.
    const std::string& LastLoadError() const { return _lastLoadError; }
    bool LevelFileBroken() const { return _levelFileBroken; }

    bool InGame() const { return _inGame; }
    // Tokens eliminated since the last played move, cascades and conversions included.
    int EliminatedInLastMove() const;
    float LastMove() const { return _lastMove; }
    ::Board& GameBoard() const { return *_board; }
    FrameController& Frames() const;
    GameTokenSwitcher& Switcher() const;
    GameTokenEliminator& Eliminator() const;
    IsolatedTokensController& Isolation() const;
    CustomAnimator* Animator() const { return _animator; }
    engine::SceneObject* GameWorld() const;
    GameController* Game() const { return _gameController; }

private:
    void FailLoad(std::string error, bool broken);
    // The level file of that name in the editor's folder, when there is one.
    std::optional<std::vector<uint8_t>> ReadSavedLevel(const std::string& levelName) const;
    // The token the chat gives the word after a round that goes on.
    void MarkRoundSpeaker();

    GameController* _gameController;
    std::unique_ptr<UI::LevelUI> _levelUI;
    CustomAnimator* _animator;
    FaceAnimationController* _faceAnimationController;
    Services _services;
    std::unique_ptr<::Board> _board;
    std::unique_ptr<LevelData> _levelData;
    bool _inGame = false;
    float _lastMove = 0;
    float _deltaSum = 0;
    std::optional<std::vector<uint8_t>> _levelFileOverride;
    // The board as the editor left it, for the restarts of the level data it was made from.
    std::optional<std::vector<uint8_t>> _editedLevelFile;
    bool _levelEdited = false;
    std::string _lastLoadError;
    bool _levelFileBroken = false;
};
