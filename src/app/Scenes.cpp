#include "app/Scenes.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace app {

void RegisterScenes(const CommandLine&) {
    engine::SceneManager::Register("Game", [] { engine::SceneObject::Create("Main Camera"); });
}

std::string DefaultFirstScene() {
    return "Game";
}

}  // namespace app
