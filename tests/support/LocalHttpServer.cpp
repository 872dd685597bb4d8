/*
 * Opens loopback sockets on ports the kernel picks: one stays listening for as long as its object
 * lives, the other is closed again so that its number alone is returned.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace swish::test {

namespace {
int BindLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port; getsockname below reads back which one it gave.
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind failed");
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}
}  // namespace

SilentPort::SilentPort() {
    _fd = BindLoopback(_port);
    listen(_fd, 16);
}

SilentPort::~SilentPort() { close(_fd); }

int ClosedPort() {
    int port = 0;
    const int fd = BindLoopback(port);
    close(fd);
    return port;
}

}  // namespace swish::test
