#pragma once
// Runs a shell command the way a player or a designer starts a program, and keeps what it printed on
// stdout and on stderr apart, with its exit status (-1 when it did not exit by itself).
#include <filesystem>
#include <string>
#include <vector>

struct CommandRun {
    int Status = -1;
    std::string Out, Err;
};

CommandRun RunCommand(const std::string& command);

// Starts the program (argv[0], looked up on PATH) in the folder without a shell, with its stderr
// written to the log file: the way the click-script tests run the game. Its exit status, or -1.
int RunInFolder(const std::filesystem::path& folder, const std::vector<std::string>& argv,
                const std::filesystem::path& stderrLog);
