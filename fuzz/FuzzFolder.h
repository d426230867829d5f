#pragma once
// The fuzz target's own folder for the player's files: made on first use under /dev/shm (or /tmp) and
// removed with everything in it when the process exits. The log's echo to stderr is switched off at the
// same time, so that it does not drown the fuzzer's own output.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

// name: the folder's prefix, e.g. "vexmoor-prefs-fuzz"; only the first call's is used.
inline const std::string& FuzzFolder(const char* name) {
    static const std::string folder = [name] {
        const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/" + name + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        engine::Log::SetEchoToStderr(false);
        return pattern;
    }();
    // Registered after the folder's name exists, so it runs before the name is destroyed.
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)cleanup;
    return folder;
}
