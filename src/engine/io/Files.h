#pragma once
// Whole-file reads and crash-safe writes for everything the game stores (prefs, progress, achievements,
// the download cache). A write goes to a temporary file in the same folder, is flushed to the disk and
// then renamed over the old file, so after a crash either the old or the new contents are there, never
// a half-written file.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // What reading a whole file found. Only Missing means "no such file yet" (a new player, a first
    // start); Failed (no permission, an I/O error, a folder in its place) means the file may well hold
    // something, so it must never be written over on the strength of this read.
    struct ReadResult {
        enum class StatusEnum { Read, Missing, Failed };
        StatusEnum Status = StatusEnum::Missing;
        std::vector<uint8_t> Bytes;
        // Why it failed, e.g. "Permission denied"; empty otherwise.
        std::string Error;
        bool IsRead() const { return Status == StatusEnum::Read; }
        bool IsMissing() const { return Status == StatusEnum::Missing; }
        bool IsFailed() const { return Status == StatusEnum::Failed; }
    };
    static ReadResult Read(const std::string& path);
    // The whole file; none (without a log message: a missing file is often expected) when it cannot be
    // read.
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
    static std::optional<std::string> ReadTextFile(const std::string& path);
    // Replaces path with bytes atomically. False, with a logged error, on failure; the old file is then
    // untouched and no temporary file is left behind.
    static bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes);
    static bool WriteFileAtomic(const std::string& path, std::string_view text);
    // Makes the folder and its parents; true when it exists afterwards.
    static bool CreateFolders(const std::string& path);
    static bool Exists(const std::string& path);
    static bool IsRegularFile(const std::string& path);
    // Removes a file; true when it is gone afterwards (also when it never existed).
    static bool Remove(const std::string& path);
    // Renames from over to (atomic on one file system) and flushes the folder so the rename survives a
    // crash. False, with a logged error, on failure.
    static bool Rename(const std::string& from, const std::string& to);
    // Flushes a folder's entries (renames, new files) to the disk.
    static void SyncFolder(const std::string& folder);
    // Removes the temporary files WriteFileAtomic leaves in folder when a process dies mid-write
    // ("NAME.tmp-PID-N"), except those of processes still running; the number removed.
    static int RemoveStaleTemporaries(const std::string& folder);
    // The folder part of a path ("." when it has none).
    static std::string FolderOf(const std::string& path);

    // Called at the steps of every atomic write (after the temporary file is flushed, after the rename)
    // with the step and the final path; the crash tests stop the process there. None in the game.
    enum class WriteStep { Flushed, Renamed };
    static void SetWriteStepHook(std::function<void(WriteStep, const std::string&)> hook);
};

}  // namespace engine
