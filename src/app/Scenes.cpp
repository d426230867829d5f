#include "app/Scenes.h"

#include <iterator>
#include <memory>

#include "board/GameController.h"
#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Prefs.h"
#include "engine/render/Camera.h"
#include "services/AudioManager.h"
#include "services/Bootstrap.h"
#include "services/Config.h"
#include "services/LevelMap.h"
#include "services/OpensCounter.h"
#include "services/Player.h"
#include "services/Settings.h"
#include "ui/level/Level.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace app {

namespace {

// The launch counter and the sound live for the whole process; whichever scene starts first makes them.
void EnsurePersistentServices() {
    if (!Config::OpensCounter) {
        SceneObject* counter = SceneObject::Create("OpensCounter");
        SceneObject::DontDestroyOnLoad(counter);
        Config::OpensCounter = counter->AddComponent<OpensCounter>();
    }
    if (!Config::AudioManager) {
        SceneObject* audio = SceneObject::Create("AudioManager");
        SceneObject::DontDestroyOnLoad(audio);
        Config::AudioManager = audio->AddComponent<AudioManager>();
        if (!Settings::IsOptionTrue(Settings::Options::Music))
            Config::AudioManager->Mute(AudioManager::Type::Music);
        if (!Settings::IsOptionTrue(Settings::Options::Sound))
            Config::AudioManager->Mute(AudioManager::Type::Sound);
    }
}

// The interface camera draws only the "UI" layer, over the main camera's picture; the main camera
// draws the background and the board.
void BuildCameras() {
    SceneObject* guiObject = SceneObject::Create("GUI Camera");
    guiObject->Transform().LocalPosition = {0, 0, -10};
    auto* gui = guiObject->AddComponent<Camera>();
    gui->Depth = 1;
    gui->ClearFlags = Camera::ClearFlagsEnum::Depth;
    gui->CullingMask = Layers::Mask(Layers::NameToLayer("UI"));

    SceneObject* mainObject = SceneObject::Create(Config::MainCameraName);
    mainObject->Transform().LocalPosition = {0, 0, -10};
    auto* main = mainObject->AddComponent<Camera>();
    main->Depth = 0;
    main->BackgroundColor = Color::FromBytes(247, 236, 219);
    main->CullingMask = ~Layers::Mask(Layers::NameToLayer("UI"));
    mainObject->AddComponent<Bootstrap>(gui);
}

// Until the level map screen chooses levels, the game goes on with the first level without a result (or
// the last level once all are done), numbered as the map screen would number it.
void ChooseLevelToPlay() {
    LevelMap& map = LevelMap::GetInstance();
    if (map.CurrentLevelNumber != 0 || map.Chapters().empty()) return;
    const Progress& progress = Player::GetInstance().Progress();
    for (auto chapter = map.Chapters().begin(); chapter != map.Chapters().end(); ++chapter)
        for (auto level = chapter->Levels.begin(); level != chapter->Levels.end(); ++level)
            if (progress.LevelResult(level->Name) == 0) {
                map.SetCurrentLevel(chapter, level);
                return;
            }
    auto lastChapter = std::prev(map.Chapters().end());
    map.SetCurrentLevel(lastChapter, std::prev(lastChapter->Levels.end()));
}

void BuildGame() {
    BuildCameras();
    ChooseLevelToPlay();
    EnsurePersistentServices();
    auto* game = SceneObject::Create("GameController")->AddComponent<GameController>();
    game->Screens.Level = [](GameController* gameController, LevelController* levelController) {
        return std::make_unique<UI::Level>(UIFactory::GetInstance(), gameController, levelController);
    };
}

// Scenes this build does not have yet: leaving for one ends the game with everything stored.
void LeaveForMissingScene(const char* scene) {
    Log::Info(std::string("The scene \"") + scene + "\" is not in this build; the game ends here");
    Player::GetInstance().Progress().Persist();
    Prefs::Save();
    SceneObject::Create("Main Camera")->AddComponent<Camera>();
    if (Application* application = Application::Get()) application->Quit();
}

}  // namespace

void RegisterScenes(const CommandLine&) {
    SceneManager::Register("Game", [] { BuildGame(); });
    SceneManager::Register("Menu", [] { LeaveForMissingScene("Menu"); });
    SceneManager::Register("Pwyw", [] { LeaveForMissingScene("Pwyw"); });
}

std::string DefaultFirstScene() {
    return "Game";
}

}  // namespace app
