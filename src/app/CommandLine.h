#pragma once
// The desktop shell's command-line options.
#include <cstdint>
#include <string>

#include "engine/core/Application.h"

namespace app {

struct CommandLine {
    engine::ApplicationOptions App;
    bool HasSeed = false;
    uint64_t Seed = 0;
    std::string Scene;
    std::string ClicksFile;
    bool Help = false;
};

// False with a one-line reason for an unknown option, a missing value or a malformed one.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
const char* UsageText();

}  // namespace app
