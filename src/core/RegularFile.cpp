/*
 * Reads, appends to and overwrites whole files, refusing links, directories, FIFOs and devices.
 * The read, append and write functions get their descriptor from one helper, which checks the kind
 * of the opened file itself, so a path swapped afterwards cannot change the answer. They close
 * that descriptor on each way out. Failure comes back as an empty optional or false, and only
 * opening and reading can fill in an error text.
 */
#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace swish {

namespace {

// Opens without following a link or blocking on a FIFO, and keeps the file only when it is a
// regular one; the descriptor then blocks as usual. -1 otherwise.
int OpenRegular(const std::filesystem::path& path, int flags, std::string* error) {
    const int fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        if (error) *error = path.string() + ": " + (errno == ELOOP ? "is a link" : std::strerror(errno));
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        if (error) *error = path.string() + " is not a regular file";
        return -1;
    }
    // F_SETFL replaces the status flags as a set, so the current ones are read first; otherwise
    // O_APPEND would be lost here.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// One write may take only part of the text: if 6 of 10 bytes go out, the next call starts at
// offset 6 with 4 left. Empty text succeeds without a write.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string* error) {
    const int fd = OpenRegular(path, O_RDONLY, error);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // A file of exactly maxBytes passes.
    if (fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) > maxBytes) {
        close(fd);
        if (error) *error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            if (error) *error = path.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {  // grew while being read
            close(fd);
            if (error) *error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
    }
    close(fd);
    return text;
}

bool AppendRegularFile(const std::filesystem::path& path, const std::string& text) {
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND, nullptr);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, text);
    // Closing comes first in the condition so that it also happens after a failed write.
    return close(fd) == 0 && ok;
}

bool WriteRegularFile(const std::filesystem::path& path, const std::string& text) {
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT, nullptr);
    if (fd < 0) return false;
    // Emptied only here, not by O_TRUNC at opening, so nothing is cut before the kind check has
    // passed.
    const bool ok = ftruncate(fd, 0) == 0 && WriteAll(fd, text);
    return close(fd) == 0 && ok;
}

bool IsRegularFileOrAbsent(const std::filesystem::path& path) {
    struct stat info {};
    // Nothing there (or no way there: opening it then fails with its own reason).
    if (lstat(path.c_str(), &info) != 0) return true;
    // lstat describes a link itself, so a link to a regular file gives false.
    return S_ISREG(info.st_mode);
}

}  // namespace swish
