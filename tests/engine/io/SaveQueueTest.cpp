/*
 * Checks that queued saves end up on disk complete, in order and with their outcome reported.
 * Snapshots go in through SaveQueue::Write, and switching the queue off, calling Finish or ending
 * the process gets them written. The queue is shared by the whole process, so each test leaves it
 * off for the next one.
 */
#include "engine/io/SaveQueue.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

using engine::Files;
using engine::SaveQueue;
using Status = SaveQueue::Outcome::StatusEnum;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The queue on for one test, off (everything written) after it.
struct Queued {
    Queued() { SaveQueue::Enable(true); }
    // Also runs when a failed ASSERT returns early from the test, so the queue cannot stay on for
    // later tests.
    ~Queued() { SaveQueue::Enable(false); }
};

}  // namespace

TEST(SaveQueueTest, TheLastSnapshotOfEachFileWinsAndNothingTemporaryStays) {
    TempFolder dir;
    std::vector<std::shared_ptr<SaveQueue::Outcome>> progress;
    {
        // Lives in an inner block so that the queue is off again before the files are read below.
        Queued queue;
        for (int i = 1; i <= 50; ++i) {
            progress.push_back(std::make_shared<SaveQueue::Outcome>());
            ASSERT_TRUE(
                SaveQueue::Write(dir / ".progress", Bytes("result " + std::to_string(i)), progress.back()));
            // Alternates with the other file, so a snapshot may replace only an older one of the
            // same path.
            ASSERT_TRUE(SaveQueue::Write(dir / ".ach", Bytes("achievement " + std::to_string(i))));
        }
        SaveQueue::Finish();
        EXPECT_EQ(SaveQueue::Pending(), 0);
    }
    EXPECT_EQ(Files::ReadTextFile(dir / ".progress"), "result 50");
    EXPECT_EQ(Files::ReadTextFile(dir / ".ach"), "achievement 50");
    // The full listing is compared, so a temporary file left beside the two saves would fail here.
    EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{".ach", ".progress"}));
    EXPECT_EQ(SaveQueue::StatusOf(*progress.back()), Status::Written);
    for (const auto& earlier : progress)
        EXPECT_NE(SaveQueue::StatusOf(*earlier), Status::Pending) << "every snapshot is written or replaced";
}

TEST(SaveQueueTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    TempFolder dir;
    ASSERT_TRUE(Files::WriteFileAtomic(dir / "kept", std::string_view("old")));
    struct Case {
        bool queued;
        std::string path;
        Status status;
    };
    // The folder "no" does not exist, which makes a write fail whether it is queued or direct.
    const Case cases[] = {{true, dir / "no/folder/file", Status::Failed},
                          {false, dir / "no/folder/file", Status::Failed},
                          {true, dir / "kept", Status::Written},
                          {false, dir / "kept", Status::Written}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        auto outcome = std::make_shared<SaveQueue::Outcome>();
        SaveQueue::Enable(c.queued);
        const bool accepted = SaveQueue::Write(c.path, Bytes("new"), outcome);
        // Writes out what is queued; before this the outcome of a queued case could still be
        // Pending.
        SaveQueue::Enable(false);
        // A queued write is accepted before its result is known, so the missing folder gives true
        // and then Failed. A direct write reports the same failure at once by returning false.
        EXPECT_EQ(accepted, c.queued || c.status == Status::Written) << c.path;
        EXPECT_EQ(SaveQueue::StatusOf(*outcome), c.status) << c.path;
        EXPECT_EQ(log.Count(engine::Log::Level::Error), c.status == Status::Failed ? 1 : 0) << c.path;
    }
    EXPECT_EQ(Files::ReadTextFile(dir / "kept"), "new");
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"kept"});
}

TEST(SaveQueueTest, AProcessThatEndsWritesWhatItQueued) {
    TempFolder dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Switched on only after the fork, so whatever the queue sets up belongs to the child.
        SaveQueue::Enable(true);
        for (int i = 1; i <= 20; ++i)
            SaveQueue::Write(dir / ".progress", Bytes("level " + std::to_string(i)));
        // There is no Finish or Enable(false) on purpose: std::exit runs the exit handlers and
        // static destructors, and the save must happen there. It does not destroy locals, so the
        // child's copy of dir leaves the folder for the parent to read.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal fails here, before its file is looked at.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Files::ReadTextFile(dir / ".progress"), "level 20");
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{".progress"});
}
