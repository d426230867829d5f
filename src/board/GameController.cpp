/*
 * Connects the level scene's controllers and passes control between them. Input travels from the
 * input controller through the action controller to the level controller, and animations advance
 * afterwards in the same Update. A finished level comes back through NextLevel, which either plays
 * the following level in place or leaves the scene.
 */
#include "board/GameController.h"

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "board/ActionController.h"
#include "board/FaceAnimationController.h"
#include "board/InputController.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "engine/input/Input.h"
#include "services/CustomSceneManager.h"
#include "services/LevelMap.h"
#include "services/Player.h"

GameController::GameController() = default;

GameController::~GameController() {
    // The input chain points into the level flow.
    _inputController.reset();
    _actionController.reset();
    _levelController.reset();
}

void GameController::Start() {
    _animator = AnimationManager::DefaultAnimator();
    _faceAnimationController = &FaceAnimationController::GetInstance();
    _levelController =
        std::make_unique<LevelController>(this, _animator, Screens, LevelController::GameServices());
    _actionController = std::make_unique<ActionController>(_levelController.get(), AllowEditorMode);
    _inputController = std::make_unique<InputController>(_actionController.get());
    _levelMap = &LevelMap::GetInstance();
    _player = &Player::GetInstance();
    Play(true);
}

void GameController::Update() {
    if (!_levelController) return;
    // Input and the idle wink wait for board animations, while Escape below works during them too.
    if (!_animator->Animates()) {
        _inputController->Update();
        if (!_inputController->HasInput()) _levelController->Idle();
    }
    // Stepped after the input, so an animation started by this frame's input already moves in this
    // frame.
    AnimationManager::Step();
    _faceAnimationController->Update();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ShowMenu();
}

void GameController::Play(bool showIntro) {
    _levelController->LoadLevel(_levelMap->GetCurrentLevelData(), showIntro);
}

// Entering a new chapter that follows a donation screen sends a player who has not paid to Pwyw
// with the map's flag, while one who paid plays on. When the map cannot advance, a paid player
// gets the menu and others the final donation screen.
std::optional<GameController::Departure> GameController::DepartureAfterLevel(const LevelMap& map,
                                                                             bool advanced, bool paid) {
    using Flag = CustomSceneManager::Flag;
    if (advanced) {
        if (map.IsNewChapter() && map.PrecededByPwyw() && !paid)
            return Departure{"Pwyw", map.GetPwywScreenFlag()};
        return std::nullopt;
    }
    return paid ? Departure{"Menu", Flag::None} : Departure{"Pwyw", Flag::ShowFinalPwyw};
}

void GameController::NextLevel(bool showIntro) {
    // The map moves first, because the departure check and Play both look at the new current
    // level.
    bool advanced = _levelMap->AdvanceLevel();
    if (auto departure = DepartureAfterLevel(*_levelMap, advanced, _player->Settings().DidPay()))
        CustomSceneManager::LoadScene(departure->Scene, departure->Flag);
    else
        Play(showIntro);
}

void GameController::ShowMenu() {
    // Running jobs are ended before the scene with their objects is left.
    _animator->SkipAllAnimations();
    CustomSceneManager::LoadScene("Menu", CustomSceneManager::Flag::None);
}

void GameController::ShowPwyw() {
    _animator->SkipAllAnimations();
    CustomSceneManager::LoadScene("Pwyw", CustomSceneManager::Flag::None);
}
