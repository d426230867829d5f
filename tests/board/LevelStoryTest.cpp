/*
 * Starts whole levels in a headless application and checks which story parts come through: chat
 * messages, intro screens and tutorial text. The fixture writes its own level definitions as XML
 * into a temporary folder, names that folder as the shipped directory and turns on the reading of
 * definitions. Each test then starts a level by name and looks at the level data and at the calls
 * the recording UI kept. The "Story" preference outlives a session, so it is deleted before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/LevelController.h"
#include "board/LevelData.h"
#include "board/LevelFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "tools/sim/RecordingLevelUI.h"
#include "tools/sim/SimSession.h"
#include "ui/level/MessageQueue.h"
#include "ui/level/StoryText.h"

namespace {

namespace fs = std::filesystem;
using Dir = SimSession::Direction;

const std::vector<std::string> Board = {"H H S S", "S S H H", "H* H* S S", "S* S H H"};

// Levels read with their definitions from a shipped folder of our own.
class LevelStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Random::Seed(2);
        // The process id keeps test processes that run side by side out of each other's folders;
        // what an earlier run with the same id left behind is removed first.
        root = fs::temp_directory_path() / ("vexmoor_story_" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write("told", R"(<level><messages><message token="Circle">first</message>
            <message token="Square" face="Wink">second</message></messages>
            <intro><screen>Once upon a time</screen></intro><tutorial icon="switch">Drag</tutorial></level>)");
        // The offset is a word where a number is expected, which is what makes this definition
        // fail to load.
        Write("bad", R"(<level><intro><screen offset="high">Once</screen></intro></level>)");
        engine::ApplicationOptions options;
        options.Headless = true;
        options.ShippedDir = (root / "data").string();
        options.DataDir = (root / "save").string();
        app = std::make_unique<engine::Application>(options);
        engine::Prefs::DeleteKey("Story");
        LevelController::Services services = SimSession::NoServices();
        services.ReadLevelDefinitions = true;
        session = std::make_unique<SimSession>(services);
    }
    void TearDown() override {
        engine::Prefs::DeleteKey("Story");
        // The session goes before the application it was created under, and the folder last, since
        // both of the application's directories lie inside it.
        session.reset();
        app.reset();
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::string& xml) {
        fs::create_directories(root / "data/Resources/LevelsDefs");
        std::ofstream(root / "data/Resources/LevelsDefs" / (name + ".xml")) << xml;
    }
    // The board is the same for each level, so only the definition found under the name makes a
    // difference. A name without a file is allowed too.
    bool Start(const std::string& name, std::string& error) {
        SimSession::Options options;
        options.Name = name;
        return session->Start(fixture::Level(Board, "HST"), options, error);
    }
    LevelData& Data() { return *session->Levels().GetLevelData(); }

    fs::path root;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<SimSession> session;
};

TEST_F(LevelStoryTest, ChatMessagesComeOneByOneOnTheFirstPlayOnly) {
    std::string error;
    ASSERT_TRUE(Start("told", error)) << error;
    RecordingLevelUI& ui = session->Recorder();
    EXPECT_EQ(ui.Messages, (std::vector<std::string>{"first/1"}));
    EXPECT_EQ(Data().IntroSegment->size(), 1u);
    EXPECT_EQ(Data().TutorialText, "Drag");
    EXPECT_EQ(Data().LevelBackground, nullptr);
    session->Play({0, 0, Dir::North, 0.6f});
    EXPECT_EQ(ui.Messages, (std::vector<std::string>{"first/1", "second/0"}));
    // The definition has two messages and both have been shown, so this move goes past the last
    // one.
    session->Play({1, 0, Dir::North, 0.6f});
    EXPECT_EQ(ui.Count("HideMessage"), 1);

    // Dropping the earlier calls lets the counts below cover the restarted play alone.
    ui.Clear();
    session->Levels().RestartLevel();
    session->Play({0, 0, Dir::North, 0.6f});
    EXPECT_EQ(Data().Restarts, 1);
    EXPECT_EQ(ui.Count("ShowMessage") + ui.Count("HideMessage"), 0);
}

TEST_F(LevelStoryTest, WithTheStoryOffThereIsNoChatAndNoStoryButStillTheTutorial) {
    // This has to come after SetUp, which deletes the key, and before the level starts. The same
    // "told" definition is used, so what is missing below is missing because of the preference.
    engine::Prefs::SetInt("Story", 0);
    std::string error;
    ASSERT_TRUE(Start("told", error)) << error;
    EXPECT_FALSE(Data().Messages->HasMessages());
    EXPECT_TRUE(Data().IntroSegment->empty());
    EXPECT_EQ(Data().TutorialText, "Drag");
    EXPECT_EQ(session->Recorder().Count("ShowMessage"), 0);
    EXPECT_EQ(session->Recorder().Count("HideMessage"), 1);
}

TEST_F(LevelStoryTest, AMalformedStoryScreenStopsTheLoadAndIsReported) {
    std::string error;
    // Opened before the load so that it catches what is logged on the way; it stays open for the
    // second load below.
    engine::LogCapture log;
    EXPECT_FALSE(Start("bad", error));
    // The message begins with the text of the screen at fault, "Once", which tells a level author
    // where to look.
    EXPECT_EQ(error, "Once: Text offset is not formatted properly Input string was not in a correct format.");
    EXPECT_EQ(session->Recorder().Count("LevelFileNotFound"), 1);
    EXPECT_FALSE(session->Levels().InGame());
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, error));
    // A level without a definition plays without chat.
    ASSERT_TRUE(Start("untold", error)) << error;
    EXPECT_TRUE(log.Contains(engine::Log::Level::Info, "Level xml file does not exist"));
    EXPECT_TRUE(session->Levels().InGame());
}

}  // namespace
