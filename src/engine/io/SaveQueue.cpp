#include "engine/io/SaveQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/io/Files.h"

namespace engine {

namespace {

struct Job {
    std::string path;
    std::vector<uint8_t> bytes;
    std::shared_ptr<SaveQueue::Outcome> outcome;
};

// The writer thread and what it has to do. Its destructor, at the process's end, writes what is still
// queued before the thread goes.
struct Writer {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    std::thread thread;
    bool enabled = false, writing = false, stopping = false;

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
            changed.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            writing = true;
            lock.unlock();
            const bool written = Files::WriteFileAtomic(job.path, job.bytes);
            lock.lock();
            writing = false;
            if (job.outcome)
                job.outcome->Status = written ? SaveQueue::Outcome::StatusEnum::Written
                                              : SaveQueue::Outcome::StatusEnum::Failed;
            changed.notify_all();
        }
    }

    void WaitIdle(std::unique_lock<std::mutex>& lock) {
        changed.wait(lock, [this] { return jobs.empty() && !writing; });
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
    if (on) return;
    // Turned off, no thread stays behind: a program that forks later starts with none.
    w.stopping = true;
    w.changed.notify_all();
    lock.unlock();
    if (w.thread.joinable()) w.thread.join();
    lock.lock();
    w.stopping = false;
}

bool SaveQueue::Enabled() {
    Writer& w = TheWriter();
    std::lock_guard lock(w.mutex);
    return w.enabled;
}

bool SaveQueue::Write(const std::string& path, std::vector<uint8_t> bytes, std::shared_ptr<Outcome> outcome) {
    Writer& w = TheWriter();
    {
        std::lock_guard lock(w.mutex);
        if (w.enabled) {
            for (Job& queued : w.jobs)
                if (queued.path == path) {
                    // Not started yet: the newer snapshot takes its place in the line.
                    if (queued.outcome) queued.outcome->Status = Outcome::StatusEnum::Replaced;
                    queued.bytes = std::move(bytes);
                    queued.outcome = std::move(outcome);
                    return true;
                }
            w.jobs.push_back({path, std::move(bytes), std::move(outcome)});
            if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Run(); });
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
    return int(w.jobs.size()) + (w.writing ? 1 : 0);
}

SaveQueue::Outcome::StatusEnum SaveQueue::StatusOf(const Outcome& outcome) {
    Writer& w = TheWriter();
    std::lock_guard lock(w.mutex);
    return outcome.Status;
}

}  // namespace engine
