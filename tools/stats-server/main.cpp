// stats-server: the reference statistics server. It answers the game's check-ins with fresh
// account numbers and keeps every usage report it receives, so that developers and tests can see
// exactly what the game sends.
//
//   stats-server --db stats.db [--port 8787] [--host 127.0.0.1]
//   stats-server --db stats.db --print
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "StatsStore.h"

namespace {

constexpr const char* kUsage = R"(Usage:
  stats-server --db FILE [--port P] [--host ADDRESS]   serve (default 127.0.0.1:8787; port 0 picks a free one)
  stats-server --db FILE --print                       print the stored reports as JSON lines, oldest first
)";

// A signal handler takes no context argument, so Stop reaches the server through this pointer. It
// is null except while Serve is about to listen or listening, and Stop then does nothing.
httplib::Server* g_server = nullptr;

void Stop(int) {
    if (g_server) g_server->stop();
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "+" becomes a space and "%41" becomes 4 * 16 + 1 = 65, the letter A. A "%"
// without two hex digits after it is kept as it stands, so "100%" comes back unchanged.
std::string DecodeFormValue(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < in.size() && HexValue(in[i + 1]) >= 0 && HexValue(in[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The value of one field of a URL-encoded form; nothing when the field is absent.
std::optional<std::string> FormField(const std::string& body, const std::string& name) {
    std::size_t start = 0;
    // Splits at "&" and "=" before decoding, so an encoded "%26" inside a value does not end the
    // field. The first match wins when a name is repeated. A name without "=" yields an empty
    // string, which differs from an absent field. After the last pair, start is size + 1, which
    // ends the loop.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        const std::string key = DecodeFormValue(pair.substr(0, eq));
        if (key == name) return eq == std::string::npos ? std::string() : DecodeFormValue(pair.substr(eq + 1));
        start = end + 1;
    }
    return std::nullopt;
}

// Returns void so that the request handler can answer and leave in one return statement. The
// nested braces its callers pass become a JSON object, with "ec" 0 for success and 1 for failure.
void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

int Print(swish::stats::StatsStore& store) {
    for (const auto& line : store.Reports()) std::cout << line << "\n";
    return 0;
}

int Serve(swish::stats::StatsStore& store, const std::string& host, int port) {
    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_timeout(1);  // so that stopping does not wait long on idle connections
    // Takes a POST to whatever path. Handlers can run at the same time on several threads and
    // share the store by reference, which works because main keeps it alive until Serve has
    // returned and the store locks itself.
    server.Post(".*", [&store](const httplib::Request& req, httplib::Response& res) {
        const auto content = FormField(req.body, "content");
        if (!content) return Answer(res, 400, {{"ec", 1}, {"error", "no \"content\" field"}});
        // With exceptions turned off, malformed text gives a discarded value, which the next test
        // turns into a 400.
        const auto json = nlohmann::json::parse(*content, nullptr, false);
        // The order matters: begin() may only be dereferenced once the value is known to be an
        // object with one member. {"checkin":{}} passes, while [], {} and {"checkin":1} are
        // refused.
        if (json.is_discarded() || !json.is_object() || json.size() != 1 || !json.begin()->is_object())
            return Answer(res, 400, {{"ec", 1}, {"error", "\"content\" is not a report"}});
        const std::string kind = json.begin().key();
        try {
            // Stores the decoded text as the client wrote it, not a re-serialized copy. The report
            // goes in before an account number is drawn, so a check-in that cannot be stored uses
            // up no number.
            store.AddReport(kind, *content);
            if (kind == "checkin") return Answer(res, 200, {{"ec", 0}, {"account", store.NewAccount()}});
            Answer(res, 200, {{"ec", 0}});
        } catch (const std::exception& e) {
            std::fprintf(stderr, "stats-server: %s\n", e.what());
            Answer(res, 500, {{"ec", 1}, {"error", "storage failed"}});
        }
    });

    // Both ways of binding end in one value: the real port on success, or -1 on failure.
    int bound = port;
    if (port == 0) {
        bound = server.bind_to_any_port(host);
    } else if (!server.bind_to_port(host, port)) {
        bound = -1;
    }
    if (bound <= 0) {
        std::fprintf(stderr, "stats-server: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    // The first line names the port, so that a caller that asked for port 0 can find it.
    std::printf("stats-server: listening on http://%s:%d/index.php?/app/courtstar/v1\n", host.c_str(), bound);
    // Stdout is usually buffered in full when it is a pipe, so without the flush a waiting caller
    // would not see the port while the server runs.
    std::fflush(stdout);
    // Set before the handlers are installed, so a signal that reaches Stop finds the server.
    g_server = &server;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    // Blocks until stop() is called. The pointer is cleared afterwards, before the local server is
    // destroyed.
    server.listen_after_bind();
    g_server = nullptr;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db, host = "127.0.0.1";
    int port = 8787;
    bool print = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the following argument as the option's value and moves i past it, or gives null
        // when the option came last.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--db") {
            const char* v = next();
            if (!v) return std::fprintf(stderr, "stats-server: --db needs a file\n%s", kUsage), 2;
            db = v;
        } else if (arg == "--port") {
            const char* v = next();
            char* end = nullptr;
            const long p = v ? std::strtol(v, &end, 10) : -1;
            // The null test comes first because end stays null when no value was given. "80x"
            // fails since parsing stops at the x, and 70000 fails the range test.
            if (!v || *end != '\0' || p < 0 || p > 65535)
                return std::fprintf(stderr, "stats-server: --port needs a number from 0 to 65535\n"), 2;
            port = static_cast<int>(p);
        } else if (arg == "--host") {
            const char* v = next();
            if (!v) return std::fprintf(stderr, "stats-server: --host needs an address\n"), 2;
            host = v;
        } else if (arg == "--print") {
            print = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "stats-server: unknown option \"%s\"\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    // Exit code 2 stands for a wrong command line, 1 for a failure while opening, reading or
    // serving.
    if (db.empty()) return std::fprintf(stderr, "stats-server: --db FILE is required\n%s", kUsage), 2;
    try {
        swish::stats::StatsStore store(db);
        return print ? Print(store) : Serve(store, host, port);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stats-server: %s\n", e.what());
        return 1;
    }
}
