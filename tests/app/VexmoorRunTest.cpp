// Runs the real vexmoor executable as a player or CI would start it.
#include <gtest/gtest.h>

#include "RunCommand.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The status starts at -1, which no test here expects, so a command that never started can't pass
// for a finished one.
struct RunResult {
    int status = -1;
    std::string output;
};

// Runs the command through the shell with standard error folded into standard output, so a test
// can demand that everything printed is a single line. It reads until the pipe closes and only
// then collects the status.
RunResult RunCommand(const std::string& command) {
    RunResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    int raw = pclose(pipe);
    // The exit code is meaningful only after a normal exit. A process ended by a signal reports
    // -1, so a crash can't be taken for one of the expected codes 0, 1 or 2.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Makes an empty folder whose name joins the tag and the process id, so tests in one process and
// processes running side by side don't share files. The caller removes it when done.
std::string FreshDataDir(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("vexmoor-run-") + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

const std::string kVexmoor = std::string(VEXMOOR_BUILD_DIR) + "/vexmoor";

TEST(VexmoorRunTest, HeadlessRunOfSixtyFramesExitsCleanly) {
    std::string dir = FreshDataDir("headless");
    RunResult r = RunCommand(kVexmoor + " --headless --frames 60 --data-dir " + dir);
    EXPECT_EQ(r.status, 0) << r.output;
    // With --data-dir given, the log lies directly in that folder; the run further down that sets
    // the XDG variables instead finds it below its state folder.
    EXPECT_TRUE(std::filesystem::exists(dir + "/vexmoor.log"));
    std::filesystem::remove_all(dir);
}

TEST(VexmoorRunTest, BadOptionsGiveOneLineAndStatusTwo) {
    const std::string dir = FreshDataDir("bad");
    // The data folder is appended after these, so the bare --frames is followed by another option
    // and not by the end of the line. The checks therefore cover only what all the cases share:
    // the status, the prefix and the single line.
    for (const char* args : {"--bogus", "--size 12", "--size 0x960", "--frames", "--frames -3", "--seed x",
                             "--clicks /no/such/script.xml", "--scene NoSuchScene --headless --frames 1"}) {
        RunResult r = RunCommand(kVexmoor + " " + args + " --data-dir " + dir);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the output begins with the prefix.
        EXPECT_EQ(r.output.rfind("vexmoor: ", 0), 0u) << args << ": " << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << args << ": not one line: " << r.output;
    }
    std::filesystem::remove_all(dir);
}

// Without a display the game says so in one line and stops at once, instead of waiting on the console's
// video drivers.
TEST(VexmoorRunTest, WithoutADisplayItStopsAtOnceWithOneError) {
    std::string dir = FreshDataDir("nodisplay");
    // Both display variables and the driver override are removed, so the outcome doesn't depend on
    // the tester's session. If the game hangs, timeout ends it after 20 seconds with status 124,
    // which fails the check for 1.
    RunResult r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 " + kVexmoor +
                             " --data-dir " + dir);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(r.output.rfind("[error] No display to open the window on", 0), 0u) << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "not one line: " << r.output;
    std::filesystem::remove_all(dir);
}

TEST(VexmoorRunTest, ARunThatCouldNotDoWhatItWasAskedStopsWithAReasonAndStatusTwo) {
    const std::string dir = FreshDataDir("checks");
    // These are the obstacles the cases run into: a regular file where a folder is wanted, a
    // script cut off inside a tag, and a folder with a script's name. The files are closed before
    // the game starts, so their text is on disk when it reads them.
    std::FILE* file = std::fopen((dir + "/a-file").c_str(), "w");
    std::fputs("x", file);
    std::fclose(file);
    file = std::fopen((dir + "/broken.xml").c_str(), "w");
    std::fputs("<clicks><click x=\"1\"", file);
    std::fclose(file);
    std::filesystem::create_directories(dir + "/a-folder.xml");
    struct Case {
        std::string args, reason;
    };
    // Each case pairs its arguments with a part of the reason that only that failure should give,
    // since the status is 2 for all of them.
    const Case cases[] = {
        {"--data-dir " + dir + "/a-file", "is a file, not a folder"},
        {"--data-dir " + dir + "/a-file/inside", "cannot be made"},
        {"--size 16384x16384 --data-dir " + dir, "larger than any display"},
        {"--size 7680x7680 --data-dir " + dir, "larger than any display"},
        {"--clicks " + dir + "/broken.xml --data-dir " + dir, "is not well-formed XML"},
        {"--clicks " + dir + "/a-folder.xml --data-dir " + dir, "cannot be read (a folder is in its place)"},
    };
    for (const Case& c : cases) {
        RunResult r = RunCommand(kVexmoor + " --headless --frames 5 " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << ": " << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << c.args << ": not one line: " << r.output;
    }
    // The accepted side of the size limit: 4320x7680 runs, while 7680x7680 with the same height is
    // refused above, so height alone doesn't decide it.
    RunResult r = RunCommand(kVexmoor + " --headless --frames 5 --size 4320x7680 --data-dir " + dir);
    EXPECT_EQ(r.status, 0) << r.output;
    std::filesystem::remove_all(dir);
}

// Reads in binary so that screenshots can be compared byte for byte. A missing file comes back
// empty, which the check on each screenshot catches.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A player whose data folder can't be written (here its XDG data home is a file, which not even root can
// write into) is told so once in the log and on the screen. The same clicks over a writable folder show
// the same screens except while the notice is up: the splash screen and the menu. One tap on it takes it
// away, the map's next screen and the level opened from it stay without it, and nothing is saved into the
// working folder instead.
TEST(VexmoorRunTest, AnUnwritableDataFolderIsSaidOnceOnScreenAndInTheLog) {
    const std::string script = std::string(VEXMOOR_TEST_SOURCE_DIR) + "/app/clicks/data_folder_notice.xml";
    constexpr int Screenshots = 4;
    struct Run {
        std::string dir, log;
        std::string shots[Screenshots];
    };
    Run runs[2];
    // The index doubles as the flag: run 0 has the blocked data folder, run 1 the writable one,
    // and the comparisons below rely on that order.
    for (int writable = 0; writable < 2; ++writable) {
        Run& run = runs[writable];
        run.dir = FreshDataDir(writable ? "writable-home" : "unwritable-home");
        std::filesystem::create_directories(run.dir + "/home");
        if (writable)
            std::filesystem::create_directories(run.dir + "/data");
        else
            std::fclose(std::fopen((run.dir + "/data").c_str(), "w"));
        // Only the data home differs in kind between the two runs. The state home is usable in
        // both, so the log can be read even when saving fails, and the shared seed, size and
        // script let the screenshots match exactly. No --data-dir is passed, because the folder
        // has to come from the XDG variable.
        const std::vector<std::string> command{"env",
                                               "HOME=" + run.dir + "/home",
                                               "XDG_DATA_HOME=" + run.dir + "/data",
                                               "XDG_STATE_HOME=" + run.dir + "/state",
                                               "XDG_CACHE_HOME=" + run.dir + "/cache",
                                               kVexmoor,
                                               "--headless",
                                               "--size",
                                               "1080x1920",
                                               "--seed",
                                               "7",
                                               "--frames",
                                               "3000",
                                               "--clicks",
                                               script};
        // Each run works in its own folder, so its screenshots, and any file saved there by
        // mistake, stay apart from the other run's.
        EXPECT_EQ(RunInFolder(run.dir, command, run.dir + "/stderr.txt"), 0)
            << ReadFile(run.dir + "/stderr.txt");
        run.log = ReadFile(run.dir + "/state/vexmoor/vexmoor.log");
        for (int i = 0; i < Screenshots; ++i) {
            // The single digit after 00 gives 000.png to 003.png, which holds for up to ten
            // screenshots.
            run.shots[i] = ReadFile(run.dir + "/Tests/graphics/sd/00" + std::to_string(i) + ".png");
            EXPECT_FALSE(run.shots[i].empty()) << i;
        }
    }
    const Run& unwritable = runs[0];
    const Run& writable = runs[1];
    // Counts how often the notice occurs by resuming the search one character past each match:
    // hits at 40 and 200 give 2, and no hit gives 0.
    auto told = [](const std::string& log) {
        int count = 0;
        for (size_t at = log.find("Progress can't be saved"); at != std::string::npos;
             at = log.find("Progress can't be saved", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(told(unwritable.log), 1) << unwritable.log;
    EXPECT_EQ(told(writable.log), 0) << writable.log;
    // Compared as a whole, not printed: a screenshot is megabytes.
    for (int i = 0; i < Screenshots; ++i)
        EXPECT_EQ(unwritable.shots[i] == writable.shots[i], i >= 2)
            << "screenshot " << i << (i < 2 ? " shows no notice" : " shows what the writable run does not");
    // The run's working folder is the parent of its data path, so preferences saved there as a
    // fallback would show up here.
    EXPECT_FALSE(std::filesystem::exists(unwritable.dir + "/prefs.txt"));
    // After any failure both folders stay, so the logs and screenshots can be looked at.
    for (const Run& run : runs)
        if (!testing::Test::HasFailure()) std::filesystem::remove_all(run.dir);
}

// A real window under a virtual X server: opens, runs, closes cleanly.
TEST(VexmoorRunTest, WindowOpensAndClosesCleanlyUnderXvfb) {
    // The shell exits with a non-zero status when the tool isn't found, and the test is then
    // skipped, not failed.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string dir = FreshDataDir("window");
    // The -a switch picks a free display number, so parallel runs don't collide. The virtual
    // screen is 1280x1024, large enough for the 540x960 window, and --headless is left out so that
    // a window is really opened.
    RunResult r = RunCommand("xvfb-run -a -s '-screen 0 1280x1024x24' " + kVexmoor +
                             " --size 540x960 --frames 90 --data-dir " + dir);
    EXPECT_EQ(r.status, 0) << r.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
