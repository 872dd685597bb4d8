// A real HTTP server on a free loopback port, run on its own thread for the length of a test.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace swish::test {

class LocalHttpServer {
public:
    // One request per connection, so that stopping never waits for an idle keep-alive to expire.
    LocalHttpServer() {
        server.set_tcp_nodelay(true);
        server.set_keep_alive_max_count(1);
    }
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Add handlers to `server` first, then start; returns the port. The socket listens from here
    // on, so requests made at once queue until the thread accepts them.
    int Start() {
        _port = server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { server.listen_after_bind(); });
        // A stop that comes before the accept loop runs would be lost, and the join would hang.
        while (!server.is_running()) std::this_thread::yield();
        return _port;
    }
    void Stop() {
        server.stop();
        if (_thread.joinable()) _thread.join();
    }
    int port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    httplib::Server server;

private:
    int _port = 0;
    std::thread _thread;
};

// A loopback port that accepts connections and never answers: the kernel completes the
// handshake into the listen backlog, and nobody reads.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    int _fd = -1;
    int _port = 0;
};

// A loopback port nobody listens on (bound, then released), so connecting is refused.
int ClosedPort();

}  // namespace swish::test
