// The preference store: every saved value of the game lives here under a string key.
//
// Values are cached in memory and reads never touch the disk after opening. At the end of the
// frame the changes are handed to a thread of the store's own, which writes them to the SQLite file
// in order, in one transaction, so the frame never waits on the disk. A crash loses at most the
// changes still queued (a few frames at most) and never corrupts the file; closing writes everything.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/Event.h"

namespace swish {

class Engine;

using PrefValue = std::variant<int, float, std::string>;

// One open store file. The game keeps one, reached through PlayerPrefs.
class PrefStore {
public:
    // A store that lives in memory only (path() is empty); Flush and Checkpoint do nothing.
    PrefStore();
    // Opens (creating if needed) the store at `path`. A file that is not a valid database is moved
    // aside (renamed with the time) and a fresh store starts, with a log line saying so. A file that
    // cannot be written (read-only, a full disk) is read as it is; the run's changes stay in memory
    // and are written as soon as the file can be written again.
    explicit PrefStore(std::filesystem::path path);
    // A store in memory only that starts with `values` (a copy of a save to play against).
    explicit PrefStore(std::map<std::string, PrefValue> values);
    // Every value of the store file at `path`, read without writing anything (no lock, no
    // checkpoint); nothing when there is no readable store there.
    static std::optional<std::map<std::string, PrefValue>> ReadFile(const std::filesystem::path& path);
    ~PrefStore();  // flushes
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);  // NaN is refused (logged): it cannot be stored
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Hands every change since the last flush (unchanged values are skipped) to the store's
    // thread, which writes them in one transaction. Never waits on the disk: a busy or full file
    // keeps the changes queued and they are tried again on the next flush.
    void Flush();
    // Waits until the store's thread has tried to write everything flushed so far. A try that
    // failed counts (the changes stay queued and savingFails() or the log says why).
    void WaitIdle();
    // Flushes, waits for the queue and folds the write-ahead log into the file; for moments where a
    // stall can't be seen. In between, a long log is folded back on another thread of the store's.
    void Checkpoint();
    int backgroundCheckpoints() const;  // how many the log's thread has completed
    int backgroundCommits() const;      // transactions the store's thread has committed

    const std::filesystem::path& path() const { return _path; }
    bool persistent() const { return _writer != nullptr; }  // false: values live in memory only
    // The store has a file but this run's progress cannot be written to it at the moment (a
    // read-only file or mount, a full disk); it keeps trying. The game says so to the player.
    bool savingFails() const;
    const std::map<std::string, PrefValue>& values() const { return _values; }
    // Changes not yet written to the file: those since the last flush and those the store's
    // thread still holds (a key changed in two waiting flushes counts twice).
    std::size_t pendingChanges() const;
    // Changes made since the last flush: what the next one hands over.
    std::size_t unflushedChanges() const { return _dirty.size() + (_deleteAll ? 1 : 0); }

private:
    struct Db;
    class Writer;
    template <typename T>
    void Set(const std::string& key, T value);
    enum class OpenResult { Ok, Unusable, Unavailable };
    OpenResult OpenFile();
    bool MoveAside(const std::string& reason);
    bool LoadReadOnly();
    bool TryToReopen();

    std::filesystem::path _path;
    // Stores open on the same file share one writer, so their writes keep the order of their
    // flushes and a store opened later reads everything flushed before.
    std::shared_ptr<Writer> _writer;
    std::map<std::string, PrefValue> _values;
    std::map<std::string, bool> _dirty;  // key -> true: write, false: delete
    bool _deleteAll = false;
    int _reopenCountdown = 0;  // flushes until the next attempt to reopen an unwritable file
};

// The game's store, reached statically like the rest of the engine. Without an open store (a bare
// unit test) values live in memory only.
class PlayerPrefs {
public:
    static void Use(PrefStore* store);  // nullptr: back to the in-memory store
    static PrefStore& Store();

    static int GetInt(const std::string& key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Queues the changes for writing at once rather than at the end of the frame.
    static void Save() { Store().Flush(); }
    // Writes the changes now, in one transaction, and waits for the disk: for what must be on disk
    // before the game goes on (a purchase asked for, its goods). savingFails() says if it failed.
    static void SaveNow() {
        Store().Flush();
        Store().WaitIdle();
    }

    // Booleans are stored as the int 1 or 0 and read as true exactly when the stored int is 1.
    static bool GetBool(const std::string& key, bool defaultValue = false) {
        return GetInt(key, defaultValue ? 1 : 0) == 1;
    }
    static void SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
};

// Ties the game's store to an engine for as long as it lives: flushed at the end of every frame,
// written out and checkpointed when the application pauses, quits or changes scene (moments where
// a stall cannot be seen). Destroy it before the engine.
class PrefStoreBinding {
public:
    explicit PrefStoreBinding(Engine& engine);
    ~PrefStoreBinding();
    PrefStoreBinding(const PrefStoreBinding&) = delete;
    PrefStoreBinding& operator=(const PrefStoreBinding&) = delete;

private:
    Engine& _engine;
    std::uint64_t _hook;
    EventHandle _pause, _quit, _scene;
};

// The store's file inside the data folder.
std::filesystem::path PrefsFilePath();

// The folder for the game's files: --data-dir when given, else $XDG_DATA_HOME/swish, else
// ~/.local/share/swish. Created on first use.
std::filesystem::path DataDirectory();
void SetDataDirectory(std::filesystem::path dir);
// The same folder without creating it (for telling where it is).
std::filesystem::path DataDirectoryPath();
// Where the game keeps what it can make again (rebuilt art, compiled shaders): $XDG_CACHE_HOME/swish,
// else ~/.cache/swish. Not created here; removing it loses nothing.
std::filesystem::path CacheDirectoryPath();

}  // namespace swish
