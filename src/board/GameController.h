#pragma once
// The behaviour that drives the level scene ("Game"): when the scene starts it
// builds the level flow and the input chain and plays the level map's current
// level; once per frame it reads input (only while no board animation runs),
// lets the idle wink happen, steps every animator and the faces, and leaves for
// the menu on Escape. It also moves on to the next level or to the donation and
// menu scenes. Lives on a scene object of the level scene and owns the level
// flow and the input chain.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "services/CustomSceneManager.h"
#include "ui/level/LevelUI.h"

class ActionController;
class CustomAnimator;
class FaceAnimationController;
class InputController;
class LevelController;
class LevelMap;
class Player;

class GameController : public engine::Behaviour {
public:
    GameController();
    ~GameController() override;

    void Start() override;
    void Update() override;

    void Play(bool showIntro);
    // Called by the level screen when the outro of a finished level ends.
    void NextLevel(bool showIntro);
    void ShowMenu();
    void ShowPwyw();

    // Where the level flow goes after a finished level, once the map was asked to move on (advanced:
    // it could): nothing for the next level in this scene, else the scene to load and its flag. A
    // player who paid is never taken to the donation scene.
    struct Departure {
        std::string Scene;
        CustomSceneManager::Flag Flag = CustomSceneManager::Flag::None;
        bool operator==(const Departure&) const = default;
    };
    static std::optional<Departure> DepartureAfterLevel(const LevelMap& map, bool advanced, bool paid);

    // Set with the scene: whether F12 may switch to the level editor.
    bool AllowEditorMode = VEXMOOR_ALLOW_EDITOR;
    // Set with the scene: how the level screen and the editor are made.
    UI::LevelUI::Screens Screens;

    LevelController* Levels() const { return _levelController.get(); }
    InputController* Inputs() const { return _inputController.get(); }
    ActionController* Actions() const { return _actionController.get(); }

private:
    CustomAnimator* _animator = nullptr;
    FaceAnimationController* _faceAnimationController = nullptr;
    std::unique_ptr<LevelController> _levelController;
    std::unique_ptr<ActionController> _actionController;
    std::unique_ptr<InputController> _inputController;
    LevelMap* _levelMap = nullptr;
    Player* _player = nullptr;
};
