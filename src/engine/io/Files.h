#pragma once
// Whole-file reads and crash-safe writes for everything the game stores (prefs, progress, achievements,
// the download cache). A write goes to a temporary file in the same folder, is flushed to the disk and
// then renamed over the old file, so after a crash either the old or the new contents are there, never
// a half-written file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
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
    // The folder part of a path ("." when it has none).
    static std::string FolderOf(const std::string& path);
};

}  // namespace engine
