// One copy of the game per data folder: a running game holds an advisory lock on a file in its
// data folder, so a second start on the same folder learns that the first one plays there instead
// of writing its stale balances over the other's. The system drops the lock when the process ends,
// however it ends, so a crash never leaves a folder locked. Tools that only read the store take no
// lock and are never refused.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace swish {

class DataFolderLock {
public:
    enum class State {
        Held,         // this process holds the folder
        HeldElsewhere,  // another copy of the game runs on it
        Unavailable,  // the folder (or its lock file) cannot be used: nothing to protect there
    };

    // Tries once, without waiting, to take the lock of `folder` (the folder must exist).
    static DataFolderLock Take(const std::filesystem::path& folder);
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return _state; }
    // The process that holds the folder, when it said (HeldElsewhere); 0 when unknown.
    pid_t holder() const { return _holder; }
    // Why the lock is unavailable.
    const std::string& reason() const { return _reason; }

    // The lock file's name inside the data folder.
    static constexpr const char* k_FileName = "swish.lock";

private:
    DataFolderLock() = default;
    int _fd = -1;
    State _state = State::Unavailable;
    pid_t _holder = 0;
    std::string _reason;
};

}  // namespace swish
