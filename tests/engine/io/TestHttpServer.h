#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the download cache's tests: real sockets on a free port,
// one thread per connection. Serves fixed bodies, 404 for anything unknown, bodies cut short (the
// connection drops before the promised length), and stalled bodies that hang until the client gives up.
// Full bodies honour "Range: bytes=N-" (206 with the rest) unless told to ignore ranges; endless bodies
// stream until the client hangs up (bounded by a byte limit, so a test never runs away).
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
    // Sends body without a length and closes the connection: an end the client cannot tell from a cut.
    void ServeWithoutLength(const std::string& path, std::vector<uint8_t> body);
    // Sends bytes without a length until the client hangs up or limit bytes have gone.
    void ServeEndless(const std::string& path, size_t limit = size_t(1) << 30);
    void ServeStatus(const std::string& path, int status);
    // Full bodies then answer a range request with the whole body (200), as some servers do.
    void IgnoreRanges(bool ignore) { _ignoreRanges = ignore; }
    int Hits(const std::string& path);
    // The first byte the last request for path asked for ("Range: bytes=N-"); 0 without a range.
    size_t LastRangeStart(const std::string& path);
    // Body bytes sent for path, in all.
    size_t BytesSent(const std::string& path);

    // A port on 127.0.0.1 where nothing listens.
    static int ClosedPort();

private:
    enum class Kind { Full, Cut, Stalled, NoLength, Endless, Status };
    struct Route {
        Kind kind;
        std::vector<uint8_t> body;
        size_t promised;  // the length promised; the limit of an endless body; the status of Status
    };
    void AcceptLoop();
    void Handle(int fd);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::map<std::string, Route> _routes;
    std::map<std::string, int> _hits;
    std::map<std::string, size_t> _rangeStarts, _sent;
    std::atomic<bool> _ignoreRanges{false};
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};
