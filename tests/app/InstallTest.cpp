// The game as a user gets it: installed into a prefix and started from its launcher entry's command, in
// another working folder, with no source or build tree to lean on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunCommand.h"

namespace {

namespace fs = std::filesystem;

const std::string AppId = VEXMOOR_APP_ID;

// A file that can't be opened gives an empty string, which then fails the caller's search for its
// expected text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shell's command -v exits with zero only when it finds the tool, so the status is the whole
// answer.
bool Have(const char* tool) {
    return RunCommand(std::string("command -v ") + tool).Status == 0;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Ids get reused, so leftovers under the same name are removed before anything is
        // installed.
        _root = fs::temp_directory_path() / ("vexmoor-install-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        _prefix = _root / "prefix";
        _home = _root / "home";
        fs::create_directories(_home);
        CommandRun install = RunCommand(std::string(VEXMOOR_CMAKE_COMMAND) + " --install " +
                                        VEXMOOR_BUILD_DIR + " --prefix " + _prefix.string());
        // A fatal failure here skips the test body, so no test runs against a half-made prefix;
        // TearDown still removes the folder.
        ASSERT_EQ(install.Status, 0) << install.Err;
    }
    void TearDown() override { fs::remove_all(_root); }

    // The launcher entry's command, run as a desktop would: from the home folder, with the prefix's bin on
    // the path and the XDG folders left to their defaults.
    CommandRun Launch(const std::string& extra) {
        std::string desktop = ReadFile(_prefix / "share/applications" / (AppId + ".desktop"));
        // The leading newline ties the match to the start of a line, so a key that merely ends in
        // Exec=, such as TryExec=, isn't taken.
        auto exec = desktop.find("\nExec=");
        EXPECT_NE(exec, std::string::npos);
        // The matched text is 6 characters long, and the search for the line's end starts one past
        // the match so that it doesn't find the match's own newline. With the match at 10 and the
        // next newline at 30, this takes 14 characters from 16 on, which is the command without
        // its newline.
        std::string command = desktop.substr(exec + 6, desktop.find('\n', exec + 1) - exec - 6);
        // The variables are unset because values from the tester's own session would otherwise win
        // over the defaults below HOME. The short PATH lets a bare program name in the entry
        // resolve to the installed copy first.
        return RunCommand(
            "cd " + _home.string() +
            " && env -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME HOME=" + _home.string() +
            " PATH=" + (_prefix / "bin").string() + ":/usr/bin:/bin " + command + " " + extra);
    }

    fs::path _root, _prefix, _home;
};

TEST_F(InstallTest, InstalledGameRunsFromItsLauncherCommandAndLogsWhereItFoundEverything) {
    std::vector<std::string> files = {"bin/vexmoor",
                                      "share/vexmoor/Resources/map.xml",
                                      "share/vexmoor/StreamingAssets/tokens.sd",
                                      "share/vexmoor/icon.png",
                                      "share/applications/" + AppId + ".desktop",
                                      "share/metainfo/" + AppId + ".metainfo.xml",
                                      "share/icons/hicolor/scalable/apps/" + AppId + ".svg",
                                      "share/man/man6/vexmoor.6",
                                      "share/doc/vexmoor/LICENSE",
                                      "share/doc/vexmoor/NOTICE",
                                      "share/doc/vexmoor/CLI11.txt",
                                      "share/doc/vexmoor/DejaVu.txt"};
    // Adds one bitmap icon per size, for example share/icons/hicolor/16x16/apps/ followed by the
    // application id and .png.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
        files.push_back("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                        "/apps/" + AppId + ".png");
    // Each shipped font comes with its licence.
    for (const char* font :
         {"PatrickHand-Regular:PatrickHand-OFL", "Neucha:Neucha-OFL", "MarckScript-Regular:MarckScript-OFL",
          "HomemadeApple_czech_chars:HomemadeApple-Apache-2.0"}) {
        // The part before the colon names the font file, the part after it the licence text:
        // Neucha:Neucha-OFL stands for Neucha.ttf and Neucha-OFL.txt. The licence is required only
        // when its font was installed.
        std::string pair = font;
        std::string ttf = pair.substr(0, pair.find(':')), text = pair.substr(pair.find(':') + 1);
        if (fs::exists(_prefix / "share/vexmoor/Resources/Fonts" / (ttf + ".ttf")))
            files.push_back("share/doc/vexmoor/" + text + ".txt");
    }
    // A non-fatal check, so one run names all the missing files.
    for (const std::string& file : files) EXPECT_TRUE(fs::is_regular_file(_prefix / file)) << file;

    // The validators are optional: on a machine without them these checks are passed over and the
    // rest of the test still counts. Output must be empty as well, so a warning printed with a
    // zero status fails too.
    if (Have("desktop-file-validate")) {
        CommandRun valid = RunCommand("desktop-file-validate " +
                                      (_prefix / "share/applications" / (AppId + ".desktop")).string());
        EXPECT_EQ(valid.Status, 0) << valid.Out << valid.Err;
        EXPECT_EQ(valid.Out, "");
    }
    // The no-net switch keeps the result independent of the network.
    if (Have("appstreamcli")) {
        CommandRun valid = RunCommand("appstreamcli validate --no-net " +
                                      (_prefix / "share/metainfo" / (AppId + ".metainfo.xml")).string());
        EXPECT_EQ(valid.Status, 0) << valid.Out << valid.Err;
    }

    CommandRun run = Launch("--headless --frames 20");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string log = ReadFile(_home / ".local/state/vexmoor/vexmoor.log");
    // Only the first line of the log is searched, so the version, drivers and folders must all
    // stand together in the starting message.
    const std::string start = log.substr(0, log.find('\n'));
    for (const std::string& part : {std::string("[info] Vexmoor ") + VEXMOOR_VERSION +
                                        " starting: video dummy, render software, audio dummy",
                                    "player data " + (_home / ".local/share/Harrowpine/Vexmoor").string(),
                                    "game data " + (_prefix / "share/vexmoor").string(),
                                    "cache " + (_home / ".cache/vexmoor").string()})
        EXPECT_NE(start.find(part), std::string::npos) << part << "\nin: " << start;
}

TEST_F(InstallTest, MissingGameDataIsOneErrorNamingWhereItWasLookedFor) {
    // Moved rather than deleted, so that the last launch can point at the same data in its new
    // place.
    fs::rename(_prefix / "share/vexmoor", _root / "moved");
    CommandRun missing = Launch("--headless --frames 5");
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Err.find("vexmoor: no game data beside the program: looked in '" +
                               (_prefix / "share/vexmoor").string() + "'"),
              std::string::npos)
        << missing.Err;
    // The first newline must also be the last character, which allows exactly one line.
    EXPECT_EQ(missing.Err.find('\n'), missing.Err.size() - 1) << "one line: " << missing.Err;

    // The root folder exists but holds only the prefix, the home and the moved data, so this
    // reaches the error for a folder without Resources, not the one for data missing beside the
    // program.
    CommandRun wrong = Launch("--headless --frames 5 --assets " + _root.string());
    EXPECT_EQ(wrong.Status, 2);
    EXPECT_EQ(wrong.Err, "vexmoor: no game data in '" + _root.string() + "': it has no Resources folder\n");

    // The same data is accepted once named, which shows that the two failures above came from its
    // location and not from its content.
    CommandRun named = Launch("--headless --frames 5 --assets " + (_root / "moved").string());
    EXPECT_EQ(named.Status, 0) << named.Err;
}

}  // namespace
