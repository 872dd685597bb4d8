/*
 * Sends diagnostic lines to one process-wide sink, or to standard error while none is set. Debug
 * lines take the same route but first need a sink or the environment switch. A LogCapture is
 * itself the sink while it lives and then puts back the one it found, so nested captures must end
 * in reverse order.
 */
#include "core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace swish {

namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void Log(std::string_view line) {
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool DebugWanted() {
    // Read once, at the first call, so a later change of the variable has no effect; unset, empty
    // and exactly "0" count as off.
    static const bool fromEnvironment = [] {
        const char* v = std::getenv("SWISH_DEBUG");
        return v && *v && std::string_view(v) != "0";
    }();
    return fromEnvironment || static_cast<bool>(Sink());
}

void Debug(std::string_view line) {
    if (DebugWanted()) Log(line);
}

LogSink SetLogSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    _previous = SetLogSink([this](std::string_view l) { _lines.emplace_back(l); });
}

LogCapture::~LogCapture() { SetLogSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace swish
