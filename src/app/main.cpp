// The vexmoor executable: parses the desktop shell's options, brings up the engine and runs the game.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "services/CustomSceneManager.h"
#include "tools/graphics_tester/GraphicsTester.h"

int main(int argc, char** argv) {
    app::CommandLine cl;
    std::string error;
    if (!app::ParseCommandLine(argc, argv, cl, error)) {
        std::fprintf(stderr, "vexmoor: %s\n", error.c_str());
        return 2;
    }
    if (cl.Help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (!cl.ClicksFile.empty() && !engine::Files::IsRegularFile(cl.ClicksFile)) {
        std::fprintf(stderr, "vexmoor: no click script at '%s'\n", cl.ClicksFile.c_str());
        return 2;
    }
    engine::Application application(cl.App);
    if (cl.HasSeed) engine::Random::Seed(cl.Seed);
    if (!application.Init()) return 1;
    app::RegisterScenes(cl);
    std::string first = cl.Scene.empty() ? app::DefaultFirstScene() : cl.Scene;
    if (!engine::SceneManager::IsRegistered(first)) {
        std::fprintf(stderr, "vexmoor: unknown scene '%s'\n", first.c_str());
        return 2;
    }
    // Outlives every scene, so a script can play from the first scene through the next ones. Made before
    // the first scene so it steps before every other object: a click it injects is seen by the whole frame.
    engine::SceneObject* tester = engine::SceneObject::Create("GraphicsTester");
    engine::SceneObject::DontDestroyOnLoad(tester);
    tester->AddComponent<GraphicsTester>(cl.ClicksFile);
    CustomSceneManager::StartedIn(first);
    engine::SceneManager::LoadSceneNow(first);
    return application.Run();
}
