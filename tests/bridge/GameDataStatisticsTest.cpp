/*
 * Runs the statistics uploader against a real server process, a scripted loopback server, a closed
 * port and a silent one. The fixture supplies the version name, the game snapshot and clean
 * preferences; an uploader made by Start checks in while k_PlayerId is 0 and enters straight away
 * when an account is stored. Requests complete while the engine is stepped, so a test sends, calls
 * Settle and then reads what the server stored. The choice of address is tested apart, without the
 * fixture.
 */
#include "bridge/GameDataStatistics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "bridge/GameSDKManager.h"
#include "bridge/StatsServerProcess.h"
#include "core/Log.h"
#include "platform/native/TestHost.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/LocalHttpServer.h"
#include "support/StepUntil.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

using test::StepUntil;
using test::TestEngine;

// The uploader's hooks and the native host are static, so they outlive a single test: SetUp
// installs them and TearDown takes them out again.
class GameDataStatisticsTest : public ::testing::Test {
public:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        auto owned = std::make_unique<TestHost>();
        owned->stringResults["getVersionName"] = "1.2.3";
        Native::SetHost(std::move(owned));
        // The snapshot is read from the fixture at the moment of the call, so a test that changes
        // it affects later reports only.
        GameDataStatistics::snapshotSource = [this] { return snapshot; };
        // Failure lines are limited per kind and minute in static state; without this, a failure
        // logged by an earlier test could silence the one a test waits for.
        GameDataStatistics::ForgetLoggedFailures();
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to go before the fixture does.
        GameDataStatistics::snapshotSource = nullptr;
        GameSDKManager::purchasePrice = nullptr;
        Native::SetHost(nullptr);
        PlayerPrefs::DeleteAll();
    }
    // Makes the uploader; it checks in (or enters) on its first frame.
    GameDataStatistics* Start(const std::string& url, WebRequestOptions limits = {1.0, 2.0}) {
        stats = GameDataStatistics::Create();
        // Address and limits must be set before the step below, since that frame already sends the
        // first request.
        stats->SetUrl(url);
        stats->requestOptions = limits;
        t.Step();
        return stats;
    }
    // True once nothing is in flight. Callers assert it, so that reports are not read while one is
    // still on its way.
    bool Settle() {
        return StepUntil(t, [] { return WebRequests::InFlight() == 0; });
    }

    TestEngine t;
    GameDataStatistics* stats = nullptr;
    // In the reports below these appear as energy 20, coin 1500, cash 30 and token 4. A won stage
    // 5, equal to the last value, carries "lateststage"; stage 2 does not.
    StatisticsSnapshot snapshot{20, 1500, 30, 4, 5};
};

TEST_F(GameDataStatisticsTest, AFirstStartChecksInStoresTheAccountAndEnters) {
    test::StatsServerProcess server;
    LogCapture log;
    Start(server.Url());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PlayerPrefs::GetInt("k_PlayerId"), 1);
    // The account is 0 because none has been given yet. The system version differs between
    // machines, so it comes from the same function the uploader offers.
    const std::string checkin = R"({"checkin":{"account":0,"platform":"android","channel":"googleplay","version":"1.2.3","osversion":")" +
                                GameDataStatistics::OperatingSystem() + R"("}})";
    // A fresh database hands out account 1, and the enter that follows must already use it.
    EXPECT_EQ(server.Reports(), (std::vector<std::string>{checkin, R"({"enter":{"account":1}})"}));
    EXPECT_TRUE(log.Contains("Version:1.2.3"));
    EXPECT_TRUE(log.Contains("Login Data = " + checkin));
}

// A quick first run: the game closes before the check-in's answer is in. The answer that comes
// while the closing game drains its requests (no frames run any more) still gives the account.
TEST_F(GameDataStatisticsTest, ACheckInAnsweredWhileTheGameClosesIsStillStored) {
    test::StatsServerProcess server;
    Start(server.Url());
    ASSERT_EQ(PlayerPrefs::GetInt("k_PlayerId"), 0);
    // From here no frame is stepped, so storing the account and sending the enter can only happen
    // inside Drain.
    GameObject::Destroy(stats->gameObject());
    WebRequests::Drain(5.0);
    EXPECT_EQ(PlayerPrefs::GetInt("k_PlayerId"), 1);
    ASSERT_EQ(server.Reports().size(), 2u);
    EXPECT_EQ(server.Reports()[1], R"({"enter":{"account":1}})");
}

TEST_F(GameDataStatisticsTest, EachReportCarriesItsMembersInOrder) {
    test::StatsServerProcess server;
    // With an account stored, Start skips the check-in and the first report is an enter for 41.
    PlayerPrefs::SetInt("k_PlayerId", 41);
    Start(server.Url());
    ASSERT_TRUE(Settle());
    struct Case {
        std::function<void(GameDataStatistics&)> send;
        std::string content;
    };
    // "finish" is 0 for true and 1 for false, in stages and matches alike. Energy goes along only
    // with a lost stage. The texts are compared whole, so the order of members counts too.
    const Case cases[] = {
        {[](auto& s) { s.StageData(false, 3); }, R"({"stage":{"account":41,"finish":1,"stage":3,"energy":20}})"},
        {[](auto& s) { s.StageData(true, 5); }, R"({"stage":{"account":41,"finish":0,"stage":5,"lateststage":5}})"},
        {[](auto& s) { s.StageData(true, 2); }, R"({"stage":{"account":41,"finish":0,"stage":2}})"},
        {[](auto& s) { s.PvpData(true); }, R"({"pvp":{"account":41,"finish":0}})"},
        {[](auto& s) { s.PvpData(false); }, R"({"pvp":{"account":41,"finish":1}})"},
        {[](auto& s) { s.PurchaseData("cash_1", 0.99f); },
         R"({"buy":{"account":41,"preenergy":20,"precoin":1500,"precash":30,"token":4,"price":0.99,"itemid":"cash_1"}})"},
        {[](auto& s) { s.BaseData(); }, R"({"info":{"account":41,"energy":20,"coin":1500,"cash":30,"token":4}})"},
    };
    std::vector<std::string> expected{R"({"enter":{"account":41}})"};
    for (const auto& c : cases) {
        c.send(*stats);
        ASSERT_TRUE(Settle());  // one at a time: reports in flight together may arrive in any order
        expected.push_back(c.content);
    }
    EXPECT_EQ(server.Reports(), expected);
}

TEST_F(GameDataStatisticsTest, ReportsBeforeASuccessfulCheckInAreDropped) {
    test::StatsServerProcess server;
    Start(server.Url());
    stats->StageData(true, 1);  // the check-in is still in flight
    stats->PvpData(true);
    stats->PurchaseData("cash_1", 1.99f);
    stats->BaseData();
    ASSERT_TRUE(Settle());
    const auto reports = server.Reports();
    // Four calls were made before the answer, yet only the check-in and its enter arrive: early
    // reports are not queued for later.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].rfind(R"({"checkin":)", 0), 0u);
    EXPECT_EQ(reports[1], R"({"enter":{"account":1}})");
}

TEST_F(GameDataStatisticsTest, AnAnswerThatIsNotASuccessLeavesTheAccountUnset) {
    struct Case {
        int status;
        const char* answer;
    };
    // Each row spoils one thing: no JSON, a nonzero "ec", no account, an account as a string,
    // account 0, an array around the object, and a good body under status 500.
    const Case cases[] = {
        {200, "<html>maintenance</html>"},
        {200, R"({"ec":1,"account":5})"},
        {200, R"({"ec":0})"},
        {200, R"({"ec":0,"account":"7"})"},
        {200, R"({"ec":0,"account":0})"},
        {200, R"([{"ec":0,"account":5}])"},
        {500, R"({"ec":0,"account":5})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        test::LocalHttpServer http;
        std::vector<std::string> bodies;
        http.server.Post("/index.php", [&](const httplib::Request& req, httplib::Response& res) {
            bodies.push_back(req.body);
            res.status = c.status;
            res.set_content(c.answer, "application/json");
        });
        http.Start();
        Start(http.Url("/index.php?/app/courtstar/v1"));
        ASSERT_TRUE(Settle());
        // These extra frames give a wrongly sent enter time to show up in bodies.
        t.Step(3);
        GameObject::Destroy(stats->gameObject());
        t.Step();
        // The handler holds bodies by reference, and bodies is destroyed before http, so the
        // server stops first.
        http.Stop();
        EXPECT_EQ(PlayerPrefs::GetInt("k_PlayerId"), 0);
        ASSERT_EQ(bodies.size(), 1u);  // no "enter" followed
        // The body is a form field with percent-encoded JSON: %7B%22 is the opening brace and
        // quote.
        EXPECT_EQ(bodies[0].rfind("content=%7B%22checkin%22", 0), 0u);
    }
}

TEST_F(GameDataStatisticsTest, AServerThatIsDownIsLoggedOncePerKindOfFailureAMinute) {
    double now = 1000.0;
    GameDataStatistics::clock = [&now] { return now; };
    PlayerPrefs::SetInt("k_PlayerId", 8);
    LogCapture log;
    Start("http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/index.php?/app/courtstar/v1");
    // Together with the enter from Start, five requests fail the same way, and one line is
    // expected for all of them.
    for (int i = 0; i < 4; ++i) stats->PvpData(i % 2 == 0);
    ASSERT_TRUE(Settle());
    auto failures = [&log] {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.find("statistics: ") == 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(failures(), 1);
    // Later in a long session the server fails again: that is news once the minute is over.
    now += 59.0;
    stats->PvpData(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(failures(), 1);
    // The clock is now at 1061. The minute runs from the line logged at 1000, not from the silent
    // failure at 1059; otherwise this one would stay silent as well.
    now += 2.0;
    stats->PvpData(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(failures(), 2);
    GameDataStatistics::clock = nullptr;
    EXPECT_TRUE(log.Contains("connect"));
    // A failed report leaves the stored account alone, so the player keeps the same one for the
    // next start.
    EXPECT_EQ(PlayerPrefs::GetInt("k_PlayerId"), 8);
}

TEST_F(GameDataStatisticsTest, AHangingServerNeverHoldsUpTheFrameLoop) {
    test::SilentPort silent;
    PlayerPrefs::SetInt("k_PlayerId", 8);
    LogCapture log;
    Start(silent.Url("/index.php?/app/courtstar/v1"), {0.5, 0.8});
    stats->BaseData();
    stats->StageData(false, 2);
    long frames = 0;
    double slowest = 0.0;
    ASSERT_TRUE(StepUntil(t, [&] {
        // The predicate steps the engine itself so that it can time one frame at a time.
        if (WebRequests::InFlight() == 0) return true;
        const auto start = std::chrono::steady_clock::now();
        t.Step();
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++frames;
        return false;
    }));
    EXPECT_GT(frames, 10);
    // The bound lies below the shorter limit of 0.5 s, so a frame that waited for a request to
    // time out would break it.
    EXPECT_LT(slowest, 0.25);
    EXPECT_TRUE(log.Contains("timed out") || log.Contains("Timeout"));
}

TEST_F(GameDataStatisticsTest, ThePurchaseReportGoesOutWhenBillingStartsForAKnownProduct) {
    test::StatsServerProcess server;
    PlayerPrefs::SetInt("k_PlayerId", 3);
    GameSDKManager* sdk = GameSDKManager::Create();
    Start(server.Url());
    ASSERT_TRUE(Settle());
    // Only special_1 has a price. The other product is still sent to billing below, but without a
    // price no buy report is made.
    GameSDKManager::purchasePrice = [](const std::string& id) -> std::optional<float> {
        if (id == "special_1") return 9.99f;
        return std::nullopt;
    };
    sdk->DoBilling("special_1");
    sdk->DoBilling("no_such_product");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Reports(),
              (std::vector<std::string>{
                  R"({"enter":{"account":3}})",
                  R"({"buy":{"account":3,"preenergy":20,"precoin":1500,"precash":30,"token":4,"price":9.99,"itemid":"special_1"}})"}));
}

TEST(StatisticsAddressTest, TheOptionWinsOverTheEnvironmentAndWithoutEitherStatisticsAreOff) {
    struct Case {
        const char* option;
        const char* env;  // nullptr: unset
        const char* expected;
    };
    // An empty variable counts the same as an unset one, and an empty option falls through to the
    // environment.
    const Case cases[] = {
        {"http://a/x", "http://b/y", "http://a/x"},
        {"", "http://b/y", "http://b/y"},
        {"", "", ""},
        {"", nullptr, ""},
    };
    for (const auto& c : cases) {
        if (c.env) setenv("SWISH_STATS_URL", c.env, 1);
        else unsetenv("SWISH_STATS_URL");
        EXPECT_EQ(GameDataStatistics::ResolveUrl(c.option), c.expected);
    }
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // follow.
    unsetenv("SWISH_STATS_URL");
}

}  // namespace
}  // namespace swish
