#pragma once
// The level flow. Owns the game world and every part of the board (grid, pool, token builder, fall,
// elimination, isolation, moves, loader), loads and starts levels, receives the player's drags and
// moves, counts rounds and stars, runs the end-of-round checks and decides when and why a level is
// over. Reports what the player should see through the current UI::ILevelUI of its LevelUI holder.
// Owned by the GameController of the level scene (or by a tool that plays levels headless).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ActionController.h"
#include "board/GameToken.h"
#include "board/ILevelFlow.h"
#include "engine/core/Math.h"
#include "ui/level/GameOver.h"
#include "ui/level/LevelUI.h"

namespace engine {
class SceneObject;
}
class CustomAnimator;
class FaceAnimationController;
class FrameController;
class GameController;
class GameTokenEliminator;
class GameTokenFrame;
class GameTokenMover;
class GameTokenSwitcher;
class IsolatedTokensController;
class LevelData;
class LevelLoader;
class LevelMap;
class Player;
class TokenBuilder;
class TokenObjectPool;

class LevelController : public ILevelFlow {
public:
    // Where results and achievements go; both none for tools that must not touch the player's files.
    struct Services {
        LevelMap* Map = nullptr;
        Player* PlayerData = nullptr;
        // Reads level definitions (chat, story, tutorial); without it a level has none.
        bool ReadLevelDefinitions = true;
        // Level files are saved by the editor under this folder ("Levels/" is added).
        std::string ResourcesFolder = "assets/Resources/";
    };
    // The level map, the player and level definitions of the running game.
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
    void SetUIMode(ActionController::GameModeEnum mode);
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
    void LevelOver(UI::GameOver::Reason reason);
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

    // The level file to read instead of the packaged resource "Levels/<name>" (tools and tests); kept
    // for restarts.
    void SetLevelFile(std::vector<uint8_t> bytes) { _levelFileOverride = std::move(bytes); }
    // The one-line reason the last load failed; empty after a good load.
    const std::string& LastLoadError() const { return _lastLoadError; }
    bool LevelFileBroken() const { return _levelFileBroken; }

    bool InGame() const { return _inGame; }
    // Tokens eliminated since the last played move, cascades and conversions included.
    int EliminatedInLastMove() const { return _eliminatedInLastMove; }
    float LastMove() const { return _lastMove; }
    FrameController& Frames() const { return *_frameController; }
    GameTokenSwitcher& Switcher() const { return *_gameTokenSwitcher; }
    GameTokenEliminator& Eliminator() const { return *_gameTokenEliminator; }
    IsolatedTokensController& Isolation() const { return *_isolatedTokensController; }
    CustomAnimator* Animator() const { return _animator; }
    engine::SceneObject* GameWorld() const { return _gameWorld; }
    GameController* Game() const { return _gameController; }

private:
    void StartCallback();
    void FailLoad(std::string error, bool broken);
    void PlaySound(int sound) const;

    GameController* _gameController;
    std::unique_ptr<FrameController> _frameController;
    std::unique_ptr<UI::LevelUI> _levelUI;
    std::unique_ptr<TokenObjectPool> _tokenObjectPool;
    std::unique_ptr<TokenBuilder> _tokenBuilder;
    std::unique_ptr<GameTokenSwitcher> _gameTokenSwitcher;
    std::unique_ptr<GameTokenEliminator> _gameTokenEliminator;
    std::unique_ptr<GameTokenMover> _gameTokenMover;
    CustomAnimator* _animator;
    std::unique_ptr<IsolatedTokensController> _isolatedTokensController;
    FaceAnimationController* _faceAnimationController;
    std::unique_ptr<LevelLoader> _levelLoader;
    Services _services;
    engine::SceneObject* _gameWorld = nullptr;
    std::unique_ptr<LevelData> _levelData;
    bool _inGame = false;
    float _lastMove = 0;
    float _deltaSum = 0;
    std::optional<std::vector<uint8_t>> _levelFileOverride;
    std::string _lastLoadError;
    bool _levelFileBroken = false;
    int _eliminatedInLastMove = 0;
};
