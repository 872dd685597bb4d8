// The store killed at random moments: a child process plays frames that change several keys each,
// the parent kills it with SIGKILL and checks what is on disk.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Behaviour.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// The values frame n leaves behind; every frame's keys must agree on one n.
std::string TextOf(int n) { return "frame " + std::to_string(n) + " " + std::string(static_cast<std::size_t>(n % 700), 'x'); }
float FloatOf(int n) { return static_cast<float>(n) * 0.25f; }

// Enough keys a frame that a kill often lands inside the frame's transaction.
constexpr int kCounters = 40;

// Changes the frame's keys in Update, as game code does.
class FrameWriter : public Behaviour {
public:
    int frame = 0;
    void Update() override {
        ++frame;
        PlayerPrefs::SetInt("frame", frame);
        PlayerPrefs::SetString("text", TextOf(frame));
        PlayerPrefs::SetFloat("float", FloatOf(frame));
        for (int i = 0; i < kCounters; ++i) PlayerPrefs::SetInt("Counter_" + std::to_string(i), frame);
    }
};

// Runs in the child: frames forever, telling the parent each frame number once it is committed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& file, int reportFd) {
    PrefStore store(file);
    PlayerPrefs::Use(&store);
    test::TestEngine t;
    PrefStoreBinding binding(t.engine);
    auto* writer = t.engine.CreateObject("writer")->AddComponent<FrameWriter>();
    writer->frame = store.GetInt("frame");
    // After the store's own flush hook, once its thread has written the frame, so the number is on
    // disk when the parent hears it.
    t.engine.AddHook(EnginePhase::Flush, [&] {
        store.WaitIdle();
        const int committed = store.GetInt("frame");
        if (write(reportFd, &committed, sizeof committed) != sizeof committed) _exit(3);
    }, 2000);
    for (;;) t.Step();
}

std::string IntegrityOf(const std::filesystem::path& file) {
    std::string verdict = "no answer";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return verdict;
}

TEST(PrefStoreCrashTest, SigkillAtRandomMomentsLosesNothingCommittedAndHalfAppliesNothing) {
    test::TempDir dir;
    const auto file = dir / "prefs.db";
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    constexpr int kKills = 100;
    int lastCommitted = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayUntilKilled(file, fds[1]);
        }
        close(fds[1]);
        // Kill after a random number of committed frames, sometimes before the first commit of the
        // run; the child keeps playing meanwhile, so the kill lands anywhere inside a frame.
        const int framesToWait = std::uniform_int_distribution<int>(0, 40)(rng);
        int heard = 0, frame = 0;
        while (heard < framesToWait && read(fds[0], &frame, sizeof frame) == sizeof frame) {
            ++heard;
            ASSERT_GT(frame, lastCommitted) << "frames are numbered on from what was stored";
            lastCommitted = frame;
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child died on its own, status " << status << ", kill " << kill;
        // Frames committed after the last report the parent read still count.
        while (read(fds[0], &frame, sizeof frame) == sizeof frame) lastCommitted = frame;
        close(fds[0]);

        SCOPED_TRACE("kill " + std::to_string(kill));
        ASSERT_EQ(IntegrityOf(file), "ok");
        PrefStore store(file);
        const int stored = store.GetInt("frame");
        // Committed frames are all there; the frame being written when the kill came may be too.
        ASSERT_GE(stored, lastCommitted);
        ASSERT_LE(stored, lastCommitted + 1);
        if (stored == 0) continue;
        ASSERT_EQ(store.GetString("text"), TextOf(stored)) << "keys of one frame disagree";
        ASSERT_EQ(store.GetFloat("float"), FloatOf(stored));
        for (int i = 0; i < kCounters; ++i) ASSERT_EQ(store.GetInt("Counter_" + std::to_string(i)), stored) << i;
        lastCommitted = stored;
    }
}

}  // namespace
}  // namespace swish
