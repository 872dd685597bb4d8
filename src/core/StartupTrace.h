// Moments of the start-up ("first-frame", "logo-done", "menu-interactive") written, with the wall
// clock in microseconds, to the file named by SWISH_STARTUP_TRACE, for the cold-start benchmark.
// Without the variable nothing is written.
#pragma once

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace swish {

class StartupTrace {
public:
    // Writes `what` once per run.
    static void Mark(const std::string& what) {
        static std::set<std::string> marked;
        const char* file = std::getenv("SWISH_STARTUP_TRACE");
        if (!file || !*file || !marked.insert(what).second) return;
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
        std::ofstream(file, std::ios::app) << what << " " << now << "\n";
    }
};

}  // namespace swish
