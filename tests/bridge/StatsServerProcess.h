// The reference statistics server (tools/stats-server) run as a child process on a free loopback
// port, with its own database, for the length of a test.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish::test {

class StatsServerProcess {
public:
    static std::string Program() { return std::string(SWISH_BINARY_DIR) + "/tools/stats-server/stats-server"; }

    // A fresh database, or `db` (to start again on the same file).
    explicit StatsServerProcess(std::string db = {}) : _db(std::move(db)) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        _pid = fork();
        if (_pid < 0) throw std::runtime_error("fork failed");
        if (_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            const std::string program = Program(), db = Db();
            execl(program.c_str(), program.c_str(), "--db", db.c_str(), "--port", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        _out = fds[0];
        // The first line names the port: "stats-server: listening on http://127.0.0.1:PORT/..."
        std::string line;
        pollfd p{_out, POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
            char buf[256];
            const ssize_t n = read(_out, buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        const auto at = line.find("127.0.0.1:");
        if (at == std::string::npos) throw std::runtime_error("stats-server did not start: " + line);
        _port = std::stoi(line.substr(at + 10));
    }
    ~StatsServerProcess() {
        kill(_pid, SIGKILL);  // every report it answered is already committed
        waitpid(_pid, nullptr, 0);
        close(_out);
    }
    StatsServerProcess(const StatsServerProcess&) = delete;
    StatsServerProcess& operator=(const StatsServerProcess&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/index.php?/app/courtstar/v1"; }
    std::string Db() const { return _db.empty() ? (_dir / "stats.db").string() : _db; }

    // The stored reports, oldest first, as the server prints them.
    std::vector<std::string> Reports() const {
        const ProgramResult r = RunProgram(Program(), {"--db", Db(), "--print"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < r.out.size()) {
            const std::size_t end = r.out.find('\n', start);
            lines.push_back(r.out.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }

private:
    TempDir _dir;
    std::string _db;
    pid_t _pid = -1;
    int _out = -1;
    int _port = 0;
};

}  // namespace swish::test
