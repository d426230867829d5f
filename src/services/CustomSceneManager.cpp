/*
 * Records the target scene's name and its flag before asking the engine for the change; PopFlag
 * hands the flag out once and leaves None behind.
 */
#include "services/CustomSceneManager.h"

#include "engine/core/SceneManager.h"

void CustomSceneManager::LoadScene(std::string scene, Flag flag) {
    // An empty current name never replaces the remembered one, so LoadPreviousScene keeps a usable
    // target.
    if (!_thisScene.empty() && _thisScene != _previousScene) _previousScene = _thisScene;
    _thisScene = scene;
    _flag = flag;
    engine::SceneManager::LoadScene(scene);
    _isFirstScene = false;
}

void CustomSceneManager::LoadPreviousScene() {
    LoadScene(_previousScene, Flag::None);
}

void CustomSceneManager::Reload(Flag flag) {
    LoadScene(_thisScene, flag);
}

CustomSceneManager::Flag CustomSceneManager::PopFlag() {
    Flag flag = _flag;
    _flag = Flag::None;
    return flag;
}

void CustomSceneManager::ResetForTests() {
    _previousScene = "Game";
    _thisScene = "Menu";
    _isFirstScene = true;
    _flag = Flag::None;
}
