// The frames of a bot's match while the statistics server misbehaves: down, hanging, dripping one
// byte at a time, answering garbage, or sending an endless body. The game talks to it between
// frames, so no fault may stretch a frame; this prints each run's frame times from its report
// next to a run with no server at all, on this machine's loopback.
//
//   bench_network_faults_bench [FRAMES]     (default 6000 frames of the training court per fault)
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace {

// Accepts connections into its backlog and never reads or answers.
struct HangingPort {
    int fd = -1, port = 0;
    HangingPort() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        // Binding to port 0 lets the system choose a free one, so the number has to be read back
        // before anyone can be sent to it.
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
        listen(fd, 64);
    }
    ~HangingPort() { close(fd); }
};

// The listener closes as p goes out of scope, after the number is copied, so connections to that
// port are refused: the "down" case.
int FreePort() {
    HangingPort p;
    return p.port;
}

// Answers every POST with the one fault named at construction, from a thread of its own. The
// constructor returns only once the server is running, so `port` can be used straight away.
struct Server {
    httplib::Server http;
    std::thread thread;
    int port = 0;
    explicit Server(const std::string& fault) {
        const auto handler = [fault](const httplib::Request&, httplib::Response& res) {
            if (fault == "garbage") {
                // Seeded afresh for each request, so each answer holds the same 4096 bytes.
                std::mt19937 random(7);
                std::string body(4096, '\0');
                for (char& c : body) c = static_cast<char>(random());
                res.set_content(body, "application/json");
            } else if (fault == "drip") {
                // The library calls this again and again, with `offset` counting the bytes already
                // sent. One byte goes out every 200 ms for offsets 0 to 200, then the body ends:
                // 201 bytes in about 40 s, unless the client leaves first.
                res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    if (offset > 200) {
                        sink.done();
                        return true;
                    }
                    return sink.write("{", 1);
                });
            } else if (fault == "endless") {
                const std::string block(64 * 1024, ' ');
                // `block` is captured by value because the provider runs after the handler has
                // returned. It never calls done(), so the body ends only when a write fails or the
                // server stops.
                res.set_chunked_content_provider("application/json", [block](size_t, httplib::DataSink& sink) {
                    return sink.write(block.data(), block.size());
                });
            }
        };
        http.Post(".*", handler);
        // Binding happens before the thread starts, so the port is known here and only the
        // listening loop runs over there.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::yield();
    }
    // stop() makes the listening loop return, and the join keeps `http` alive until it has.
    // Destroying a thread that was not joined would end the program.
    ~Server() {
        http.stop();
        thread.join();
    }
};

// Plays one game in a child process and returns its report. A failed command gives a null value
// and an unparsable report a discarded one; the caller has to check for both.
nlohmann::json Run(const std::string& url, long frames, const std::filesystem::path& dir) {
    const auto report = dir / "report.json";
    std::string command = std::string(SWISH_BINARY_DIR "/swish") + " --headless --native-host offline --mode training --bot 0.9" +
                          " --fixed-dt 0.0166667 --seed 1 --frames " + std::to_string(frames) + " --data-dir " +
                          (dir / "data").string() + " --report " + report.string() + " > /dev/null 2>&1";
    // The shell applies a leading assignment to this one command only, so the address does not
    // carry over to the next run.
    if (!url.empty()) command = "SWISH_STATS_URL='" + url + "' " + command;
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(report);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 6000;
    // The process id keeps two benchmarks running at once out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("swish-netfaults-" + std::to_string(getpid()));
    std::printf("%-10s %8s %10s %10s %14s %12s\n", "server", "frames", "median ms", "p99 ms", "max after 1 s", "first 1 s");
    for (const std::string fault : {"none", "down", "hang", "drip", "garbage", "endless"}) {
        // Each fault starts from an empty folder, so neither saved data nor an old report from the
        // previous run can affect its figures.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string url;
        // Both servers are declared in the loop body, so they outlive the run that talks to them
        // and are closed before the next fault.
        HangingPort hanging;
        std::unique_ptr<Server> server;
        if (fault == "down") url = "http://127.0.0.1:" + std::to_string(FreePort()) + "/index.php";
        else if (fault == "hang") url = "http://127.0.0.1:" + std::to_string(hanging.port) + "/index.php";
        else if (fault != "none") {
            server = std::make_unique<Server>(fault);
            url = "http://127.0.0.1:" + std::to_string(server->port) + "/index.php";
        }
        const nlohmann::json r = Run(url, frames, dir);
        // A null value has no "frameTimes" either, so this catches a failed command as well as a
        // bad report. The loop then goes on to the next fault.
        if (r.is_discarded() || !r.contains("frameTimes")) {
            std::printf("%-10s the run failed\n", fault.c_str());
            continue;
        }
        const auto& t = r["frameTimes"];
        std::printf("%-10s %8ld %10.3f %10.3f %14.3f %12.3f\n", fault.c_str(), r["frames"].get<long>(), t["medianMs"].get<double>(),
                    t["p99Ms"].get<double>(), t["steadyMaxMs"].get<double>(), t["maxMs"].get<double>());
    }
    std::filesystem::remove_all(dir);
    return 0;
}
