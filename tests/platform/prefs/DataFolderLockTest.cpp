// The data folder's lock: one holder at a time, dropped with its holder, and never blocking on or
// writing through something that is not a plain file.
#include <gtest/gtest.h>

#include <fcntl.h>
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

// A folder the player cannot write still locks on the file a run left there.
TEST(DataFolderLock, AReadOnlyFolderStillLocksOnItsExistingFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only folders";
    test::TempDir dir;
    { const DataFolderLock once = DataFolderLock::Take(dir.path()); }
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        const DataFolderLock first = DataFolderLock::Take(dir.path());
        EXPECT_EQ(first.state(), State::Held) << first.reason();
        EXPECT_EQ(DataFolderLock::Take(dir.path()).state(), State::HeldElsewhere);
    }
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace swish
