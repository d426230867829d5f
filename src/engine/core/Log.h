#pragma once
// The engine log: Info, Warning and Error go to stderr, to the run's log file once one is opened (each
// line timestamped), and to every installed sink (tests install one to assert the messages the game
// writes). A run's file is bounded: past its limit one line says so and the rest goes to stderr only; the
// files of the last few runs are kept beside it.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }
    static void Write(Level level, std::string_view message);

    // Opens (appends to) the log file; an empty path closes it.
    static void OpenFile(const std::string& path);
    // Starts this run's log as folder/name.log: the file of the run before becomes name.1.log, and so on,
    // keeping keptRuns files in all; the new file takes at most maxBytes. False when it can't be written.
    static bool OpenRunFile(const std::string& folder, const std::string& name, int keptRuns, long maxBytes);
    // The file the log writes to; empty when none is open.
    static std::string FilePath();
    static void SetEchoToStderr(bool echo);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every message while alive; for tests.
class LogCapture {
public:
    struct Entry {
        Log::Level Level;
        std::string Message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<Entry>& Entries() const { return _entries; }
    bool Contains(std::string_view text) const;
    bool Contains(Log::Level level, std::string_view text) const;
    int Count(Log::Level level) const;
    void Clear() { _entries.clear(); }

private:
    int _id;
    std::vector<Entry> _entries;
};

}  // namespace engine
