// A designer's way through the level editor, played by a click script in the real level scene of a
// development build: F12, a 5 x 5 empty level, tokens painted with right clicks, three stars with
// shift-clicks, the refill kinds changed, saved as "editor_test", loaded again and one move played.
// Then the simulator plays the saved file, and the converter turns it into a source that builds back to
// the same bytes.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "services/Config.h"
#include "tools/graphics_tester/GraphicsTester.h"
#include "ui/PanelFixture.h"

namespace {

namespace fs = std::filesystem;

const std::string Script =
    std::string(VEXMOOR_TEST_SOURCE_DIR) + "/tools/graphics_tester/editor_make_level.xml";
const std::string Tools = std::string(VEXMOOR_TEST_SOURCE_DIR) + "/../tools/levels/";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The command's exit status; its standard output goes to the file.
int RunCommand(const std::string& command, const fs::path& output) {
    int status = std::system((command + " > '" + output.string() + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class EditorClickScript : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        folder = fs::path(testing::TempDir()) / ("vexmoor-editor-script-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Config::SetLevelSourcesFolder(folder.string());
    }
    void TearDown() override {
        Config::SetLevelSourcesFolder({});
        if (!HasFailure()) fs::remove_all(folder);
        PanelFixture::TearDown();
    }
    fs::path folder;
};

TEST_F(EditorClickScript, MakesSavesLoadsAndPlaysALevelThatTheToolsRead) {
    app::RegisterScenes(app::CommandLine{});
    // Made first, as the shell makes it, so its keys and clicks reach the scene in the same frame.
    engine::SceneObject* testerObject = engine::SceneObject::Create("GraphicsTester");
    engine::SceneObject::DontDestroyOnLoad(testerObject);
    auto* tester = testerObject->AddComponent<GraphicsTester>(Script);
    int screenshots = 0;
    tester->SetScreenCapture([&](const std::string&) { ++screenshots; });
    engine::SceneManager::LoadSceneNow("Game");
    for (int frame = 0; frame < 6000 && !engine::Application::Get()->QuitRequested(); ++frame)
        engine::Application::Get()->RunFrame();
    ASSERT_TRUE(tester->Done());
    EXPECT_EQ(screenshots, 6);

    const fs::path saved = folder / "Levels" / "editor_test.bytes";
    ASSERT_TRUE(fs::exists(saved));
    // Loaded again and played: one round used, every star taken by the move.
    // (The board of the script eliminates whole rows.)
    const fs::path json = folder / "sim.json";
    ASSERT_EQ(RunCommand(std::string(VEXMOOR_BUILD_DIR) + "/vexmoor-sim --level '" + saved.string() +
                             "' --move 0,0,E",
                         json),
              0)
        << ReadAll(json);
    const std::string played = ReadAll(json);
    EXPECT_NE(played.find("\"size\":[5,5]"), std::string::npos) << played;
    EXPECT_NE(played.find("\"played\":true"), std::string::npos) << played;

    const fs::path source = folder / "sources" / "editor_test.txt";
    fs::create_directories(source.parent_path());
    ASSERT_EQ(
        RunCommand("python3 " + Tools + "level_source.py '" + saved.string() + "' '" + source.string() + "'",
                   folder / "convert.log"),
        0)
        << ReadAll(folder / "convert.log");
    EXPECT_NE(ReadAll(source).find("kinds H S C\nboard\nH  H  S* S  H\nS  S  H  H  S\nH  H  S  S* H\n"),
              std::string::npos)
        << ReadAll(source);
    ASSERT_EQ(RunCommand("python3 " + Tools + "build_levels.py '" + source.parent_path().string() + "' '" +
                             (folder / "built").string() + "'",
                         folder / "build.log"),
              0)
        << ReadAll(folder / "build.log");
    EXPECT_EQ(ReadAll(folder / "built" / "editor_test.bytes"), ReadAll(saved));
}

}  // namespace
