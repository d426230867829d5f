/*
 * Reads and replaces whole files through POSIX calls and clears up after interrupted writes. Read
 * tells a missing file from a failed one; ReadFile and ReadTextFile reduce both to nullopt.
 * WriteFileAtomic fills a temporary beside the target, flushes it, renames it over the target and
 * flushes the folder, in that order. RemoveStaleTemporaries recognises leftovers by the name
 * pattern used there, so the two must change together.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Call it before anything else that may set errno, such as close.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Room for a path and the suffix of its temporary.
constexpr size_t NameRoom = 4096 + 32;

// Flushes the folder holding path, its name made in room (NameRoom bytes), as FolderOf spells it.
void SyncFolderOf(const std::string& path, char* room) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        std::strcpy(room, ".");
    } else {
        // For a file directly under the root the slash itself is the folder: "/a" gives "/", "a/b"
        // gives "a".
        const size_t length = slash == 0 ? 1 : slash;
        if (length >= NameRoom) return;
        std::memcpy(room, path.data(), length);
        room[length] = '\0';
    }
    const int fd = ::open(room, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so a folder that cannot be opened is not
    // reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes all of bytes, retrying short writes and interruptions.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was taken.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

// A missing file returns the result untouched; only a complete read sets the status to Read, and a
// failure discards the bytes gathered so far.
Files::ReadResult Files::Read(const std::string& path) {
    ReadResult result;
    auto fail = [&](std::string error) {
        result.Status = ReadResult::StatusEnum::Failed;
        result.Error = std::move(error);
        result.Bytes.clear();
        return std::move(result);
    };
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before the file type could
    // be checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A path whose folder is a file cannot hold a file either: nothing there to lose.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        return fail(ErrnoText());
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The text is taken before close, which may change errno.
        std::string error = ErrnoText();
        ::close(fd);
        return fail(error);
    }
    // Tested on the open descriptor, so the answer is about the same file that is read below.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "a folder is in its place" : "not a regular file");
    }
    // The size is just a hint for the allocation; the loop reads to the end even if the file has
    // grown since.
    result.Bytes.reserve(size_t(st.st_size));
    uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string error = ErrnoText();
            ::close(fd);
            return fail(error);
        }
        if (n == 0) break;
        result.Bytes.insert(result.Bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    result.Status = ReadResult::StatusEnum::Read;
    return result;
}

std::optional<std::vector<uint8_t>> Files::ReadFile(const std::string& path) {
    ReadResult result = Read(path);
    if (result.IsRead()) return std::move(result.Bytes);
    // A missing file and a folder are not logged. The folder is recognised by that word in Read's
    // error text, so the wording there matters.
    if (result.IsFailed() && result.Error.find("folder") == std::string::npos)
        Log::Error("Could not read " + path + ": " + result.Error);
    return std::nullopt;
}

std::optional<std::string> Files::ReadTextFile(const std::string& path) {
    auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

namespace {

// A static inside the function exists from its first use, whatever the order in which other
// statics are set up.
std::function<void(Files::WriteStep, const std::string&)>& StepHook() {
    static std::function<void(Files::WriteStep, const std::string&)> hook;
    return hook;
}

}  // namespace

void Files::SetWriteStepHook(std::function<void(WriteStep, const std::string&)> hook) {
    StepHook() = std::move(hook);
}

bool Files::WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    // Together with the process id, this gives concurrent saves of one path different temporaries.
    static std::atomic<unsigned> counter{0};
    // The temporary's name and the folder are spelt out on the stack: the save queue's thread saves
    // without allocating while the game plays.
    char temp[NameRoom];
    const int length = std::snprintf(temp, sizeof temp, "%s.tmp-%ld-%u", path.c_str(), long(::getpid()),
                                     counter.fetch_add(1));
    // snprintf returns the length it needed, so a value at or above the buffer size means the name
    // was cut.
    if (length < 0 || size_t(length) >= sizeof temp) {
        Log::Error("Could not write " + path + ": the name is too long");
        return false;
    }
    // O_EXCL makes an existing file of that name an error instead of writing into it.
    const int fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not write " + path + ": " + ErrnoText());
        return false;
    }
    bool good = WriteAll(fd, bytes.data(), bytes.size());
    std::string failure = good ? "" : ErrnoText();
    // The data must reach the disk before the rename, or a power loss could leave the final name
    // on incomplete contents.
    if (good && ::fsync(fd) != 0) {
        good = false;
        failure = ErrnoText();
    }
    // The descriptor is closed in either case, but an earlier failure keeps its own text.
    if (::close(fd) != 0 && good) {
        good = false;
        failure = ErrnoText();
    }
    if (good && StepHook()) StepHook()(WriteStep::Flushed, path);
    // The temporary is in the target's folder, so the rename replaces the target in one step.
    if (good && ::rename(temp, path.c_str()) != 0) {
        good = false;
        failure = ErrnoText();
    }
    if (!good) {
        ::unlink(temp);
        Log::Error("Could not write " + path + ": " + failure);
        return false;
    }
    // temp is reused as working space, its name being no longer needed. The flush makes the rename
    // itself last through a crash.
    SyncFolderOf(path, temp);
    if (StepHook()) StepHook()(WriteStep::Renamed, path);
    return true;
}

bool Files::WriteFileAtomic(const std::string& path, std::string_view text) {
    return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Files::CreateFolders(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The result rests on the folder being there, not on ec, so one that already existed counts as
    // success.
    if (std::filesystem::is_directory(path, ec)) return true;
    Log::Error("Could not create the folder " + path);
    return false;
}

// An error while looking, such as a folder without access, also gives false.
bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Files::Remove(const std::string& path) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error("Could not remove " + path + ": " + ErrnoText());
    return false;
}

bool Files::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Log::Error("Could not rename " + from + " to " + to + ": " + ErrnoText());
        return false;
    }
    SyncFolder(FolderOf(to));
    return true;
}

void Files::SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int Files::RemoveStaleTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened gives an end iterator, so the loop is skipped and 0 returned.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The last mark counts, since NAME may contain one too. "a.sav.tmp-123-4" has its mark at
        // 5, leaving "123-4".
        const size_t mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        // NAME.tmp-PID-N with both numbers in digits, nothing else.
        const std::string_view rest = std::string_view(name).substr(mark + 5);
        const size_t dash = rest.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) continue;
        auto digits = [](std::string_view s) {
            // Ten digits are enough for a 32-bit counter, whose largest value is 4294967295.
            return s.find_first_not_of("0123456789") == std::string_view::npos && s.size() <= 10;
        };
        if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) continue;
        const long pid = std::stol(std::string(rest.substr(0, dash)));
        // Another thread of this process may still be writing it.
        if (pid == long(::getpid())) continue;
        // Signal 0 sends nothing and just tests whether the process exists; EPERM means it does,
        // under another user. Its temporaries may still be in use.
        if (pid > 0 && pid <= INT32_MAX && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) continue;
        if (!entry.is_regular_file(ec)) continue;
        if (Remove(entry.path().string())) ++removed;
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) +
                  " temporary file(s) left by an interrupted save in " + folder);
    return removed;
}

// "a/b.txt" gives "a", "/b" gives "/" and "b" gives ".", so the result can be opened as a folder
// in each case.
std::string Files::FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace engine
