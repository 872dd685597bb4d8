/*
 * Points file descriptor 2 at /dev/null between construction and destruction, keeping a duplicate
 * of the old descriptor to put back.
 */
#include "platform/runtime/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace swish {

QuietStandardError::QuietStandardError() {
    if (const char* v = std::getenv("SWISH_DEBUG"); v && *v && std::string_view(v) != "0") return;
    // Text still buffered would otherwise follow the descriptor to /dev/null.
    std::fflush(stderr);
    _saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (_saved < 0 || null < 0) {
        if (null >= 0) ::close(null);
        if (_saved >= 0) ::close(_saved);
        _saved = -1;
        return;
    }
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

QuietStandardError::~QuietStandardError() {
    // Negative when nothing was redirected, so nothing is restored.
    if (_saved < 0) return;
    std::fflush(stderr);
    ::dup2(_saved, STDERR_FILENO);
    ::close(_saved);
}

}  // namespace swish
