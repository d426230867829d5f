#pragma once
// Runs a shell command the way a player or a designer starts a program, and keeps what it printed on
// stdout and on stderr apart, with its exit status (-1 when it did not exit by itself).
#include <string>

struct CommandRun {
    int Status = -1;
    std::string Out, Err;
};

CommandRun RunCommand(const std::string& command);
