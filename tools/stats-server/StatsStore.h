// The reference statistics server's storage: every report as received, and the account numbers
// handed out at check-in, in one SQLite file.
#pragma once

#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace swish::stats {

class StatsStore {
public:
    // Opens or creates the file; throws std::runtime_error with SQLite's message when it cannot.
    explicit StatsStore(const std::string& path);
    ~StatsStore();
    StatsStore(const StatsStore&) = delete;
    StatsStore& operator=(const StatsStore&) = delete;

    // Keeps one report; `kind` is the name of its only member ("checkin", "stage", ...).
    void AddReport(const std::string& kind, const std::string& content);
    // A fresh account number, never handed out before by this file.
    long long NewAccount();
    // Every report's content, oldest first.
    std::vector<std::string> Reports();

private:
    void Exec(const char* sql);
    sqlite3* _db = nullptr;
    std::mutex _mutex;  // the HTTP server answers on several threads
};

}  // namespace swish::stats
