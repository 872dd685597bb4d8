// What the web requests and the statistics reports cost a frame.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bridge/GameDataStatistics.h"
#include "platform/net/WebRequest.h"
#include "platform/runtime/Engine.h"

namespace {

using namespace swish;

// A loopback port that accepts connections and never answers.
struct SilentPort {
    int fd = -1;
    int port = 0;
    SilentPort() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        listen(fd, 64);
    }
    ~SilentPort() { close(fd); }
};

// The per-frame poll when nothing is in flight: every frame of a game that is not reporting.
void BM_PollIdle(benchmark::State& state) {
    for (auto _ : state) WebRequests::Poll();
}
BENCHMARK(BM_PollIdle);

// The per-frame poll while a server holds N requests open (a hanging statistics server).
void BM_PollWhileHanging(benchmark::State& state) {
    Engine engine;
    SilentPort silent;
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.port) + "/";
    std::vector<std::shared_ptr<WebRequest>> open;
    for (int i = 0; i < state.range(0); ++i) open.push_back(WebRequest::Post(url, {{"content", "{}"}}, {60, 60}));
    for (auto _ : state) WebRequests::Poll();
    WebRequests::AbortAll(false);
}
BENCHMARK(BM_PollWhileHanging)->Arg(1)->Arg(8)->Arg(32);

// Building and encoding one report, as a balance change does.
void BM_InfoReport(benchmark::State& state) {
    const StatisticsSnapshot s{20, 123456, 789, 12, 40};
    for (auto _ : state) {
        const std::string form = WebRequest::EncodeForm({{"content", GameDataStatistics::InfoJson(12345, s)}});
        benchmark::DoNotOptimize(form);
    }
}
BENCHMARK(BM_InfoReport);

}  // namespace

BENCHMARK_MAIN();
