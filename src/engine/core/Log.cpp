#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    long maxBytes = -1;  // -1: no limit
    long written = 0;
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
// "2026-12-24 07:31:05.042", local time.
void Timestamp(char (&text)[32]) {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    int millis =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03d", millis);
}

void WriteToFile(LogState& s, Log::Level level, std::string_view message) {
    if (!s.file) return;
    char time[32];
    Timestamp(time);
    if (s.maxBytes >= 0 && s.written + long(message.size()) + 64 > s.maxBytes) {
        std::fprintf(
            s.file,
            "%s [warning] The log reached its limit of %ld bytes; the rest of this run goes to stderr only\n",
            time, s.maxBytes);
        std::fclose(s.file);
        s.file = nullptr;
        return;
    }
    int n =
        std::fprintf(s.file, "%s [%s] %.*s\n", time, LevelName(level), int(message.size()), message.data());
    std::fflush(s.file);
    if (n > 0) s.written += n;
}
}  // namespace

void Log::Write(Level level, std::string_view message) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo)
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        WriteToFile(s, level, message);
        if (s.sinks.empty()) return;
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    s.path = s.file ? path : std::string();
    s.maxBytes = -1;
    s.written = 0;
}

bool Log::OpenRunFile(const std::string& folder, const std::string& name, int keptRuns, long maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    auto runFile = [&](int age) {
        return fs::path(folder) / (age == 0 ? name + ".log" : name + "." + std::to_string(age) + ".log");
    };
    // The oldest kept run goes; every other moves one place back.
    fs::remove(runFile(keptRuns - 1), ec);
    for (int age = keptRuns - 2; age >= 0; --age) fs::rename(runFile(age), runFile(age + 1), ec);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    std::string path = runFile(0).string();
    s.file = std::fopen(path.c_str(), "w");
    s.path = s.file ? path : std::string();
    s.maxBytes = maxBytes;
    s.written = 0;
    return s.file != nullptr;
}

std::string Log::FilePath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.path;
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
