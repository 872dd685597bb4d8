#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <pwd.h>
#include <unistd.h>

#include "core/Log.h"
#include "core/RegularFile.h"
#include "platform/runtime/Engine.h"

namespace swish {

namespace {

// One row per key; SQLite's own value types keep int, float and text apart.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// Past this many pages (4 KiB each) the write-ahead log is folded back into the file. That work
// waits on the disk for tens of milliseconds, so it runs on a thread of its own, never in a frame.
constexpr int kCheckpointPages = 500;
// The log only starts again from its beginning once a checkpoint has caught up with every commit.
// Commits are sparse in play, so the thread catches up between them; a game committing every
// frame without pause outruns it, and past this size the writing thread finishes the job itself.
constexpr int kLogLimitPages = 4000;
// Flushes between two attempts to reopen a store that could not be written.
constexpr int kReopenFlushes = 300;
// Tries in a row that found the file busy before it is worth a log line (the writer tries once a
// frame while changes wait, so about two seconds).
constexpr int kBusyTriesToReport = 120;
// A busy file is given this long on each try; the try runs outside the frame.
constexpr int kBusyWaitMs = 5;
// On the way out there is no next frame to try again in: another program's lock gets this long.
constexpr int kClosingBusyWaitMs = 1000;
// How often the writing thread looks for flushed changes. A flush does not wake it: waking a
// thread costs the game's thread a system call, and on a busy machine the scheduler may run the
// woken thread in its place, a stall in the frame. Changes reach the file within half a frame.
constexpr std::chrono::milliseconds kLookForWork{8};
// After this many looks in a row that found nothing (a menu with nothing to save, the game in the
// background) the thread looks less often, rather than waking 125 times a second for nothing. The
// first changes after such a spell reach the file within kRestingLook; still no wake from the flush.
constexpr int kIdleLooksBeforeRest = 64;
constexpr std::chrono::milliseconds kRestingLook{100};

// Folds the write-ahead log back into the file on its own connection and thread, when asked.
// SQLite lets one connection checkpoint while another goes on committing.
class Checkpointer {
public:
    explicit Checkpointer(const std::filesystem::path& path) {
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(_db);
            _db = nullptr;
            return;
        }
        _thread = std::thread([this] { Run(); });
    }
    ~Checkpointer() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        if (_thread.joinable()) _thread.join();
        sqlite3_close_v2(_db);
    }
    bool running() const { return _db != nullptr; }
    void Request() {
        {
            std::lock_guard lock(_mutex);
            _requested = true;
        }
        _wake.notify_one();
    }
    // Called after each commit with the log's length. Asking again after every commit would keep
    // the thread (and the disk) busy without letting the log start over any sooner.
    void LogGrew(int pages) {
        if (pages < _pagesAtRequest) _pagesAtRequest = 0;  // the log started over
        if (pages >= kCheckpointPages && (_pagesAtRequest == 0 || pages >= _pagesAtRequest + kCheckpointPages / 4)) {
            _pagesAtRequest = pages;
            Request();
        }
    }
    int completed() const { return _completed.load(); }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || _requested; });
            if (_stop) return;
            _requested = false;
            lock.unlock();
            if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
                ++_completed;
            lock.lock();
        }
    }

    sqlite3* _db = nullptr;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _requested = false, _stop = false;
    std::atomic<int> _completed{0};
    int _pagesAtRequest = 0;  // the writing thread only
};

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Every stored value into `values`; false when the table cannot be read to its end. Values that
// cannot be used are skipped with a line in `skipped` (the reading may run on the writer's thread,
// which does not log).
bool ReadValues(sqlite3* db, std::map<std::string, PrefValue>& values, std::vector<std::string>& skipped) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = sqlite3_column_text(select, 0);
        if (!keyText) continue;
        std::string key(reinterpret_cast<const char*>(keyText), sqlite3_column_bytes(select, 0));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(select, 1);
                if (v < INT32_MIN || v > INT32_MAX) {
                    skipped.push_back("PlayerPrefs: ignoring \"" + key + "\": " + std::to_string(v) +
                                      " is not a 32-bit integer");
                    break;
                }
                values[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_FLOAT:
                values[key] = static_cast<float>(sqlite3_column_double(select, 1));
                break;
            case SQLITE_TEXT:
                values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                          sqlite3_column_bytes(select, 1));
                break;
            default:
                skipped.push_back("PlayerPrefs: ignoring \"" + key + "\": stored value is not an int, float or text");
                break;
        }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

}  // namespace

struct PrefStore::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    std::unique_ptr<Checkpointer> checkpointer;

    ~Db() {
        checkpointer.reset();
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_close_v2(db);
    }
    bool Exec(const char* sql, std::string* error = nullptr) const {
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }
    std::string Error() const { return sqlite3_errmsg(db); }
};

// Writes the store's changes to the file on a thread of its own, in the order they were flushed,
// so that no frame waits on the disk, on SQLite's work or on another program's lock. Once the file
// is open the thread alone uses the connection, until the writer closes. Its log lines are handed
// to whoever next flushes or waits, so that lines come out on the game's thread.
class PrefStore::Writer {
public:
    // Changes on their way to the file: each key's value to write, or nothing to delete it. A delete
    // of everything comes before the entries beside it.
    struct Changes {
        bool deleteAll = false;
        std::map<std::string, std::optional<PrefValue>> entries;

        bool empty() const { return !deleteAll && entries.empty(); }
        std::size_t count() const { return entries.size() + (deleteAll ? 1 : 0); }
        // Puts later changes on top: written at once, they leave the file as writing both in turn
        // would, and it is still whole flushes that one transaction writes or leaves out.
        void Add(Changes&& later) {
            if (later.deleteAll || empty()) {
                *this = std::move(later);
                return;
            }
            for (auto& [key, value] : later.entries) entries.insert_or_assign(key, std::move(value));
        }
    };

    Writer(std::unique_ptr<Db> db, std::filesystem::path path) : _db(std::move(db)), _path(std::move(path)) {
        _thread = std::thread([this] { Run(); });
    }
    ~Writer() {
        {
            std::lock_guard lock(_mutex);
            HandOver();
            _stop = true;
        }
        _wake.notify_one();
        _thread.join();
        Report();
        _db->checkpointer.reset();
        // Folding the log back on the way out leaves one self-contained file behind.
        sqlite3_wal_checkpoint_v2(_db->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The game's thread never waits for the writer's: should the thread be at its own bookkeeping
    // (or be descheduled there), the changes wait in the outbox and go with the next flush.
    void Queue(Changes changes) {
        _outbox.Add(std::move(changes));
        Poke();
    }
    // At a flush with nothing new: hands over what the outbox still holds, and after a try that
    // left changes unwritten (a busy or full file) has the thread try again.
    void Poke() {
        if (_outbox.empty() && !_stuck.load(std::memory_order_relaxed)) return;
        std::unique_lock lock(_mutex, std::try_to_lock);
        if (!lock.owns_lock()) return;
        HandOver();
        _stuck.store(false, std::memory_order_relaxed);
        ++_asked;
    }
    // Until the thread has tried everything handed to it so far.
    void WaitIdle() {
        {
            std::unique_lock lock(_mutex);
            if (!_outbox.empty()) {
                HandOver();
                ++_asked;
            }
            const std::uint64_t asked = _asked;
            if (_done < asked) _wake.notify_one();
            _idle.wait(lock, [&] { return _done >= asked; });
        }
        Report();
    }
    // Runs `work` on the thread once everything queued before it has been tried, and waits for it.
    void RunOnThread(std::function<void(Db&)> work) {
        {
            std::lock_guard lock(_mutex);
            HandOver();
            _work.push_back(std::move(work));
            ++_asked;
        }
        _wake.notify_one();
        WaitIdle();
    }
    // Logs what the thread had to say, in order.
    void Report() {
        if (!_hasLines.load(std::memory_order_acquire)) return;
        std::vector<std::string> lines;
        {
            std::lock_guard lock(_mutex);
            lines.swap(_lines);
            _hasLines.store(false, std::memory_order_relaxed);
        }
        for (const auto& line : lines) Log(line);
    }

    bool failing() const { return _failing.load(std::memory_order_relaxed); }
    std::size_t unwritten() const { return _outbox.count() + _unwritten.load(std::memory_order_relaxed); }
    int commits() const { return _commits.load(std::memory_order_relaxed); }
    int checkpoints() const { return _db->checkpointer ? _db->checkpointer->completed() : 0; }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        int idleLooks = 0;
        for (;;) {
            const bool resting = idleLooks >= kIdleLooksBeforeRest;
            _wake.wait_for(lock, resting ? kRestingLook : kLookForWork, [this] { return _stop || _done < _asked; });
            if (_stop) break;
            if (_done == _asked) {
                ++idleLooks;
                continue;
            }
            idleLooks = 0;
            const std::uint64_t asked = _asked;
            Take();
            std::vector<std::function<void(Db&)>> work;
            work.swap(_work);
            lock.unlock();
            const bool written = _taken.empty() || Commit(_taken);
            if (written) _taken = Changes{};
            for (auto& w : work) w(*_db);
            lock.lock();
            _takenCount = _taken.count();
            _unwritten.store(_takenCount + _queued.count(), std::memory_order_relaxed);
            _stuck.store(!written, std::memory_order_relaxed);
            _done = asked;
            _idle.notify_all();
        }
        // Closing: whatever still waits gets a last try that gives another program's lock time.
        Take();
        lock.unlock();
        if (!_taken.empty()) {
            sqlite3_busy_timeout(_db->db, kClosingBusyWaitMs);
            _busyTries = kBusyTriesToReport;  // there is no next try: a busy file is news now
            if (Commit(_taken)) _taken = Changes{};
            else Say("PlayerPrefs: closing with " + std::to_string(_taken.count()) + " changes not written to " +
                     _path.string());
        }
        lock.lock();
        _unwritten.store(_taken.count(), std::memory_order_relaxed);
        _done = _asked;
        _idle.notify_all();
    }

    // Under the mutex, on the game's thread.
    void HandOver() {
        _queued.Add(std::move(_outbox));
        _outbox = Changes{};
        _unwritten.store(_takenCount + _queued.count(), std::memory_order_relaxed);
    }

    // Under the mutex: what was flushed meanwhile joins what the thread still holds.
    void Take() {
        _taken.Add(std::move(_queued));
        _queued = Changes{};
        _takenCount = _taken.count();
    }

    // One transaction; false leaves the file as it was.
    bool Commit(const Changes& changes) {
        std::string error;
        auto failed = [&](const std::string& what) {
            const bool busy = (sqlite3_extended_errcode(_db->db) & 0xff) == SQLITE_BUSY;
            _db->Exec("ROLLBACK");
            // A file busy for a moment (another program writing it) is no news; one line per real
            // outage is enough.
            _busyTries = busy ? _busyTries + 1 : 0;
            if (busy && _busyTries < kBusyTriesToReport) return false;
            if (!_failing.load(std::memory_order_relaxed)) Say("PlayerPrefs: cannot write " + _path.string() + ": " + what);
            _failing.store(true, std::memory_order_relaxed);
            return false;
        };
        if (!_db->Exec("BEGIN IMMEDIATE", &error)) return failed(error);
        if (changes.deleteAll && !_db->Exec("DELETE FROM prefs", &error)) return failed(error);
        for (const auto& [key, value] : changes.entries) {
            sqlite3_stmt* s = value ? _db->upsert : _db->erase;
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (value) {
                if (const int* i = std::get_if<int>(&*value)) {
                    sqlite3_bind_int(s, 2, *i);
                } else if (const float* f = std::get_if<float>(&*value)) {
                    sqlite3_bind_double(s, 2, *f);
                } else {
                    const std::string& text = std::get<std::string>(*value);
                    sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                }
            }
            const int rc = sqlite3_step(s);
            sqlite3_reset(s);
            if (rc != SQLITE_DONE) return failed(_db->Error());
        }
        if (!_db->Exec("COMMIT", &error)) return failed(error);
        if (_failing.load(std::memory_order_relaxed)) Say("PlayerPrefs: writing " + _path.string() + " works again");
        _failing.store(false, std::memory_order_relaxed);
        _busyTries = 0;
        _commits.fetch_add(1, std::memory_order_relaxed);
        return true;
    }

    void Say(std::string line) {
        std::lock_guard lock(_mutex);
        _lines.push_back(std::move(line));
        _hasLines.store(true, std::memory_order_release);
    }

    const std::unique_ptr<Db> _db;
    const std::filesystem::path _path;
    Changes _outbox;  // the game's thread's own: flushed, not yet handed over
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    // Under the mutex:
    Changes _queued;               // flushed, not yet taken by the thread
    std::size_t _takenCount = 0;   // the size of what the thread holds
    std::vector<std::function<void(Db&)>> _work;
    std::vector<std::string> _lines;
    std::uint64_t _asked = 0, _done = 0;  // requests made, and the last one the thread has finished
    bool _stop = false;
    // Read without the mutex:
    std::atomic<bool> _stuck{false}, _failing{false}, _hasLines{false};
    std::atomic<std::size_t> _unwritten{0};
    std::atomic<int> _commits{0};
    // The thread's own:
    Changes _taken;  // taken but not yet written: kept across failed tries
    int _busyTries = 0;
};

PrefStore::PrefStore() = default;

PrefStore::PrefStore(std::map<std::string, PrefValue> values) : _values(std::move(values)) {}

std::optional<std::map<std::string, PrefValue>> PrefStore::ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || !IsRegularFileOrAbsent(path)) return std::nullopt;
    // Read-only, with the log beside it (the game writing meanwhile is seen as of one commit);
    // where that cannot be (a read-only folder), the file alone, as the game last folded it.
    std::map<std::string, PrefValue> values;
    std::vector<std::string> skipped;
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + path.string() + query;
        bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
        values.clear();
        skipped.clear();
        ok = ok && ReadValues(db, values, skipped);
        sqlite3_close_v2(db);
        if (ok) {
            for (const auto& line : skipped) Log(line);
            return values;
        }
    }
    return std::nullopt;
}

PrefStore::PrefStore(std::filesystem::path path) : _path(std::move(path)) {
    std::error_code ec;
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    OpenResult result = OpenFile();
    if (result == OpenResult::Unusable) {
        // Whatever is there cannot be used as a store: keep it for a human to look at, start afresh.
        if (MoveAside("not a usable preference store")) result = OpenFile();
    }
    if (result != OpenResult::Ok) {
        // A store that cannot be written (a read-only file or mount, a full disk) still holds the
        // player's progress: play with it, keep the run's changes in memory and write them all
        // once the file can be written again.
        if (LoadReadOnly())
            LogLine("PlayerPrefs: ", _path.string(), " cannot be written; playing with its saved values, and this run's "
                    "progress is kept until it can be written");
        else
            LogLine("PlayerPrefs: cannot use ", _path.string(), "; this run's progress is kept until it can be written");
    }
}

bool PrefStore::LoadReadOnly() {
    std::error_code ec;
    if (!std::filesystem::exists(_path, ec) || !IsRegularFileOrAbsent(_path)) return false;
    // "immutable": nothing else writes the file meanwhile, so SQLite needs no lock file beside it
    // (which it could not create on a read-only mount). The log beside it, if any, is ignored.
    sqlite3* db = nullptr;
    const std::string uri = "file:" + _path.string() + "?mode=ro&immutable=1";
    bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    std::map<std::string, PrefValue> values;
    std::vector<std::string> skipped;
    ok = ok && ReadValues(db, values, skipped);
    sqlite3_close_v2(db);
    for (const auto& line : skipped) Log(line);
    if (ok) _values = std::move(values);
    return ok;
}

bool PrefStore::TryToReopen() {
    auto values = std::move(_values);
    auto dirty = std::move(_dirty);
    const bool deleteAll = _deleteAll;
    const OpenResult result = OpenFile();
    if (result != OpenResult::Ok) {
        _values = std::move(values);
        _dirty = std::move(dirty);
        _deleteAll = deleteAll;
        return false;
    }
    // What this run knows wins over the file: every change made meanwhile is written now.
    if (deleteAll) {
        _deleteAll = true;
        _values = std::move(values);
        for (const auto& [key, value] : _values) _dirty[key] = true;
    } else {
        for (const auto& [key, write] : dirty) {
            if (write) _values[key] = values.at(key);
            else _values.erase(key);
            _dirty[key] = write;
        }
    }
    LogLine("PlayerPrefs: ", _path.string(), " can be written again");
    return true;
}

PrefStore::~PrefStore() {
    if (!_writer && pendingChanges() > 0) {
        _reopenCountdown = 0;  // a last try on the way out: the space may have come back
        Flush();
    }
    if (_writer) {
        Flush();
        // Another store on the file keeps the writer open: this one's changes are written first.
        // Otherwise closing the writer writes what is left and folds the log back.
        if (_writer.use_count() > 1) _writer->WaitIdle();
        _writer.reset();
    }
}

PrefStore::OpenResult PrefStore::OpenFile() {
    _values.clear();
    // The writers of the open files, by the file's full path (main thread; the mutex is for safety).
    static std::mutex writersMutex;
    static std::map<std::string, std::weak_ptr<Writer>> writers;
    std::error_code ec;
    const std::filesystem::path fullPath = std::filesystem::weakly_canonical(std::filesystem::absolute(_path, ec), ec);
    const std::string writerKey = (ec ? _path : fullPath).string();
    std::lock_guard registry(writersMutex);
    std::erase_if(writers, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = writers.find(writerKey); it != writers.end()) {
        if (std::shared_ptr<Writer> shared = it->second.lock()) {
            // Read through the file's writer, after everything it has been handed so far.
            bool read = false;
            std::map<std::string, PrefValue> values;
            std::vector<std::string> skipped;
            shared->RunOnThread([&](Db& db) { read = ReadValues(db.db, values, skipped); });
            for (const auto& line : skipped) Log(line);
            if (!read) {
                LogLine("PlayerPrefs: ", _path.string(), ": cannot read the store already open on it");
                return OpenResult::Unavailable;
            }
            _values = std::move(values);
            _writer = std::move(shared);
            _dirty.clear();
            _deleteAll = false;
            return OpenResult::Ok;
        }
    }

    // Only ever a plain file: a FIFO in its place would hold the start in open(), a link would have
    // the game write wherever it points.
    if (!IsRegularFileOrAbsent(_path)) {
        LogLine("PlayerPrefs: ", _path.string(), " is not a regular file; it is left alone");
        return OpenResult::Unavailable;
    }
    auto db = std::make_unique<Db>();
    std::string error;
    // Only a file whose content is wrong is moved aside; a busy, locked or unwritable one is left
    // alone, since it may be perfectly good.
    auto fail = [&](const std::string& what, bool damaged = false) {
        const int code = db->db ? (sqlite3_extended_errcode(db->db) & 0xff) : SQLITE_CANTOPEN;
        damaged = damaged || code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
        LogLine("PlayerPrefs: ", _path.string(), ": ", what);
        _values.clear();
        return damaged ? OpenResult::Unusable : OpenResult::Unavailable;
    };
    if (sqlite3_open_v2(_path.c_str(), &db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK)
        return fail(db->db ? db->Error() : "cannot open");
    // Opening may wait a moment for another program to finish with the file; see below for writes.
    sqlite3_busy_timeout(db->db, 1000);
    // The first statements read the header and every page of the table: a file that is not a
    // database, or a damaged one, fails here rather than in the middle of a match.
    if (!db->Exec("PRAGMA journal_mode=WAL", &error)) return fail(error);
    if (!db->Exec("PRAGMA synchronous=NORMAL", &error)) return fail(error);
    if (!db->Exec(kSchema, &error)) return fail(error);
    {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db->db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
            return fail(db->Error());
        std::string verdict;
        if (sqlite3_step(check) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(check, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        } else {
            verdict = db->Error();
        }
        sqlite3_finalize(check);
        if (verdict != "ok") return fail("damaged (" + verdict + ")", true);
    }
    db->checkpointer = std::make_unique<Checkpointer>(_path);
    if (db->checkpointer->running()) {
        // Replaces SQLite's own checkpoint after a commit, which would hold up the next commits.
        sqlite3_wal_hook(
            db->db,
            [](void* checkpointer, sqlite3* connection, const char*, int pages) {
                if (pages >= kLogLimitPages)
                    sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                else
                    static_cast<Checkpointer*>(checkpointer)->LogGrew(pages);
                return SQLITE_OK;
            },
            db->checkpointer.get());
    } else {
        db->checkpointer.reset();
        const std::string autoCheckpoint = "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages);
        db->Exec(autoCheckpoint.c_str());
    }
    if (sqlite3_prepare_v2(db->db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &db->upsert,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db->db, "DELETE FROM prefs WHERE key = ?1", -1, &db->erase, nullptr) != SQLITE_OK)
        return fail(db->Error());
    std::vector<std::string> skipped;
    const bool read = ReadValues(db->db, _values, skipped);
    for (const auto& line : skipped) Log(line);
    if (!read) return fail(db->Error());
    // The writer's tries must not sit on someone else's lock for long: a busy file is tried again
    // on the next flush.
    sqlite3_busy_timeout(db->db, kBusyWaitMs);
    _writer = std::make_shared<Writer>(std::move(db), _path);
    writers[writerKey] = _writer;
    _dirty.clear();
    _deleteAll = false;
    return OpenResult::Ok;
}

bool PrefStore::MoveAside(const std::string& reason) {
    // Never onto an earlier aside: two broken stores in the same second get ".2", ".3", ...
    std::error_code ec;
    const std::string stem = _path.string() + ".broken-" + TimeStamp();
    std::filesystem::path aside = stem;
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(aside.string() + "-wal", ec); ++n)
        aside = stem + "." + std::to_string(n);
    std::filesystem::rename(_path, aside, ec);
    if (ec) {
        LogLine("PlayerPrefs: ", _path.string(), " is ", reason, " and cannot be moved aside (", ec.message(), ")");
        return false;
    }
    // A log or index left by the broken file must not be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = _path.string() + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, aside.string() + suffix, ec);
    }
    LogLine("PlayerPrefs: ", _path.string(), " is ", reason, "; moved aside to ", aside.string(),
            " and starting a fresh store");
    return true;
}

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

template <typename T>
void PrefStore::Set(const std::string& key, T value) {
    auto it = _values.find(key);
    if (it != _values.end()) {
        const T* old = std::get_if<T>(&it->second);
        if (old && *old == value) return;
        it->second = std::move(value);
    } else {
        _values.emplace(key, std::move(value));
    }
    _dirty[key] = true;
}

void PrefStore::SetInt(const std::string& key, int value) { Set(key, value); }

void PrefStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        LogLine("PlayerPrefs: refusing to store NaN under \"", key, "\"");
        return;
    }
    Set(key, value);
}

void PrefStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PrefStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

void PrefStore::DeleteKey(const std::string& key) {
    if (_values.erase(key) == 0) return;
    _dirty[key] = false;
}

void PrefStore::DeleteAll() {
    _values.clear();
    _dirty.clear();
    _deleteAll = true;
}

void PrefStore::Flush() {
    if (_writer) _writer->Report();
    if (_dirty.empty() && !_deleteAll) {
        if (_writer) _writer->Poke();
        return;
    }
    if (!_writer) {
        if (_path.empty()) {  // a store in memory by design
            _dirty.clear();
            _deleteAll = false;
            return;
        }
        // Try the file again now and then (about every few seconds of frames), not every frame.
        if (--_reopenCountdown > 0) return;
        _reopenCountdown = kReopenFlushes;
        if (!TryToReopen()) return;
    }
    Writer::Changes changes;
    changes.deleteAll = _deleteAll;
    for (const auto& [key, write] : _dirty) {
        if (write) changes.entries.emplace(key, _values.at(key));
        else changes.entries.emplace(key, std::nullopt);
    }
    _dirty.clear();
    _deleteAll = false;
    _writer->Queue(std::move(changes));
}

void PrefStore::WaitIdle() {
    if (_writer) _writer->WaitIdle();
}

bool PrefStore::savingFails() const { return !_path.empty() && (!_writer || _writer->failing()); }

std::size_t PrefStore::pendingChanges() const {
    return unflushedChanges() + (_writer ? _writer->unwritten() : 0);
}

int PrefStore::backgroundCheckpoints() const { return _writer ? _writer->checkpoints() : 0; }

int PrefStore::backgroundCommits() const { return _writer ? _writer->commits() : 0; }

void PrefStore::Checkpoint() {
    Flush();
    if (_writer)
        _writer->RunOnThread(
            [](Db& db) { sqlite3_wal_checkpoint_v2(db.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr); });
}

namespace {
PrefStore*& CurrentStore() {
    static PrefStore* store = nullptr;
    return store;
}
PrefStore& MemoryStore() {
    static PrefStore store;
    return store;
}
}  // namespace

void PlayerPrefs::Use(PrefStore* store) { CurrentStore() = store; }

PrefStore& PlayerPrefs::Store() {
    PrefStore* store = CurrentStore();
    return store ? *store : MemoryStore();
}

PrefStoreBinding::PrefStoreBinding(Engine& engine) : _engine(engine) {
    // Last in the frame's last phase: everything the frame changed is in the cache by then.
    _hook = engine.AddHook(EnginePhase::Flush, [] { PlayerPrefs::Store().Flush(); }, 1000);
    _pause = engine.EventApplicationPause.Add([](bool paused) {
        if (paused) PlayerPrefs::Store().Checkpoint();
    });
    _quit = engine.EventApplicationQuit.Add([] { PlayerPrefs::Store().Checkpoint(); });
    _scene = engine.EventSceneLoaded.Add([](const std::string&) { PlayerPrefs::Store().Checkpoint(); });
}

PrefStoreBinding::~PrefStoreBinding() {
    _engine.RemoveHook(_hook);
    _engine.EventApplicationPause.Remove(_pause);
    _engine.EventApplicationQuit.Remove(_quit);
    _engine.EventSceneLoaded.Remove(_scene);
}

namespace {
std::filesystem::path& DataDirectoryOverride() {
    static std::filesystem::path dir;
    return dir;
}

// The user's folder of one kind: $XDG_<KIND>_HOME/swish, else ~/<fallback>/swish.
std::filesystem::path UserFolder(const char* xdgVariable, const std::filesystem::path& fallback) {
    // Only an absolute XDG variable counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv(xdgVariable); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "swish";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    if (!home || !*home) return std::filesystem::current_path() / ".swish" / fallback.filename();
    return std::filesystem::path(home) / fallback / "swish";
}

std::filesystem::path DefaultDataDirectory() { return UserFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share"); }
}  // namespace

std::filesystem::path DataDirectoryPath() {
    return DataDirectoryOverride().empty() ? DefaultDataDirectory() : DataDirectoryOverride();
}

std::filesystem::path CacheDirectoryPath() { return UserFolder("XDG_CACHE_HOME", ".cache"); }

std::filesystem::path DataDirectory() {
    std::filesystem::path dir = DataDirectoryPath();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) LogLine("PlayerPrefs: cannot create the data folder ", dir.string(), ": ", ec.message());
    return dir;
}

void SetDataDirectory(std::filesystem::path dir) { DataDirectoryOverride() = std::move(dir); }

std::filesystem::path PrefsFilePath() { return DataDirectory() / "prefs.db"; }

}  // namespace swish
