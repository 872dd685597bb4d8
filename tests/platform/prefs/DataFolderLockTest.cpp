// The data folder's lock: one holder at a time, dropped with its holder, and never blocking on or
// writing through something that is not a plain file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/DataFolderLock.h"
#include "support/TempDir.h"

namespace swish {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainOnceItLetsGo) {
    test::TempDir dir;
    {
        const DataFolderLock first = DataFolderLock::Take(dir.path());
        ASSERT_EQ(first.state(), State::Held) << first.reason();
        const DataFolderLock second = DataFolderLock::Take(dir.path());
        EXPECT_EQ(second.state(), State::HeldElsewhere);
        EXPECT_EQ(second.holder(), getpid());
    }
    EXPECT_EQ(DataFolderLock::Take(dir.path()).state(), State::Held);
}

// A holder that dies without a word (a crash, a kill) leaves no stale lock behind.
TEST(DataFolderLock, AKilledHolderLeavesTheFolderFree) {
    test::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const DataFolderLock held = DataFolderLock::Take(dir.path());
        const char ok = held.state() == State::Held ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 'y');
    const DataFolderLock meanwhile = DataFolderLock::Take(dir.path());
    EXPECT_EQ(meanwhile.state(), State::HeldElsewhere);
    EXPECT_EQ(meanwhile.holder(), child);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(DataFolderLock::Take(dir.path()).state(), State::Held);
}

TEST(DataFolderLock, ALinkFifoOrFolderInItsPlaceIsRefusedWithoutWaiting) {
    const auto lockFile = [](const test::TempDir& d) { return d / DataFolderLock::k_FileName; };
    {
        test::TempDir dir;
        const auto target = dir / "elsewhere";
        std::ofstream(target) << "keep";
        std::filesystem::create_symlink(target, lockFile(dir));
        const DataFolderLock lock = DataFolderLock::Take(dir.path());
        EXPECT_EQ(lock.state(), State::Unavailable);
        std::ifstream in(target);
        std::string kept;
        in >> kept;
        EXPECT_EQ(kept, "keep") << "the lock wrote through the link";
    }
    {
        test::TempDir dir;
        ASSERT_EQ(mkfifo(lockFile(dir).c_str(), 0644), 0);
        EXPECT_EQ(DataFolderLock::Take(dir.path()).state(), State::Unavailable);
    }
    {
        test::TempDir dir;
        std::filesystem::create_directory(lockFile(dir));
        EXPECT_EQ(DataFolderLock::Take(dir.path()).state(), State::Unavailable);
    }
}

// A folder the player cannot write (nor its lock file) still locks on the file a run left there. Root writes any
// folder, so as root the case is played by a child that has given up root for an ordinary account,
// as the player's own game would run.
TEST(DataFolderLock, AReadOnlyFolderStillLocksOnItsExistingFile) {
    test::TempDir dir;
    { const DataFolderLock once = DataFolderLock::Take(dir.path()); }
    const auto check = [&dir]() -> std::string {
        // The file too, as on a read-only disc or mount: an existing writable file would open for
        // writing whatever its folder allows.
        std::filesystem::permissions(dir / DataFolderLock::k_FileName, std::filesystem::perms::owner_read);
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        if (access(dir.path().c_str(), W_OK) == 0 || access((dir / DataFolderLock::k_FileName).c_str(), W_OK) == 0)
            return "the folder is still writable";
        const DataFolderLock first = DataFolderLock::Take(dir.path());
        if (first.state() != State::Held) return "not held: " + first.reason();
        if (DataFolderLock::Take(dir.path()).state() != State::HeldElsewhere) return "a second holder was let in";
        return "";
    };
    if (geteuid() != 0) {
        EXPECT_EQ(check(), "");
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        return;
    }
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(chown(dir.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown((dir / DataFolderLock::k_FileName).c_str(), kNobody, kNobody), 0);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        std::string why = setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 ? check()
                                                                                                     : "could not leave root";
        if (why.empty()) why = "ok";
        [[maybe_unused]] const ssize_t n = write(report[1], why.data(), why.size());
        _exit(0);
    }
    close(report[1]);
    std::string why;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) why.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    waitpid(child, nullptr, 0);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(why, "ok");
}

}  // namespace
}  // namespace swish
