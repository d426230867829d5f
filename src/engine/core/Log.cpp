/*
 * Sends each message to stderr, to the open log file and to the installed sinks, with one mutex
 * guarding the state they share. The first two are written under the lock, the sinks called after
 * it. LogCapture builds on this by keeping a sink installed for its lifetime and searching what it
 * gathered.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(Level level, std::string_view message) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        // The lock ends with this block, before the copied sinks run: the mutex is not recursive,
        // so a sink that logged or removed itself under it would deadlock.
        std::lock_guard lock(s.mutex);
        // A string_view need not end in a null byte, so its length is passed as the precision.
        if (s.echo)
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
            std::fflush(s.file);
        }
        if (s.sinks.empty()) return;
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // If opening fails the pointer is null and Write skips the file; the caller is not told.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetEchoToStderr(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it.
    _id = Log::AddSink([this](Log::Level level, std::string_view message) {
        _entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_id);
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : _entries)
        if (e.Message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(Log::Level level, std::string_view text) const {
    for (auto& e : _entries)
        if (e.Level == level && e.Message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(Log::Level level) const {
    int n = 0;
    for (auto& e : _entries) n += e.Level == level;
    return n;
}

}  // namespace engine
