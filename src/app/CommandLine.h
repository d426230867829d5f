#pragma once
// The game's command line: the desktop shell's options (the game's own configuration stays static).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Application.h"

namespace app {

struct CommandLine {
    engine::ApplicationOptions App;
    bool HasSeed = false;
    uint64_t Seed = 0;
    std::string Scene;
    std::string ClicksFile;
};

// Parses the command line into out. Nothing when the game goes on; otherwise the exit status: 0 after
// --help or --version (printed on stdout), 2 after a bad option (one line on stderr, its text in error).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& out,
                                    std::string* error = nullptr);

}  // namespace app
