#include "engine/io/SaveQueue.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/io/Files.h"

namespace engine {

namespace {

// One file the queue has written or was told to expect, with its own kept buffer: once a file's first
// snapshot has been seen (or made room for by Prepare), queueing the next one copies into memory that
// is already there, and so does the thread when it takes the snapshot up.
struct Slot {
    std::string path;
    std::vector<uint8_t> bytes;
    std::shared_ptr<SaveQueue::Outcome> outcome;
    bool queued = false;
};

// The writer thread and what it has to do. Its destructor, at the process's end, writes what is still
// queued before the thread goes.
struct Writer {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Slot> slots;
    // Slots waiting, oldest first.
    std::vector<size_t> line;
    std::thread thread;
    bool enabled = false, writing = false, stopping = false;
    // The thread's copy of the snapshot it writes (the slot may take a newer one meanwhile), with room
    // for the largest snapshot and path Prepare was told of: made while the thread does not write.
    std::string writingPath;
    std::vector<uint8_t> writingBytes;
    size_t bytesRoom = 0, pathRoom = 0;

    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !line.empty(); });
            if (line.empty()) return;
            Slot& slot = slots[line.front()];
            line.erase(line.begin());
            slot.queued = false;
            MakeRoom();
            writingPath.assign(slot.path);
            writingBytes.assign(slot.bytes.begin(), slot.bytes.end());
            std::shared_ptr<SaveQueue::Outcome> outcome = std::move(slot.outcome);
            writing = true;
            lock.unlock();
            const bool written = Files::WriteFileAtomic(writingPath, writingBytes);
            lock.lock();
            writing = false;
            if (outcome)
                outcome->Status = written ? SaveQueue::Outcome::StatusEnum::Written
                                          : SaveQueue::Outcome::StatusEnum::Failed;
            changed.notify_all();
        }
    }

    void WaitIdle(std::unique_lock<std::mutex>& lock) {
        changed.wait(lock, [this] { return line.empty() && !writing; });
    }

    Slot& SlotOf(const std::string& path) {
        for (Slot& slot : slots)
            if (slot.path == path) return slot;
        slots.push_back({path, {}, nullptr, false});
        line.reserve(slots.size());
        return slots.back();
    }

    // Called with the lock held and the thread not writing.
    void MakeRoom() {
        writingBytes.reserve(bytesRoom);
        writingPath.reserve(pathRoom);
    }

    void StartThread() {
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

}  // namespace

void SaveQueue::Enable(bool on) {
    Writer& w = TheWriter();
    std::unique_lock lock(w.mutex);
    w.enabled = on;
    // Started now rather than by the first save, which would start it on the frame that ends a level.
    if (on) {
        w.StartThread();
        return;
    }
    // Turned off, no thread stays behind: a program that forks later starts with none.
    w.stopping = true;
    w.changed.notify_all();
    lock.unlock();
    if (w.thread.joinable()) w.thread.join();
    lock.lock();
    w.stopping = false;
    w.slots.clear();
    w.line.clear();
    w.bytesRoom = w.pathRoom = 0;
}

bool SaveQueue::Enabled() {
    Writer& w = TheWriter();
    std::lock_guard lock(w.mutex);
    return w.enabled;
}

void SaveQueue::Prepare(const std::string& path, size_t bytes) {
    Writer& w = TheWriter();
    std::lock_guard lock(w.mutex);
    if (!w.enabled) return;
    Slot& slot = w.SlotOf(path);
    slot.bytes.reserve(bytes);
    w.bytesRoom = std::max(w.bytesRoom, bytes);
    w.pathRoom = std::max(w.pathRoom, path.size());
    // While a snapshot is being written its buffer is in use: the thread makes the room before its next.
    if (!w.writing) w.MakeRoom();
}

bool SaveQueue::Write(const std::string& path, std::span<const uint8_t> bytes,
                      std::shared_ptr<Outcome> outcome) {
    Writer& w = TheWriter();
    {
        std::lock_guard lock(w.mutex);
        if (w.enabled) {
            Slot& slot = w.SlotOf(path);
            // Not started yet: the newer snapshot takes its place in the line.
            if (slot.outcome && slot.outcome != outcome) slot.outcome->Status = Outcome::StatusEnum::Replaced;
            slot.bytes.assign(bytes.begin(), bytes.end());
            slot.outcome = std::move(outcome);
            if (slot.outcome) slot.outcome->Status = Outcome::StatusEnum::Pending;
            if (!slot.queued) {
                slot.queued = true;
                w.line.push_back(size_t(&slot - w.slots.data()));
            }
            w.StartThread();
            w.changed.notify_all();
            return true;
        }
    }
    const bool written = Files::WriteFileAtomic(path, bytes);
    if (outcome) {
        std::lock_guard lock(w.mutex);
        outcome->Status = written ? Outcome::StatusEnum::Written : Outcome::StatusEnum::Failed;
    }
    return written;
}

void SaveQueue::Finish() {
    Writer& w = TheWriter();
    std::unique_lock lock(w.mutex);
    w.WaitIdle(lock);
}

int SaveQueue::Pending() {
    Writer& w = TheWriter();
    std::lock_guard lock(w.mutex);
    return int(w.line.size()) + (w.writing ? 1 : 0);
}

SaveQueue::Outcome::StatusEnum SaveQueue::StatusOf(const Outcome& outcome) {
    Writer& w = TheWriter();
    std::lock_guard lock(w.mutex);
    return outcome.Status;
}

}  // namespace engine
