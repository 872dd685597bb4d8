/*
 * Exercises PrefStore against real database files: the tests change values through the store, then
 * judge the result through a second SQLite connection or by opening the file again. Set calls
 * change what reads return at once, Flush passes the changes to a background thread, and WaitIdle
 * must come before a check of the file through the raw connection, unless closing, pausing or
 * quitting has already done the waiting. The later tests bring in locked files, damaged files and
 * a small mounted disk that is full or read-only, to see that changes are held, reported and
 * written afterwards. The last test covers how the data directory is chosen from the environment.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <thread>
#include <cmath>
#include <fstream>

#include "core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// A second, raw connection to a store file: what is really on disk, independent of the cache.
class RawDb {
public:
    // sqlite3_open creates a database where there is none, which the "another program's database"
    // case uses to build its file from scratch.
    explicit RawDb(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &_db); }
    ~RawDb() { sqlite3_close(_db); }
    // Gives the first column of the first row as text, so a stored integer 1 comes back as "1". No
    // row, a NULL and an empty text all give "", while SQL that cannot be prepared gives "error:
    // ...", so a missing table is not mistaken for a missing row.
    std::string Query(const std::string& sql) const {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return "error: " + std::string(sqlite3_errmsg(_db));
        if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Finalizing ends the read, so this connection keeps no old snapshot and the next query
        // sees whatever has been committed since.
        sqlite3_finalize(s);
        return out;
    }
    // A "BEGIN IMMEDIATE" run here stays open on this connection, and keeps its write lock, until
    // a later call runs "COMMIT".
    void Exec(const std::string& sql) const { sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
};

// The C++ type of each value picks the kind that is stored: 1250 is an int, 0.1f a float, and
// texts are spelled as std::string.
struct StoredCase {
    const char* name;
    std::string key;
    PrefValue value;
};

class PrefStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Built from dir, so it has to be declared after it: members are initialised in the order of
    // declaration.
    std::filesystem::path file = dir / "prefs.db";
};

TEST_F(PrefStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    // The edges are both ends of int, a very small and an infinite float, SQL quoting in a key,
    // and a text with a zero byte. That last one is built with its length, 3, because without it
    // the string would end after "a".
    const std::vector<StoredCase> cases = {
        {"int", "Coin_Count", 1250},
        {"negative int", "Delta", -7},
        {"largest int", "Max", INT_MAX},
        {"smallest int", "Min", INT_MIN},
        {"float", "Swipe_Sensitivity", 0.1f},
        {"tiny float", "Tiny", 1.0e-30f},
        {"infinite float", "Far", INFINITY},
        {"text", "PlayerName", std::string("Mia")},
        {"empty text", "Empty", std::string()},
        {"quotes and unicode", "Name'); DROP TABLE prefs;--", std::string("冠军 \"it's\" \n line")},
        {"text with a zero byte", "Zero", std::string("a\0b", 3)},
        {"composed key", "Level_Star_12", 3},
    };
    {
        PrefStore store(file);
        for (const auto& c : cases) std::visit([&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // T is the decayed type because v arrives as a const reference, which would match
            // neither int nor float. Each kind goes through its own setter, as a caller would do
            // it.
            if constexpr (std::is_same_v<T, int>) store.SetInt(c.key, v);
            else if constexpr (std::is_same_v<T, float>) store.SetFloat(c.key, v);
            else store.SetString(c.key, v);
        }, c.value);
        store.Flush();
    }
    // The first store is gone by now, so these values come from the file and not from its cache.
    PrefStore store(file);
    EXPECT_EQ(store.values().size(), cases.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store.HasKey(c.key));
        // Comparing the variants checks the kind as well as the value: an int 3 that came back as
        // a float 3 would fail. The size check above rules out extra keys.
        EXPECT_EQ(store.values().at(c.key), c.value);
    }
}

TEST_F(PrefStoreTest, ReadsGiveTheDefaultWhenAbsentOrOfAnotherType) {
    PrefStore store(file);
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetInt("f", 42), 42);
    EXPECT_EQ(store.GetInt("s", 42), 42);
    // Numbers are not converted between kinds: the int 5 read as a float gives the default 9.5,
    // not 5.0.
    EXPECT_EQ(store.GetFloat("i", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("i", "dflt"), "dflt");
    EXPECT_EQ(store.GetInt("i", 42), 5);
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    EXPECT_EQ(store.GetString("s"), "text");
    // A key changes type when written with another.
    store.SetString("i", "now text");
    store.Flush();
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetString("i"), "now text");
    // The int 5 is gone from the file too, so writing the text replaced the old value instead of
    // adding a second one.
    EXPECT_EQ(reopened.GetInt("i", -1), -1);
}

TEST_F(PrefStoreTest, BooleansAreTheIntOneOrZero) {
    PlayerPrefs::Use(nullptr);
    // PlayerPrefs is reached through static calls, so its values are shared by the tests of a
    // process; clearing them before and after keeps this test apart from the others.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetBool("b", true);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
    PlayerPrefs::SetInt("b", 2);
    EXPECT_FALSE(PlayerPrefs::GetBool("b", true));  // only 1 reads as true
    EXPECT_TRUE(PlayerPrefs::GetBool("absent", true));
    PlayerPrefs::DeleteAll();
}

TEST_F(PrefStoreTest, NothingReachesTheFileBeforeAFlushAndEverythingAfter) {
    PrefStore store(file);
    store.SetInt("a", 1);
    RawDb raw(file);
    // The answer is empty and does not start with "error:", so the table is already there and only
    // the row is missing.
    EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='a'"), "");
    store.Flush();
    // Flush does not promise that the commit is done when it returns; without this wait the query
    // below could run too early.
    store.WaitIdle();
    EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='a'"), "1");
}

TEST_F(PrefStoreTest, UnchangedValuesAreNotWrittenAgain) {
    PrefStore store(file);
    store.SetInt("a", 1);
    store.SetString("s", "x");
    store.Flush();
    store.WaitIdle();
    RawDb raw(file);
    // Marks the rows behind the store's back: a rewrite of the same values would undo the marks.
    raw.Exec("UPDATE prefs SET value = 99 WHERE key = 'a'");
    raw.Exec("UPDATE prefs SET value = 'marked' WHERE key = 's'");
    store.SetInt("a", 1);
    store.SetString("s", "x");
    // A new value is compared with what the store holds in memory, not with the file, so the
    // marked rows do not count as a difference.
    EXPECT_EQ(store.pendingChanges(), 0u);
    store.Flush();
    store.WaitIdle();
    EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='a'"), "99");
    EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='s'"), "marked");
    store.SetInt("a", 2);
    EXPECT_EQ(store.pendingChanges(), 1u);
    store.Flush();
    store.WaitIdle();
    EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='a'"), "2");
    // Only the changed key was written: a flush that rewrote all values would have put "x" back
    // here.
    EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='s'"), "marked");
}

TEST_F(PrefStoreTest, ChangesWaitWhileAnotherProgramHoldsTheFile) {
    PrefStore store(file);
    store.SetInt("a", 1);
    store.Flush();
    store.WaitIdle();
    RawDb other(file);
    // Takes the write lock without writing anything, so the store's commits are refused while
    // reading still works.
    other.Exec("BEGIN IMMEDIATE");
    LogCapture log;
    store.SetInt("a", 2);
    // This key was never stored, so deleting it queues nothing: the two pending changes counted
    // below are "a" and "b".
    store.DeleteKey("gone");
    store.SetString("b", "kept");
    store.Flush();  // finds the file busy: nothing is lost, nothing is said
    store.WaitIdle();
    EXPECT_EQ(store.pendingChanges(), 2u);
    EXPECT_TRUE(log.Lines().empty());
    other.Exec("COMMIT");
    store.Flush();
    store.WaitIdle();
    EXPECT_EQ(store.pendingChanges(), 0u);
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key='a'"), "2");
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key='b'"), "kept");
}

TEST_F(PrefStoreTest, AStreamOfFlushesReachesTheFileInOrderAndWholeFrames) {
    PrefStore store(file);
    RawDb raw(file);
    constexpr int kKeys = 6;
    int lastSeen = 0;
    // There is no WaitIdle in the loop, so the thread may fall behind and later frames arrive
    // while earlier ones are still waiting.
    for (int frame = 1; frame <= 3000; ++frame) {
        for (int k = 0; k < kKeys; ++k) store.SetInt("K_" + std::to_string(k), frame);
        // Deletions, a delete of everything and writes after it, all in the same stream.
        if (frame % 7 == 0) store.DeleteKey("Sometimes");
        // The last frame that touches this key is 2999, as 2999 % 7 is 3, while 3000 % 7 is 4. The
        // key therefore ends as "frame 2999", a write that follows a long row of deletions and
        // writes.
        if (frame % 7 == 3) store.SetString("Sometimes", "frame " + std::to_string(frame));
        if (frame == 1500) {
            store.DeleteAll();
            // Written again after the deletion so that frame 1500 is whole as well: the reader
            // must find the six keys at one value, not a gap.
            for (int k = 0; k < kKeys; ++k) store.SetInt("K_" + std::to_string(k), frame);
        }
        // Ten keys that live only until the DeleteAll in frame 1500. Any of them left at the end
        // would mean that an older write was applied after the deletion.
        if (frame < 1500) store.SetInt("Before_" + std::to_string(frame % 10), frame);
        store.Flush();
        // A reader in the middle of the stream sees one whole frame, never older than the last.
        if (frame % 10 == 0) {
            // One SELECT reads one snapshot, so both ends of the range belong to the same commit.
            // The underscore is escaped because LIKE takes a bare one as any character. With no
            // matching rows min and max are NULL, the joined text is NULL too, and Query gives "".
            const std::string range = raw.Query("SELECT min(value) || ' ' || max(value) FROM prefs WHERE key LIKE 'K\\_%' ESCAPE '\\'");
            if (range.empty()) continue;  // nothing committed yet
            // For "1490 1490" the first stoi stops at the space, and the second starts just after
            // it.
            const int low = std::stoi(range), high = std::stoi(range.substr(range.find(' ') + 1));
            ASSERT_EQ(low, high) << "a frame's keys are written together, at frame " << frame;
            ASSERT_GE(low, lastSeen) << "an older frame overwrote a newer one";
            ASSERT_LE(low, frame);
            lastSeen = low;
        }
    }
    store.WaitIdle();
    EXPECT_EQ(store.pendingChanges(), 0u);
    EXPECT_GT(store.backgroundCommits(), 0);
    // The file holds exactly what the game holds.
    EXPECT_EQ(raw.Query("SELECT count(*) FROM prefs"), std::to_string(store.values().size()));
    EXPECT_EQ(raw.Query("SELECT count(*) FROM prefs WHERE key LIKE 'Before%'"), "0");
    EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='K_5'"), "3000");
    EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='Sometimes'"), store.GetString("Sometimes"));
    PrefStore reopened(file);
    // Compares every key with its kind and value, where the queries above look only at a few.
    EXPECT_EQ(reopened.values(), store.values());
}

TEST_F(PrefStoreTest, ClosingWritesEverythingStillQueued) {
    {
        PrefStore store(file);
        for (int frame = 1; frame <= 2000; ++frame) {
            store.SetInt("frame", frame);
            store.SetString("text_" + std::to_string(frame % 50), std::string(static_cast<std::size_t>(frame % 300), 't'));
            store.Flush();
        }
        store.SetInt("unflushed", 1);
    }  // no wait: the store closes with its thread still behind
    PrefStore store(file);
    EXPECT_EQ(store.GetInt("frame"), 2000);
    // Key "text_49" was last written in frame 1999, as 1999 % 50 is 49, with 1999 % 300 = 199
    // characters. An older write landing last would leave another length.
    EXPECT_EQ(store.GetString("text_49").size(), 1999u % 300u);
    EXPECT_EQ(store.GetInt("unflushed"), 1);
}

TEST_F(PrefStoreTest, ABusyFileHoldsTheChangesWithoutHoldingUpTheFrames) {
    PrefStore store(file);
    store.SetInt("frame", 0);
    store.Flush();
    store.WaitIdle();
    RawDb other(file);
    other.Exec("BEGIN IMMEDIATE");
    LogCapture log;
    // Taken after WaitIdle, so the commit of frame 0 is already counted and any rise during the
    // lock would be a real write.
    const int commitsBefore = store.backgroundCommits();
    for (int frame = 1; frame <= 200; ++frame) {
        store.SetInt("frame", frame);
        store.SetString("name", "frame " + std::to_string(frame));
        store.Flush();
        EXPECT_EQ(store.GetInt("frame"), frame) << "reads see the newest value at once";
    }
    store.WaitIdle();
    EXPECT_EQ(store.backgroundCommits(), commitsBefore);
    // 200 frames changed the same two keys, "frame" and "name", and only the newest value of each
    // is still waiting.
    EXPECT_EQ(store.pendingChanges(), 2u) << "the waiting frames are one set of changes";
    EXPECT_FALSE(store.savingFails());
    EXPECT_TRUE(log.Lines().empty());
    other.Exec("COMMIT");
    store.Flush();  // nothing new: the next frame's flush tries again by itself
    store.WaitIdle();
    EXPECT_EQ(store.pendingChanges(), 0u);
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key='frame'"), "200");
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key='name'"), "frame 200");
}

TEST_F(PrefStoreTest, AFileBusyForLongIsReportedOnceAndItsRecoveryToo) {
    PrefStore store(file);
    RawDb other(file);
    other.Exec("BEGIN IMMEDIATE");
    LogCapture log;
    // Each try gives the lock a few milliseconds; past a couple of seconds of tries it is news.
    for (int frame = 1; frame <= 130; ++frame) {
        store.SetInt("frame", frame);
        store.Flush();
        // Waiting in each frame makes every flush a try of its own. Without it the frames could
        // merge into far fewer tries and the failure might not last long enough to be reported.
        store.WaitIdle();
    }
    EXPECT_TRUE(store.savingFails());
    // One line for the whole spell of failed tries, not one a frame.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot write")) << log.Lines()[0];
    other.Exec("COMMIT");
    store.Flush();
    store.WaitIdle();
    EXPECT_FALSE(store.savingFails());
    EXPECT_TRUE(log.Contains("works again"));
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key='frame'"), "130");
}

TEST_F(PrefStoreTest, StoresOnTheSameFileShareItsWritesInOrder) {
    // Held by pointer so that it can be closed while the second store stays open.
    auto first = std::make_unique<PrefStore>(file);
    first->SetInt("coins", 10);
    first->Flush();
    // Opened while the first store's write may still be on its way: it reads it all the same.
    PrefStore second(dir / "." / "prefs.db");
    EXPECT_EQ(second.GetInt("coins"), 10);
    first->SetInt("coins", 20);
    first->Flush();
    second.SetInt("coins", 30);
    second.Flush();
    // Left unflushed on purpose, so closing has to write it. That closing write must not bring
    // back the first store's own 20 for "coins", which the second has since set to 30.
    first->SetString("only_first", "a");
    first.reset();  // writes its changes, leaves the file open for the second
    EXPECT_EQ(RawDb(file).Query("SELECT value FROM prefs WHERE key='coins'"), "30");
    EXPECT_EQ(RawDb(file).Query("SELECT value FROM prefs WHERE key='only_first'"), "a");
    second.SetInt("coins", 40);
    second.Flush();
    second.WaitIdle();
    EXPECT_EQ(RawDb(file).Query("SELECT value FROM prefs WHERE key='coins'"), "40");
}

TEST_F(PrefStoreTest, DeletionsReachTheFile) {
    {
        PrefStore store(file);
        for (const char* k : {"a", "b", "c"}) store.SetInt(k, 1);
        store.Flush();
        // The first flush may still be on its way, so this also checks order: a deletion that
        // overtook the write of "b" would leave the key in the file.
        store.DeleteKey("b");
        store.Flush();
    }
    {
        PrefStore store(file);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        // Delete everything, then write again in the same frame: only the new value remains.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("after", 7);
        store.Flush();
    }
    PrefStore store(file);
    EXPECT_EQ(store.values().size(), 1u);
    EXPECT_EQ(store.GetInt("after"), 7);
}

TEST_F(PrefStoreTest, ClosingFlushesAndLeavesNoLogBehind) {
    {
        PrefStore store(file);
        store.SetInt("unflushed", 3);
    }
    EXPECT_EQ(PrefStore(file).GetInt("unflushed"), 3);
    const std::filesystem::path wal = file.string() + "-wal";
    // Both outcomes count as clean closing: SQLite normally removes the log with the last
    // connection, and a log of zero bytes holds no frames. The temporary store above has closed by
    // this point too.
    EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);
}

TEST_F(PrefStoreTest, ALongRunOfFramesKeepsTheLogBounded) {
    PrefStore store(file);
    const std::filesystem::path wal = file.string() + "-wal";
    // Without checkpoints these frames would leave a log of about 40 MB.
    for (int frame = 1; frame <= 10000; ++frame) {
        store.SetInt("Coin_Count", frame);
        store.SetFloat("MP", static_cast<float>(frame));
        store.SetString("Last", std::to_string(frame));
        store.Flush();
        store.WaitIdle();  // one commit a frame, as in play: the log grows by every frame
    }
    // WaitIdle does not promise that a checkpoint has run, so the test polls for one and gives up
    // after 20 seconds instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (store.backgroundCheckpoints() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_GT(store.backgroundCheckpoints(), 0);
    // 20u << 20 is 20971520 bytes, about half of what the log would reach if it only grew.
    EXPECT_LT(std::filesystem::file_size(wal), 20u << 20);
    EXPECT_EQ(RawDb(file).Query("SELECT value FROM prefs WHERE key='Coin_Count'"), "10000");
}

TEST_F(PrefStoreTest, NaNIsRefusedAndTheOldValueKept) {
    LogCapture log;
    PrefStore store(file);
    store.SetFloat("f", 1.5f);
    store.SetFloat("f", std::nanf(""));
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    EXPECT_TRUE(log.Contains("NaN"));
    store.Flush();
    // A second store opened right after Flush reads the first one's writes even if they are still
    // under way, so no WaitIdle is needed here.
    EXPECT_EQ(PrefStore(file).GetFloat("f"), 1.5f);
}

TEST_F(PrefStoreTest, StoredValuesOfAnUnknownKindAreSkippedWithALogLine) {
    {
        PrefStore store(file);
        store.SetInt("good", 1);
    }
    {
        RawDb raw(file);
        // Neither row fits a kind the store knows: one is a blob, and 9999999999 is beyond the
        // largest int, 2147483647.
        raw.Exec("INSERT INTO prefs VALUES ('blob', x'0102'), ('huge', 9999999999)");
    }
    LogCapture log;
    PrefStore store(file);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("blob"));
    // The default shows that the number was skipped and not cut down: its low 32 bits alone would
    // read as 1410065407.
    EXPECT_EQ(store.GetInt("huge", -1), -1);
    EXPECT_TRUE(log.Contains("blob"));
    EXPECT_TRUE(log.Contains("huge"));
}

// damage is called with a path where nothing exists yet and must leave an unusable file there.
struct BrokenFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
};

TEST_F(PrefStoreTest, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
    auto write = [](const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };
    const std::vector<BrokenFileCase> cases = {
        {"text file", [&](const auto& p) { write(p, "Coin_Count=100\nthis is not a database\n"); }},
        {"random bytes", [&](const auto& p) { write(p, std::string(8192, '\x5a')); }},
        {"truncated database",
         [&](const auto& p) {
             {
                 // The inner scope closes the store first, so that its values are in the main file
                 // when it is cut. 400 texts of 200 bytes make 80000 bytes, far more than the 4196
                 // that are kept.
                 PrefStore store(p);
                 for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
             }
             std::filesystem::resize_file(p, 4096 + 100);
         }},
        {"another program's database",
         [&](const auto& p) {
             RawDb raw(p);
             // A sound SQLite file whose prefs table has no key or value column, so the store has
             // to look at the columns and not only at whether the file opens.
             raw.Exec("CREATE TABLE prefs (id INTEGER PRIMARY KEY, payload BLOB)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the count of files set aside is not raised by the cases
        // before it.
        test::TempDir caseDir;
        const auto path = caseDir / "prefs.db";
        c.damage(path);
        // Measured after the damage and before the store opens, to compare with the file that was
        // set aside.
        std::uintmax_t brokenSize = std::filesystem::file_size(path);
        LogCapture log;
        {
            PrefStore store(path);
            EXPECT_TRUE(store.persistent());
            EXPECT_TRUE(store.values().empty());
            store.SetInt("fresh", 1);
        }
        EXPECT_TRUE(log.Contains("moved aside"));
        EXPECT_EQ(PrefStore(path).GetInt("fresh"), 1);
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(caseDir.path())) {
            const std::string name = e.path().filename().string();
            // A database may have its -wal and -shm files moved along with it; leaving them out
            // makes the count one for each broken store.
            if (name.rfind("prefs.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                ++aside;
                EXPECT_EQ(std::filesystem::file_size(e.path()), brokenSize) << "the broken file is kept as it was";
            }
        }
        EXPECT_EQ(aside, 1);
    }
}

TEST_F(PrefStoreTest, BrokenStoresMovedAsideInTheSameSecondKeepEachOther) {
    // Three damaged stores in a row, well within one second: each aside keeps its own bytes.
    std::vector<std::string> contents;
    for (int i = 0; i < 3; ++i) {
        const std::string garbage = "not a database, take " + std::to_string(i) + std::string(5000, 'x');
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the store opens it. From the second round on, trunc also replaces the database
        // made by the store before.
        std::ofstream(dir / "prefs.db", std::ios::binary | std::ios::trunc) << garbage;
        contents.push_back(garbage);
        PrefStore store(dir / "prefs.db");
        EXPECT_TRUE(store.persistent());
    }
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("prefs.db.broken-", 0) != 0 || name.find("-wal") != std::string::npos ||
            name.find("-shm") != std::string::npos)
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Directory order is not defined, so both lists are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(kept, contents);
}

TEST_F(PrefStoreTest, AFolderThatCannotBeMadeGivesAStoreInMemory) {
    // A file where the folder should be stops even root from making it.
    std::ofstream(dir / "occupied") << "a file, not a folder";
    LogCapture log;
    {
        PrefStore store(dir / "occupied" / "prefs.db");
        EXPECT_FALSE(store.persistent());
        store.SetInt("a", 1);
        store.Flush();
        EXPECT_EQ(store.GetInt("a"), 1);
    }
    EXPECT_TRUE(log.Contains("kept until it can be written"));
    EXPECT_FALSE(log.Contains("moved aside"));
    // The 20 bytes of "a file, not a folder" are still there: the store did not replace the file
    // standing in its way.
    EXPECT_EQ(std::filesystem::file_size(dir / "occupied"), 20u);
}

// A small file system of the test's own (tmpfs, mounted by root; skipped elsewhere), to make
// the disk full or read-only for real.
class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& where, const char* size = "512k") : _where(where) {
        std::filesystem::create_directories(where);
        const std::string options = std::string("size=") + size;
        // The user check comes first, so mount is not even tried without root; the caller asks
        // mounted() and skips the test.
        _mounted = geteuid() == 0 && mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        // MNT_DETACH takes the mount out of the tree even if something on it is still open, so
        // that the test's folder can be removed afterwards.
        if (_mounted) umount2(_where.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same place a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return _mounted; }
    // Changes the existing mount in place, so the files on it stay as they are.
    bool SetReadOnly(bool readOnly) {
        return mount("tmpfs", _where.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }
    // Fills the disk to the last byte; removing the filler gives the space back.
    void Fill() {
        std::ofstream filler(_where / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // The loop ends when the stream reports a failed write, which is how a full disk shows
        // itself here.
        while (filler.write(block.data(), block.size())) {}
    }
    void Free() { std::filesystem::remove(_where / "filler"); }

private:
    std::filesystem::path _where;
    bool _mounted = false;
};

// Flushes as the engine would over a few seconds of frames, enough for a retry of the file.
void FlushForAWhile(PrefStore& store) {
    for (int i = 0; i < 400; ++i) store.Flush();
    // The retry runs on the store's thread, so its outcome is settled only after this wait.
    store.WaitIdle();
}

TEST_F(PrefStoreTest, AReadOnlyStoreIsPlayedWithItsValuesAndWrittenOnceItCanBe) {
    SmallDisk disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small file system";
    const auto path = dir / "disk" / "prefs.db";
    {
        PrefStore store(path);
        store.SetInt("coins", 250);
        store.SetString("name", "Ada");
    }
    // Done once the store has closed: Linux refuses to make a file system read-only while a file
    // on it is open for writing.
    ASSERT_TRUE(disk.SetReadOnly(true));
    LogCapture log;
    {
        PrefStore store(path);
        EXPECT_EQ(store.GetInt("coins"), 250) << "the saved values are there to play with";
        EXPECT_EQ(store.GetString("name"), "Ada");
        // Known from the opening itself, before any change has been made or flushed.
        EXPECT_TRUE(store.savingFails());
        store.SetInt("coins", 300);
        store.DeleteKey("name");
        FlushForAWhile(store);
        EXPECT_EQ(store.GetInt("coins"), 300);
        EXPECT_TRUE(store.savingFails());
        ASSERT_TRUE(disk.SetReadOnly(false));
        FlushForAWhile(store);
        EXPECT_FALSE(store.savingFails());
        EXPECT_TRUE(store.persistent());
    }
    EXPECT_TRUE(log.Contains("cannot be written"));
    PrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("coins"), 300);
    // The deletion was held back like the changed value and reached the file with it.
    EXPECT_FALSE(reopened.HasKey("name"));
}

TEST_F(PrefStoreTest, AFullDiskLosesNothingOnceSpaceReturns) {
    SmallDisk disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small file system";
    const auto path = dir / "disk" / "prefs.db";
    // Full before the store was ever made: the account handed out in this run must survive.
    disk.Fill();
    {
        PrefStore store(path);
        EXPECT_TRUE(store.savingFails());
        store.SetInt("PlayerId", 4242);
        FlushForAWhile(store);
        // No flush follows, so only the closing of the store can write the id.
        disk.Free();
    }  // the last try on the way out finds the space
    {
        PrefStore store(path);
        EXPECT_EQ(store.GetInt("PlayerId"), 4242);
        // Full while playing: the changes wait and are written when space comes back.
        disk.Fill();
        // 50 texts of 2000 bytes make 100000 bytes, which need new space and cannot fit into pages
        // the file already has to spare.
        for (int i = 0; i < 50; ++i) store.SetString("note" + std::to_string(i), std::string(2000, 'n'));
        FlushForAWhile(store);
        EXPECT_TRUE(store.savingFails());
        EXPECT_GT(store.pendingChanges(), 0u);
        disk.Free();
        FlushForAWhile(store);
        EXPECT_FALSE(store.savingFails());
        EXPECT_EQ(store.pendingChanges(), 0u);
    }
    PrefStore reopened(path);
    EXPECT_EQ(reopened.GetInt("PlayerId"), 4242);
    EXPECT_EQ(reopened.GetString("note49").size(), 2000u);
}

TEST_F(PrefStoreTest, ChangesThatCannotBeWrittenOnClosingAreReported) {
    SmallDisk disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small file system";
    const auto path = dir / "disk" / "prefs.db";
    LogCapture log;
    {
        PrefStore store(path);
        store.SetInt("kept", 1);
        store.Flush();
        // With "kept" committed before the disk fills, exactly the 50 notes are unwritten when the
        // store closes, which is the number the log line must give.
        store.WaitIdle();
        disk.Fill();
        for (int i = 0; i < 50; ++i) store.SetString("note" + std::to_string(i), std::string(2000, 'n'));
    }
    // The message guards against an empty log, where back() would be undefined.
    EXPECT_TRUE(log.Contains("closing with 50 changes not written")) << (log.Lines().empty() ? "" : log.Lines().back());
    disk.Free();
    EXPECT_EQ(PrefStore(path).GetInt("kept"), 1) << "what was written before is still there";
}

TEST_F(PrefStoreTest, TheEngineWritesAtTheEndOfEachFrameAndOnPauseAndQuit) {
    PrefStore store(file);
    PlayerPrefs::Use(&store);
    RawDb raw(file);
    {
        test::TestEngine t;
        PrefStoreBinding binding(t.engine);
        PlayerPrefs::SetInt("frame", 1);
        t.Step();
        // The end of a frame only hands the changes over, so this check waits. The checks after
        // pause and quit do not: by the time those calls return, the values must be in the file,
        // since the process may not run on.
        store.WaitIdle();
        EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='frame'"), "1");
        PlayerPrefs::SetInt("paused", 1);
        t.engine.SetApplicationPaused(true);
        EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='paused'"), "1");
        t.engine.SetApplicationPaused(false);
        PlayerPrefs::SetInt("quit", 1);
        t.engine.Quit();
        EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='quit'"), "1");
    }
    // The store is a local of this test, so PlayerPrefs must let go of it before it is destroyed.
    PlayerPrefs::Use(nullptr);
}

TEST(DataDirectoryTest, FollowsTheOverrideThenXdgThenHome) {
    test::TempDir dir;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the text getenv points to. Afterwards oldXdg and
    // oldHome serve only to tell whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    setenv("HOME", (dir / "home").c_str(), 1);
    // An empty path takes away the override, so the environment decides again.
    SetDataDirectory({});
    EXPECT_EQ(DataDirectory(), dir / "xdg" / "swish");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "swish"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is passed over and HOME is used, exactly as when the variable is
    // unset.
    EXPECT_EQ(DataDirectory(), dir / "home" / ".local" / "share" / "swish");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataDirectory(), dir / "home" / ".local" / "share" / "swish");
    SetDataDirectory(dir / "given");
    EXPECT_EQ(DataDirectory(), dir / "given");
    EXPECT_EQ(PrefsFilePath(), dir / "given" / "prefs.db");
    // The override outlives the test's folder, so it is cleared for the tests that follow.
    SetDataDirectory({});

    // A variable that was not set is unset again and not left as an empty text, which is a
    // different state.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");
}

}  // namespace
}  // namespace swish
