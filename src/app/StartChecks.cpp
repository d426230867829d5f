/*
 * Three independent checks, each returning true, or writing one line of reason into error and
 * returning false at the first problem found. On success error keeps whatever it held.
 * CheckDataFolder is the one that touches the disk: it creates the folder when absent and briefly
 * puts a file in it.
 */
#include "app/StartChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>

#include "engine/io/Files.h"

namespace app {

bool CheckScreenSize(int width, int height, std::string& error) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width < 64 || height < 64) {
        error = "--size takes at least 64 pixels a side, not " + size;
        return false;
    }
    // The side limit alone would let 7680x7680 through; its 58982400 pixels exceed the 33177600 of
    // 7680x4320, so the product refuses it, while 4320x7680 passes.
    if (width > MaxScreenSide || height > MaxScreenSide || (long long)width * height > MaxScreenPixels) {
        error = "--size takes at most " + std::to_string(MaxScreenSide) +
                " pixels a side and 7680x4320 pixels in all: " + size + " is larger than any display";
        return false;
    }
    return true;
}

bool CheckDataFolder(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overloads do not throw; a query that fails reads as false here and leaves the
    // decision to the checks below.
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        error = "the data folder '" + folder + "' is a file, not a folder: nothing could be saved";
        return false;
    }
    // Also makes missing parent folders. Its return value is false for a folder that already
    // exists, so the folder is looked at again instead.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        error = "the data folder '" + folder + "' cannot be made" + (ec ? " (" + ec.message() + ")" : "") +
                ": nothing could be saved";
        return false;
    }
    // Writable is what matters: a probe file made and removed at once.
    const std::string probe = folder + "/.write-test-" + std::to_string(::getpid());
    // O_EXCL makes the open fail if the name exists, so no existing file is opened or changed; the
    // process id in the name keeps simultaneous runs apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "the data folder '" + folder + "' cannot be written (" + std::strerror(errno) +
                "): nothing could be saved";
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool CheckClickScript(const std::string& path, std::string& error) {
    engine::Files::ReadResult file = engine::Files::Read(path);
    if (file.IsMissing()) {
        error = "no click script at '" + path + "'";
        return false;
    }
    if (file.IsFailed()) {
        error = "the click script '" + path + "' cannot be read (" + file.Error + ")";
        return false;
    }
    pugi::xml_document document;
    // Only the form of the XML is judged, not its element names. An empty file fails too, since
    // pugixml wants a document element.
    const pugi::xml_parse_result parsed = document.load_buffer(file.Bytes.data(), file.Bytes.size());
    if (!parsed) {
        error = "the click script '" + path + "' is not well-formed XML (" + parsed.description() +
                " at byte " + std::to_string(parsed.offset) + ")";
        return false;
    }
    return true;
}

}  // namespace app
