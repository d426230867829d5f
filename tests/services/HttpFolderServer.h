#pragma once
// Serves a folder over HTTP on 127.0.0.1 with Python's http.server, started for one test and stopped
// (only the process it started) when the test ends. Ready() is false, and the test skipped, when
// python3 is missing.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class HttpFolderServer {
public:
    explicit HttpFolderServer(const std::string& folder) {
        _port = FreePort();
        _pid = ::fork();
        if (_pid == 0) {
            int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            std::string port = std::to_string(_port);
            ::execlp("python3", "python3", "-m", "http.server", port.c_str(), "--bind", "127.0.0.1",
                     "--directory", folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Wait until it listens (or has died): a readiness wait, not a timing assumption of the test.
        for (int attempt = 0; attempt < 500 && !_ready; ++attempt) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                return;
            }
            _ready = Accepts();
            if (!_ready) ::usleep(20000);
        }
    }
    ~HttpFolderServer() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    HttpFolderServer(const HttpFolderServer&) = delete;
    HttpFolderServer& operator=(const HttpFolderServer&) = delete;

    bool Ready() const { return _ready; }
    // The server's address, ending in "/".
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    static int FreePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    bool Accepts() const {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    int _port = 0;
    pid_t _pid = -1;
    bool _ready = false;
};
