// Chapter 1's first level played by a click script through the real game: from the intro, over the
// tutorial and three moves, to the score panel with three stars. Headless with injected clicks, and
// under Xvfb through a real window and the real cursor (XTest). Then the first and the last level of
// every later chapter, each to its score panel with the chapter's intro or outro, the game's last level
// on into the ending.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "services/Achievements.h"
#include "services/Progress.h"

namespace {

namespace fs = std::filesystem;

const std::string Build = VEXMOOR_BUILD_DIR;
const std::string Script =
    std::string(VEXMOOR_TEST_SOURCE_DIR) + "/tools/graphics_tester/level01_three_stars.xml";
// The screenshots the script takes: the three intro screens, the board with the tutorial, one after each
// move, and the score panel.
constexpr int ScriptScreenshots = 8;

struct Png {
    bool ok = false;
    uint32_t width = 0, height = 0;
    std::string bytes;
};

Png ReadPng(const fs::path& path) {
    Png png;
    std::ifstream in(path, std::ios::binary);
    png.bytes.assign(std::istreambuf_iterator<char>(in), {});
    const std::string signature = "\x89PNG\r\n\x1a\n";
    if (png.bytes.size() < 24 || png.bytes.compare(0, 8, signature) != 0) return png;
    auto be32 = [&](size_t at) {
        auto b = [&](size_t i) { return uint32_t(uint8_t(png.bytes[at + i])); };
        return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    };
    png.width = be32(16);
    png.height = be32(20);
    png.ok = true;
    return png;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find(':', start);
        if (end == std::string::npos) end = rest.size();
        fs::path candidate = fs::path(rest.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

class ClickReplay : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::path(testing::TempDir()) / ("vexmoor-clicks-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder);
    }
    std::vector<std::string> GameCommand(bool headless, const std::string& script = Script,
                                         const char* seed = "7", const char* frames = "9000") const {
        std::vector<std::string> command{Build + "/vexmoor"};
        if (headless) command.push_back("--headless");
        // A generous bound, so a script that goes wrong cannot hang the suite.
        for (const char* option :
             {"--seed", seed, "--size", "1080x1920", "--frames", frames, "--scene", "Game"})
            command.push_back(option);
        command.insert(command.end(), {"--data-dir", (folder / "data").string(), "--clicks", script});
        return command;
    }
    std::string ReadText(const fs::path& path) const {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    void ExpectThreeStarsAndTheScreenshots() {
        Progress progress((folder / "data" / ".progress").string());
        EXPECT_EQ(progress.LevelResult("level01"), 3) << "log: " << (folder / "log.txt");
        fs::path shots = folder / "Tests" / "graphics" / "sd";
        std::vector<Png> pngs;
        for (int i = 0; i < ScriptScreenshots; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%03d.png", i);
            Png png = ReadPng(shots / name);
            EXPECT_TRUE(png.ok) << name;
            EXPECT_EQ(png.width, 1080u) << name;
            EXPECT_EQ(png.height, 1920u) << name;
            pngs.push_back(std::move(png));
        }
        char extra[16];
        std::snprintf(extra, sizeof extra, "%03d.png", ScriptScreenshots);
        EXPECT_FALSE(fs::exists(shots / extra));
        // Every scripted moment shows something new: the intro's screens, the board and the panel.
        for (size_t i = 1; i < pngs.size(); ++i) EXPECT_NE(pngs[i].bytes, pngs[i - 1].bytes) << i;
    }

    fs::path folder;
};

TEST_F(ClickReplay, HeadlessScriptPlaysLevelOneFromTheIntroToThreeStars) {
    ASSERT_EQ(RunInFolder(folder, GameCommand(true), folder / "log.txt"), 0)
        << "log: " << (folder / "log.txt");
    ExpectThreeStarsAndTheScreenshots();
}

TEST_F(ClickReplay, RealWindowAndRealCursorUnderXvfb) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the real-cursor run is skipped";
    std::vector<std::string> command{"xvfb-run", "-a", "-s", "-screen 0 1200x2000x24", "env", "-u",
                                     "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                                     // Under the sanitizers: the display's drivers leak inside libraries
                                     // unloaded before the exit, which no suppression can name. Memory
                                     // errors are still caught; ignored by a plain build.
                                     "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
    for (std::string& part : GameCommand(false)) command.push_back(part);
    ASSERT_EQ(RunInFolder(folder, command, folder / "log.txt"), 0) << "log: " << (folder / "log.txt");
    std::ifstream in(folder / "log.txt");
    std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(log.find("clicks are injected"), std::string::npos) << "the real cursor was not driven:\n"
                                                                  << log;
    ExpectThreeStarsAndTheScreenshots();
}

// Chapter 1's last level won and its story told, by a player who has not paid: before chapter 2 the
// donation scene asks for the first time, "Yes", $4.99 is chosen and the payment confirmed; the player is
// thanked, "Paid" is stored with the local store's receipt, and "Continue" goes back to the game.
TEST_F(ClickReplay, AfterChapterOneThePlayerPaysFourNinetyNine) {
    for (const char* level : {"level01", "level02", "level03", "level04", "level05"})
        Progress((folder / "data" / ".progress").string()).SaveProgress(level, 3);
    const std::string script =
        std::string(VEXMOOR_TEST_SOURCE_DIR) + "/tools/graphics_tester/scripts/level06_pwyw_pay_seed2.xml";
    ASSERT_EQ(RunInFolder(folder, GameCommand(true, script, "2"), folder / "log.txt"), 0)
        << "log: " << (folder / "log.txt");
    std::string log = ReadText(folder / "log.txt");
    EXPECT_NE(log.find("Donation scene: opened for the first time"), std::string::npos) << log;
    EXPECT_NE(log.find("Donation completed: com.harrowpine.vexmoor.donation.5"), std::string::npos) << log;
    EXPECT_NE(ReadText(folder / "data" / "prefs.txt").find("i\tPaid\t1\n"), std::string::npos);
    EXPECT_NE(ReadText(folder / "data" / "local-store-receipts.log")
                  .find("\tcom.harrowpine.vexmoor.donation.5\t$4.99\n"),
              std::string::npos);
    EXPECT_NE(log.find("Donation scene: back to Game"), std::string::npos) << log;
    // The thanks: the fifth screenshot in the scene, after the level's ten.
    Png thanks = ReadPng(folder / "Tests" / "graphics" / "sd" / "014.png");
    EXPECT_TRUE(thanks.ok && thanks.width == 1080 && thanks.height == 1920);
}

// Level 6 won, then the score panel's donation button: the player says no, rates the game (its store
// page is opened) and goes back to playing without having paid.
TEST_F(ClickReplay, FromTheScorePanelThePlayerDeclinesAndRates) {
    for (const char* level : {"level01", "level02", "level03", "level04", "level05"})
        Progress((folder / "data" / ".progress").string()).SaveProgress(level, 3);
    const std::string script = std::string(VEXMOOR_TEST_SOURCE_DIR) +
                               "/tools/graphics_tester/scripts/level06_pwyw_decline_rate_seed2.xml";
    ASSERT_EQ(RunInFolder(folder, GameCommand(true, script, "2"), folder / "log.txt"), 0)
        << "log: " << (folder / "log.txt");
    std::string log = ReadText(folder / "log.txt");
    EXPECT_NE(log.find("Donation scene: opened for the second time"), std::string::npos) << log;
    EXPECT_NE(log.find("Opening https://play.google.com/store/apps/details?id=com.Harrowpine.Vexmoor"),
              std::string::npos)
        << log;
    EXPECT_EQ(ReadText(folder / "data" / "prefs.txt").find("Paid"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "data" / "local-store-receipts.log"));
    EXPECT_NE(log.find("Donation scene: back to Game"), std::string::npos) << log;
}

// A chapter's first or last level played by its script: the intro before a first level, moves that take
// at least one star, the skip button to the score panel and, after a last level, the play button on
// through the outro. The moves of chapters 6 to 9 take their stars from the level's own board, before
// refills matter; those of chapters 2 to 5 hold for seed 2.
struct ChapterScript {
    const char* Level;
    // Where the script's last tap, past the outro, leads: on to the next level, to the pay-what-you-want
    // conversation that follows chapter 2, or past the game's ending to the final one.
    enum class After { NextLevel, Conversation, Ending } Then = After::NextLevel;
};

void PrintTo(const ChapterScript& script, std::ostream* out) {
    *out << script.Level;
}

class ChapterScripts : public ClickReplay, public ::testing::WithParamInterface<ChapterScript> {};

TEST_P(ChapterScripts, PlayToTheScorePanelWithAStar) {
    const ChapterScript param = GetParam();
    const std::string level = param.Level;
    const int number = std::stoi(level.substr(5));
    {
        // Results for every level before this one, so the game starts at it.
        Progress earlier((folder / "data" / ".progress").string());
        for (int n = 1; n < number; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "level%02d", n);
            earlier.SaveProgress(name, 3);
        }
    }
    const std::string script =
        std::string(VEXMOOR_TEST_SOURCE_DIR) + "/tools/graphics_tester/scripts/" + level + "_skip.xml";
    const std::string text = ReadText(script);
    int screenshots = 0;
    for (size_t at = text.find("\"screenshot\""); at != std::string::npos;
         at = text.find("\"screenshot\"", at + 1))
        ++screenshots;
    ASSERT_GT(screenshots, 2) << script;
    const fs::path logFile = folder / "log.txt";
    ASSERT_EQ(RunInFolder(folder, GameCommand(true, script, "2", "20000"), logFile), 0) << "log: " << logFile;
    const std::string log = ReadText(logFile);

    Progress progress((folder / "data" / ".progress").string());
    EXPECT_GE(progress.LevelResult(level), 1) << "log: " << logFile;
    Achievements achievements(nullptr, (folder / "data" / ".ach").string());
    // Won with the story on (the default) the last level tells the whole story.
    const bool ending = param.Then == ChapterScript::After::Ending;
    EXPECT_EQ(achievements.Progress(Achievements::StoryAchievement), ending ? 100 : 0) << "log: " << logFile;
    // A player who has not paid is asked after chapter 2 for the second time (chapter 1 asked first), and
    // after the ending for the last; the script's last screenshot shows the question.
    const char* asked =
        param.Then == ChapterScript::After::Ending         ? "Donation scene: opened for the final time"
        : param.Then == ChapterScript::After::Conversation ? "Donation scene: opened for the second time"
                                                           : "Donation scene: opened";
    EXPECT_EQ(log.find(asked) != std::string::npos, param.Then != ChapterScript::After::NextLevel) << log;
    const fs::path shots = folder / "Tests" / "graphics" / "sd";
    for (int i = 0; i < screenshots; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.png", i);
        Png png = ReadPng(shots / name);
        EXPECT_TRUE(png.ok && png.width == 1080u && png.height == 1920u) << name << ", log: " << logFile;
    }
    char extra[16];
    std::snprintf(extra, sizeof extra, "%03d.png", screenshots);
    EXPECT_FALSE(fs::exists(shots / extra)) << "the script ran past its end";
}

INSTANTIATE_TEST_SUITE_P(
    FirstAndLastLevelOfEveryLaterChapter, ChapterScripts,
    ::testing::Values(ChapterScript{"level07"}, ChapterScript{"level12", ChapterScript::After::Conversation},
                      ChapterScript{"level13"}, ChapterScript{"level18"}, ChapterScript{"level19"},
                      ChapterScript{"level24"}, ChapterScript{"level25"}, ChapterScript{"level30"},
                      ChapterScript{"level31"}, ChapterScript{"level36"}, ChapterScript{"level37"},
                      ChapterScript{"level42"}, ChapterScript{"level43"}, ChapterScript{"level48"},
                      ChapterScript{"level49"}, ChapterScript{"level54", ChapterScript::After::Ending}),
    [](const auto& info) { return std::string(info.param.Level); });

}  // namespace
