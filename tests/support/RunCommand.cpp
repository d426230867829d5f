#include "RunCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    static int count = 0;
    const std::string errPath =
        (std::filesystem::temp_directory_path() /
         ("vexmoor-stderr-" + std::to_string(::getpid()) + "-" + std::to_string(++count)))
            .string();
    FILE* pipe = popen(("(" + command + ") 2>" + errPath).c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Out.append(buffer, n);
    int raw = pclose(pipe);
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errPath);
    run.Err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::filesystem::remove(errPath);
    return run;
}
