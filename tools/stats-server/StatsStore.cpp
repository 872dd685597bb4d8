/*
 * Wraps one SQLite connection, which the constructor opens and gives its two tables and the
 * destructor closes. The public calls each prepare a statement that lives only for that call, and
 * hold the same mutex from before the prepare until the statement is finalized. Failed opens,
 * prepares and inserts surface as std::runtime_error carrying SQLite's message.
 */
#include "StatsStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace swish::stats {

namespace {
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // When the prepare fails, SQLite leaves stmt null, so nothing leaks although the destructor
    // does not run after this throw.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt); }
};
}  // namespace

StatsStore::StatsStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
        std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        // A failed open can still hand back a handle, and a throwing constructor skips the
        // destructor, so it is closed here, after its message was copied.
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error(path + ": " + message);
    }
    sqlite3_busy_timeout(_db, 2000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("CREATE TABLE IF NOT EXISTS reports ("
         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
         " received TEXT NOT NULL DEFAULT (datetime('now')),"
         " kind TEXT NOT NULL,"
         " content TEXT NOT NULL)");
    Exec("CREATE TABLE IF NOT EXISTS accounts ("
         " account INTEGER PRIMARY KEY AUTOINCREMENT,"
         " created TEXT NOT NULL DEFAULT (datetime('now')))");
}

StatsStore::~StatsStore() { sqlite3_close(_db); }

void StatsStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

void StatsStore::AddReport(const std::string& kind, const std::string& content) {
    std::lock_guard lock(_mutex);
    Statement s(_db, "INSERT INTO reports(kind, content) VALUES(?, ?)");
    sqlite3_bind_text(s.stmt, 1, kind.c_str(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s.stmt, 2, content.c_str(), static_cast<int>(content.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db));
}

long long StatsStore::NewAccount() {
    // The new row's id is read from the connection, not from the statement, so insert and read
    // must share one lock or another thread's insert could slip between them.
    std::lock_guard lock(_mutex);
    Statement s(_db, "INSERT INTO accounts DEFAULT VALUES");
    if (sqlite3_step(s.stmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db));
    return sqlite3_last_insert_rowid(_db);
}

std::vector<std::string> StatsStore::Reports() {
    std::lock_guard lock(_mutex);
    Statement s(_db, "SELECT content FROM reports ORDER BY id");
    std::vector<std::string> out;
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        out.emplace_back(text ? text : "");
    }
    return out;
}

}  // namespace swish::stats
