#pragma once
// Saves the player's files off the frame: a snapshot of a file's new contents is handed to one writer
// thread, which replaces the file through Files::WriteFileAtomic (temporary file, flush, rename), so a
// level's end never waits for the disk. One thread writes every file in the order asked, so two saves
// never race; a snapshot still waiting when a newer one of the same file comes is replaced by it (the
// last one wins, and a burst of saves costs one write). Each file keeps its buffer between saves and the
// thread starts with the queue, so once a file has been saved (or made room for with Prepare) saving it
// again allocates nothing on the frame. Finish() waits for every pending write; the Application calls it
// when it ends, and the process's end does too.
//
// Off until Enable(true): a program without it (the tools, most tests) writes before the call returns.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class SaveQueue {
public:
    // What became of a queued snapshot; shared by the caller and the writer thread.
    struct Outcome {
        enum class StatusEnum { Pending, Written, Failed, Replaced };
        StatusEnum Status = StatusEnum::Pending;
    };

    // Background writing on or off; turning it off writes what is pending and ends the thread.
    static void Enable(bool on);
    static bool Enabled();
    // Makes room, while the queue is on, for snapshots of path of up to bytes bytes: for a file saved at
    // moments that must not allocate (the end of a level), called when it is loaded.
    static void Prepare(const std::string& path, size_t bytes);
    // Replaces path with a copy of bytes: queued when enabled (the outcome, if given, tells later whether
    // it was written; one outcome may be given again for the file's next snapshot), else written now.
    // True when queued or written.
    static bool Write(const std::string& path, std::span<const uint8_t> bytes,
                      std::shared_ptr<Outcome> outcome = nullptr);
    // Waits until every queued snapshot is on the disk (or failed, logged).
    static void Finish();
    // Snapshots queued and not yet written.
    static int Pending();
    // Reads an outcome's status safely while the writer thread may set it.
    static Outcome::StatusEnum StatusOf(const Outcome& outcome);
};

}  // namespace engine
