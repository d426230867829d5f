/*
 * Answers real HTTP requests with bodies, errors, cuts and stalls that a test has registered for a
 * path. One thread accepts connections and starts another for each; that thread reads a single
 * request, copies the route for its path and replies according to the route's Kind. The routes and
 * the per-path counters are shared between the test and these threads and are guarded by _mutex.
 * Loops that wait for input poll for 20 ms and then look at _stop, which lets the destructor join
 * the threads.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Repeats because send may take only part of the data. MSG_NOSIGNAL makes a client that hung up
// show as false here; otherwise SIGPIPE would end the test process.
bool SendAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// Port 0 lets the system pick a free port. Returns a bound socket that is not listening yet and
// that the caller must close, or -1.
int BindLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Asks the socket itself, since the number is unknown after binding to port 0. The address holds
// it in network byte order.
int PortOf(int fd) {
    sockaddr_in addr{};
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    return ntohs(addr.sin_port);
}

}  // namespace

TestHttpServer::TestHttpServer() {
    _listener = BindLoopback(0);
    // The port stays 0 when binding or listening fails.
    if (_listener >= 0 && ::listen(_listener, 16) == 0) _port = PortOf(_listener);
    // Started last, because the thread reads _listener without a lock. If that is -1, poll ignores
    // the negative descriptor and times out, so the loop idles until _stop.
    _acceptor = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    _stop = true;
    // The acceptor is joined first: it is the one that adds to _connections, so after this the
    // list can be walked without the lock. Holding _mutex here would block handlers that still
    // need it, and the joins would never return.
    _acceptor.join();
    for (auto& t : _connections) t.join();
    if (_listener >= 0) ::close(_listener);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void TestHttpServer::Serve(const std::string& path, std::vector<uint8_t> body) {
    std::lock_guard lock(_mutex);
    // Read before the move below, which leaves body without its contents.
    const size_t size = body.size();
    // Replaces an earlier route for the same path. A request already being answered keeps its own
    // copy of the old one.
    _routes[path] = Route{Kind::Full, std::move(body), size};
}

void TestHttpServer::ServeCut(const std::string& path, std::vector<uint8_t> body, size_t promisedLength) {
    std::lock_guard lock(_mutex);
    // The reply announces promisedLength but carries only body, so with a larger promise the
    // client sees the transfer end early.
    _routes[path] = Route{Kind::Cut, std::move(body), promisedLength};
}

void TestHttpServer::ServeStalled(const std::string& path, std::vector<uint8_t> body, size_t promisedLength) {
    std::lock_guard lock(_mutex);
    _routes[path] = Route{Kind::Stalled, std::move(body), promisedLength};
}

void TestHttpServer::ServeWithoutLength(const std::string& path, std::vector<uint8_t> body) {
    std::lock_guard lock(_mutex);
    _routes[path] = Route{Kind::NoLength, std::move(body), 0};
}

void TestHttpServer::ServeEndless(const std::string& path, size_t limit) {
    std::lock_guard lock(_mutex);
    // The promised field holds the limit here. It is checked before each 16 KiB chunk, so a limit
    // of 20000 sends two chunks, 32768 bytes.
    _routes[path] = Route{Kind::Endless, {}, limit};
}

void TestHttpServer::ServeStatus(const std::string& path, int status) {
    std::lock_guard lock(_mutex);
    // The promised field carries the status code for this kind; Handle prints it into the status
    // line.
    _routes[path] = Route{Kind::Status, {}, size_t(status)};
}

int TestHttpServer::Hits(const std::string& path) {
    std::lock_guard lock(_mutex);
    // Indexing adds a zero for a path that was never requested. The count goes up before the reply
    // is sent, so a client that has its answer is already included.
    return _hits[path];
}

size_t TestHttpServer::LastRangeStart(const std::string& path) {
    std::lock_guard lock(_mutex);
    return _rangeStarts[path];
}

size_t TestHttpServer::BytesSent(const std::string& path) {
    std::lock_guard lock(_mutex);
    // Counts body bytes only, and only after SendAll has handed them over; the fixed 404 and
    // status replies are not included.
    return _sent[path];
}

int TestHttpServer::ClosedPort() {
    // Bound but never listening: connections to it are refused.
    static const int fd = BindLoopback(0);
    // The static socket is never closed, so the port stays taken for the life of the process and
    // no other server can start listening on it.
    return PortOf(fd);
}

void TestHttpServer::AcceptLoop() {
    while (!_stop) {
        pollfd p{_listener, POLLIN, 0};
        // The short timeout is what lets the loop notice _stop when no client connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(_mutex);
        _connections.emplace_back([this, fd] { Handle(fd); });
    }
}

void TestHttpServer::Handle(int fd) {
    std::string request;
    char buffer[4096];
    // A request can arrive in several pieces, so reading goes on until the blank line that ends
    // the headers. If the client closes early, whatever has arrived is used.
    while (request.find("\r\n\r\n") == std::string::npos && !_stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
    }
    const size_t start = request.find(' ');
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    // In "GET /menu.hd HTTP/1.1" the spaces are at 3 and 12, which gives the 8 characters
    // "/menu.hd". A request line without two spaces gives an empty path.
    const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);

    size_t rangeStart = 0;
    if (const size_t range = request.find("Range: bytes="); range != std::string::npos)
        rangeStart = std::strtoull(request.c_str() + range + 13, nullptr, 10);

    Route route{Kind::Full, {}, 0};
    bool found = false;
    // Takes the lock itself, so it must not be called while _mutex is held.
    auto sent = [&](size_t n) {
        std::lock_guard lock(_mutex);
        _sent[path] += n;
    };
    {
        // Held only for the counters and the copy of the route. Sending under the lock would let
        // one stalled client block every other connection and the test's own calls.
        std::lock_guard lock(_mutex);
        ++_hits[path];
        _rangeStarts[path] = rangeStart;
        if (auto it = _routes.find(path); it != _routes.end()) {
            route = it->second;
            found = true;
        }
    }
    if (!found) {
        const std::string reply =
            "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
        SendAll(fd, reply.data(), reply.size());
    } else if (route.kind == Kind::Status) {
        const std::string reply = "HTTP/1.1 " + std::to_string(route.promised) +
                                  " Failure\r\nContent-Length: 7\r\nConnection: close\r\n\r\nfailure";
        SendAll(fd, reply.data(), reply.size());
    } else if (route.kind == Kind::NoLength || route.kind == Kind::Endless) {
        // Without a Content-Length, the closing of the connection is what marks the end of the
        // body.
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        SendAll(fd, head.data(), head.size());
        if (route.kind == Kind::NoLength) {
            if (SendAll(fd, route.body.data(), route.body.size())) sent(route.body.size());
        } else {
            std::vector<uint8_t> chunk(16 * 1024, 0x5a);
            // Stops at the limit, when the client hangs up or when the server is being destroyed.
            for (size_t total = 0; total < route.promised && !_stop; total += chunk.size()) {
                if (!SendAll(fd, chunk.data(), chunk.size())) break;
                sent(chunk.size());
            }
        }
    } else if (route.kind == Kind::Full && rangeStart > 0 && !_ignoreRanges) {
        // For a 1000-byte body and "Range: bytes=400-" the reply says "bytes 400-999/1000" with a
        // length of 600. The end of a requested range is ignored; the rest of the body is sent.
        const size_t start = std::min(rangeStart, route.body.size());
        const std::string head =
            "HTTP/1.1 206 Partial Content\r\nContent-Type: application/octet-stream\r\n"
            "Content-Range: bytes " +
            std::to_string(start) + "-" + std::to_string(route.body.size() - 1) + "/" +
            std::to_string(route.body.size()) +
            "\r\nContent-Length: " + std::to_string(route.body.size() - start) +
            "\r\nConnection: close\r\n\r\n";
        if (SendAll(fd, head.data(), head.size()) &&
            SendAll(fd, route.body.data() + start, route.body.size() - start))
            sent(route.body.size() - start);
    } else {
        // Shared by whole, cut and stalled bodies. The header states the promised length, which
        // equals the body's size only for a whole one; a cut body differs just in that the
        // connection closes too soon.
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
            std::to_string(route.promised) + "\r\nConnection: close\r\n\r\n";
        if (SendAll(fd, head.data(), head.size()) && SendAll(fd, route.body.data(), route.body.size()))
            sent(route.body.size());
        if (route.kind == Kind::Stalled) {
            // Hold the connection open, sending nothing, until the client hangs up.
            while (!_stop) {
                pollfd p{fd, POLLIN, 0};
                // Anything the client still sends is thrown away; a result of 0 or less from recv
                // means it has hung up.
                if (::poll(&p, 1, 20) > 0 && ::recv(fd, buffer, sizeof buffer, 0) <= 0) break;
            }
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}
