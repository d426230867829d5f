#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the download cache's tests: real sockets on a free port,
// one thread per connection. Serves fixed bodies, 404 for anything unknown, bodies cut short (the
// connection drops before the promised length), and stalled bodies that hang until the client gives up.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const;
    void Serve(const std::string& path, std::vector<uint8_t> body);
    // Promises promisedLength bytes, sends body, then closes the connection.
    void ServeCut(const std::string& path, std::vector<uint8_t> body, size_t promisedLength);
    // Promises promisedLength bytes, sends body, then waits until the client hangs up.
    void ServeStalled(const std::string& path, std::vector<uint8_t> body, size_t promisedLength);
    int Hits(const std::string& path);

    // A port on 127.0.0.1 where nothing listens.
    static int ClosedPort();

private:
    enum class Kind { Full, Cut, Stalled };
    struct Route {
        Kind kind;
        std::vector<uint8_t> body;
        size_t promised;
    };
    void AcceptLoop();
    void Handle(int fd);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::map<std::string, Route> _routes;
    std::map<std::string, int> _hits;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};
