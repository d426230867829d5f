#pragma once
// The engine log: Info, Warning and Error go to stderr, to a log file in the data folder once one is
// opened, and to every installed sink (tests install one to assert the messages the game writes).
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
