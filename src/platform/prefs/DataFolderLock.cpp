#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace swish {

namespace {

// The holder writes its process id into the file, for the second copy's message; a few digits.
pid_t ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(text, text + n, pid);
    return ec == std::errc() && pid > 0 && pid < (1L << 30) ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
    DataFolderLock lock;
    const std::string file = (folder / k_FileName).string();
    // Never through a link, never waiting on something that is not a file (a FIFO put there).
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    bool writable = true;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A read-only folder: the lock can still be taken on a file that is already there.
        fd = open(file.c_str(), O_RDONLY | kFlags);
        writable = false;
    }
    if (fd < 0) {
        lock._reason = file + ": " + std::strerror(errno);
        return lock;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        lock._reason = file + " is not a regular file";
        return lock;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            lock._state = State::HeldElsewhere;
            lock._holder = ReadHolder(fd);
        } else {
            lock._reason = file + ": " + std::strerror(error);
        }
        close(fd);
        return lock;
    }
    if (writable) {
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
    lock._fd = fd;
    lock._state = State::Held;
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _state(other._state), _holder(other._holder), _reason(std::move(other._reason)) {
    other._state = State::Unavailable;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) close(_fd);
        _fd = std::exchange(other._fd, -1);
        _state = std::exchange(other._state, State::Unavailable);
        _holder = other._holder;
        _reason = std::move(other._reason);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing the file drops the lock; the file itself stays, so no copy ever races its removal.
    if (_fd >= 0) close(_fd);
}

}  // namespace swish
