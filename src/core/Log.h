// Plain diagnostic lines, as the game writes them ("drag dis = 312"). No levels, no log file of
// our own: lines go to standard error. Tests can capture them.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

void Log(std::string_view line);

// Builds a line from pieces: LogLine("drag dis = ", dis).
template <typename... Parts>
void LogLine(const Parts&... parts) {
    std::ostringstream os;
    (os << ... << parts);
    Log(os.str());
}

// Debugging lines ("drag dis = 312", the statistics' texts): kept out of a normal run's console.
// They reach a sink that is set (tests see them) and standard error when $SWISH_DEBUG is set.
void Debug(std::string_view line);
bool DebugWanted();
template <typename... Parts>
void DebugLine(const Parts&... parts) {
    if (!DebugWanted()) return;
    std::ostringstream os;
    (os << ... << parts);
    Debug(os.str());
}

// Replaces where lines go (nullptr restores standard error). Returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink SetLogSink(LogSink sink);

// Collects every line logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    LogSink _previous;
};

}  // namespace swish
