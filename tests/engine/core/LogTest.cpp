#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogCapture;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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
    Log::Info("not in the file");
    Log::OpenFile(path);
    Log::Error("after reopening");
    Log::OpenFile("");
    Log::SetEchoToStderr(true);
    EXPECT_EQ(ReadAll(path),
              "[info] first\n[warning] second\n[error] third\n[info] fourth\n[error] after reopening\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
