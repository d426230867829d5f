/*
 * Runs child programs and waits for them, either through a shell with stdout read from a pipe and
 * stderr collected in a temporary file, or directly by fork and exec. Both report an exit code, or
 * -1 after a signal.
 */
#include "RunCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    static int count = 0;
    const std::string errPath =
        (std::filesystem::temp_directory_path() /
         ("vexmoor-stderr-" + std::to_string(::getpid()) + "-" + std::to_string(++count)))
            .string();
    // The parentheses make the redirection cover the whole command, so in "a; b" both parts write
    // to the file.
    FILE* pipe = popen(("(" + command + ") 2>" + errPath).c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Out.append(buffer, n);
    // Waits for the shell to end before its stderr file is read.
    int raw = pclose(pipe);
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errPath);
    run.Err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::filesystem::remove(errPath);
    return run;
}

int RunInFolder(const std::filesystem::path& folder, const std::vector<std::string>& argv,
                const std::filesystem::path& stderrLog) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // The child leaves through _exit, so it does not flush buffers copied from the parent.
        if (::chdir(folder.c_str()) != 0) _exit(126);
        if (!std::freopen(stderrLog.c_str(), "w", stderr)) _exit(126);
        std::vector<char*> args;
        for (const std::string& part : argv) args.push_back(const_cast<char*>(part.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
