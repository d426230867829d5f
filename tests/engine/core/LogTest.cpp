/*
 * Checks where log messages end up: in the open file and in each LogCapture alive at the time. The
 * log is shared by the whole process, so each test turns the echo to stderr off and on again, and
 * closes the file by opening an empty path before reading it back. Timestamps are checked and cut
 * off so that the rest can be compared exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogCapture;

namespace {

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed
// comparison.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's lines without their timestamps, each of which must be "YYYY-MM-DD HH:MM:SS.mmm ".
std::string WithoutTimestamps(const std::string& text) {
    static const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
    std::istringstream lines(text);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(std::regex_search(line, stamp)) << line;
        // The stamp takes 24 characters: 10 for the date, 12 for the time and a space after each.
        result += line.substr(24) + "\n";
    }
    return result;
}

TEST(LogTest, MessagesReachTheFileAndEveryCaptureWithTheirLevel) {
    const std::string folder = testing::TempDir() + "/vexmoor-log-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/vexmoor.log";
    Log::SetEchoToStderr(false);
    Log::OpenFile(path);
    {
        LogCapture outer;
        Log::Info("first");
        {
            // A capture holds what is logged during its own life: the inner one gets two messages,
            // while the outer one gets those two as well as its own, four in all.
            LogCapture inner;
            Log::Warning("second");
            Log::Error("third");
            EXPECT_EQ(inner.Entries().size(), 2u);
            EXPECT_TRUE(inner.Contains(Log::Level::Error, "third"));
            EXPECT_FALSE(inner.Contains(Log::Level::Error, "second"));
        }
        Log::Info("fourth");
        EXPECT_EQ(outer.Entries().size(), 4u);
        EXPECT_EQ(outer.Count(Log::Level::Info), 2);
    }
    // Closing keeps what was written; reopening appends instead of truncating.
    Log::OpenFile("");
    // No file is open here, so this line must be absent from the text expected at the end.
    Log::Info("not in the file");
    Log::OpenFile(path);
    Log::Error("after reopening");
    Log::OpenFile("");
    Log::SetEchoToStderr(true);
    EXPECT_EQ(WithoutTimestamps(ReadAll(path)),
              "[info] first\n[warning] second\n[error] third\n[info] fourth\n[error] after reopening\n");
    std::filesystem::remove_all(folder);
}

// Each run starts a file of its own; the last KeptRuns files stay, and a run's file stops at its bound with
// one line that says so.
TEST(LogTest, ARunsFileIsBoundedAndOnlyTheLastRunsAreKept) {
    const std::string folder = testing::TempDir() + "/vexmoor-log-runs";
    std::filesystem::remove_all(folder);
    Log::SetEchoToStderr(false);
    const int kept = 3;
    // Five runs with three kept leave run 5 in game.log, run 4 in game.1.log and run 3 in
    // game.2.log; runs 1 and 2 are gone, and no game.3.log appears.
    for (int run = 1; run <= 5; ++run) {
        ASSERT_TRUE(Log::OpenRunFile(folder, "game", kept, 2000));
        Log::Info("run " + std::to_string(run));
        // Only the last run overflows. Each line takes at least 81 bytes with its stamp and level,
        // so 200 of them come to more than 16000, far past the limit of 2000.
        if (run == 5)
            for (int i = 0; i < 200; ++i)
                Log::Info("a line that takes some room in the file, number " + std::to_string(i));
    }
    Log::OpenFile("");
    Log::SetEchoToStderr(true);
    const std::string last = ReadAll(folder + "/game.log");
    EXPECT_NE(last.find("[info] run 5\n"), std::string::npos);
    // The extra 200 bytes leave room for the closing line that reports the limit.
    EXPECT_LE(last.size(), 2000u + 200u);
    EXPECT_NE(last.find("[warning] The log reached its limit of 2000 bytes"), std::string::npos);
    EXPECT_EQ(WithoutTimestamps(ReadAll(folder + "/game.1.log")), "[info] run 4\n");
    EXPECT_EQ(WithoutTimestamps(ReadAll(folder + "/game.2.log")), "[info] run 3\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/game.3.log"));
    std::filesystem::remove_all(folder);
}

}  // namespace
