/*
 * Checks whole-file reading and writing in a temporary folder. A write either replaces the file
 * completely or leaves the old one as it was, with no temporary file behind in both cases. Failed
 * writes return false and log an error, and a file that can't be read gives an empty optional.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "TempFolder.h"
#include "engine/core/Log.h"

using engine::Files;
using engine::LogCapture;

TEST(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TempFolder dir;
    const std::string path = dir / "save.bin";
    ASSERT_TRUE(Files::WriteFileAtomic(path, std::string_view("first version, rather long")));
    // Shorter than the first text, so any remains of the old contents would show.
    ASSERT_TRUE(Files::WriteFileAtomic(path, std::string_view("second")));
    EXPECT_EQ(Files::ReadTextFile(path), "second");
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"save.bin"});

    // Zero bytes and line-end characters would expose text handling.
    const std::vector<uint8_t> binary = {0, 255, 10, 13, 0};
    ASSERT_TRUE(Files::WriteFileAtomic(path, binary));
    EXPECT_EQ(Files::ReadFile(path), binary);
}

TEST(FilesTest, MissingFilesAndFoldersReadAsNone) {
    TempFolder dir;
    EXPECT_EQ(Files::ReadFile(dir / "absent"), std::nullopt);
    EXPECT_EQ(Files::ReadFile(dir.Path()), std::nullopt);  // a folder is not a file
}

TEST(FilesTest, AFailedWriteKeepsTheOldFileWhole) {
    TempFolder dir;
    const std::string path = dir / "prefs.txt";
    ASSERT_TRUE(Files::WriteFileAtomic(path, std::string_view("old contents")));

    // A file-size limit makes the write itself fail half way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write over the limit returns an error instead of killing the
    // process.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again. That happens before any
    // check, because the limit holds for the whole process.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    const bool written = Files::WriteFileAtomic(path, std::string(5000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Could not write " + path));
    EXPECT_EQ(Files::ReadTextFile(path), "old contents");
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"prefs.txt"});
}

TEST(FilesTest, WritingIntoAMissingFolderFailsCleanly) {
    TempFolder dir;
    LogCapture log;
    EXPECT_FALSE(Files::WriteFileAtomic(dir / "no/such/folder/file", std::string_view("x")));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
    ASSERT_TRUE(Files::CreateFolders(dir / "no/such/folder"));
    EXPECT_TRUE(Files::WriteFileAtomic(dir / "no/such/folder/file", std::string_view("x")));
}
