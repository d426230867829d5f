// The vexmoor executable: parses the desktop shell's options, brings up the engine and runs the game.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "app/StartChecks.h"
#include "cli/ProgramOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "services/CustomSceneManager.h"
#include "tools/graphics_tester/GraphicsTester.h"

namespace {

// The game's data must be there before anything starts: without it every picture and text would fail one
// by one.
bool HasGameData(const engine::Application& application, const app::CommandLine& cl) {
    if (engine::Files::Exists(application.DataPath() + "/Resources")) return true;
    if (!cl.App.ShippedDir.empty()) {
        std::fprintf(stderr, "vexmoor: no game data in '%s': it has no Resources folder\n",
                     application.DataPath().c_str());
    } else {
        std::vector<std::string> looked = engine::Application::DefaultShippedDirs();
        std::fprintf(stderr,
                     "vexmoor: no game data beside the program: looked in '%s' and '%s' (see --assets)\n",
                     looked.front().c_str(), looked.back().c_str());
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine cl;
    if (auto status = app::ParseCommandLine(argc, argv, cl)) return *status;
    std::string error;
    if ((!cl.ClicksFile.empty() && !app::CheckClickScript(cl.ClicksFile, error)) ||
        (!cl.App.DataDir.empty() && !app::CheckDataFolder(cl.App.DataDir, error))) {
        std::fprintf(stderr, "vexmoor: %s\n", error.c_str());
        return 2;
    }
    cl.App.Version = cli::Version();
    engine::Application application(cl.App);
    if (!HasGameData(application, cl)) return 2;
    if (cl.HasSeed) engine::Random::Seed(cl.Seed);
    app::RegisterScenes(cl);
    std::string first = cl.Scene.empty() ? app::DefaultFirstScene() : cl.Scene;
    if (!engine::SceneManager::IsRegistered(first)) {
        std::fprintf(stderr, "vexmoor: unknown scene '%s'\n", first.c_str());
        return 2;
    }
    if (!application.Init()) return 1;
    // Outlives every scene, so a script can play from the first scene through the next ones. Made before
    // the first scene so it steps before every other object: a click it injects is seen by the whole frame.
    engine::SceneObject* tester = engine::SceneObject::Create("GraphicsTester");
    engine::SceneObject::DontDestroyOnLoad(tester);
    tester->AddComponent<GraphicsTester>(cl.ClicksFile);
    CustomSceneManager::StartedIn(first);
    engine::SceneManager::LoadSceneNow(first);
    return application.Run();
}
