#include "app/Scenes.h"

#include "app/MenuScene.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "board/GameController.h"
#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Prefs.h"
#include "engine/platform/DesktopStoreOpener.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "services/AudioManager.h"
#include "services/Bootstrap.h"
#include "services/Config.h"
#include "services/CustomSceneManager.h"
#include "services/LevelMap.h"
#include "services/OpensCounter.h"
#include "services/Player.h"
#include "services/Settings.h"
#include "ui/level/Editor.h"
#include "ui/level/Level.h"
#include "ui/menu/DataFolderNotice.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/PwywController.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace app {

namespace {

// The launch counter and the sound live for the whole process; whichever scene starts first makes them.
void EnsurePersistentServices() {
    MenuController::EnsureOpensCounter();
    MenuController::EnsureAudioManager();
}

// A player whose data folder can't be written must hear it where they look, not only in the log: said on
// the screen of the scene the run starts in, and kept until tapped away.
void ShowDataFolderNotice() {
    Application* application = Application::Get();
    if (application && !application->DataFolderWritable() && CustomSceneManager::IsFirstScene())
        UI::DataFolderNotice::Show(UIFactory::GetInstance());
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
    ShowDataFolderNotice();
}

// A game started in the level scene (without the map choosing a level) goes on with the first level
// without a result (or the last level once all are done), numbered as the map screen would number it.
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
    game->Screens.Editor = [](GameController*, LevelController* levelController) {
        return std::make_unique<UI::Editor>(UIFactory::GetInstance(), levelController);
    };
}

void BuildPwyw() {
    BuildCameras();
    EnsurePersistentServices();
    auto* pwyw = SceneObject::Create("PwywController")->AddComponent<PwywController>();
    pwyw->PayByWebpage = Config::DonateByWebpage;
}

// The desktop's store page is the configured one; a published build's opener is its platform's own.
void ConfigureStorePage() {
    Application* application = Application::Get();
    if (!application) return;
    if (auto* desktop = dynamic_cast<DesktopStoreOpener*>(&application->PlatformServices().StoreOpener()))
        desktop->StorePageAddress = Config::StorePageAddress;
}

void BuildMenu() {
    BuildCameras();
    const LevelMap& map = LevelMap::GetInstance();
    int chapters = int(map.Chapters().size());
    // The levels and the donation buttons before the second and third chapters.
    BuildMenuScene(DefaultMenuSceneValues(), chapters, map.GetLevelCount() + std::clamp(chapters - 1, 0, 2));
}

}  // namespace

void RegisterScenes(const CommandLine&) {
    SceneManager::Register("Game", [] { BuildGame(); });
    SceneManager::Register("Menu", [] { BuildMenu(); });
    SceneManager::Register("Pwyw", [] { BuildPwyw(); });
    ConfigureStorePage();
}

std::string DefaultFirstScene() {
    return "Menu";
}

}  // namespace app
