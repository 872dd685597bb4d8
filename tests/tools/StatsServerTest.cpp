// The reference statistics server from the outside: what it answers and what it keeps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/StatsServerProcess.h"
#include "platform/net/WebRequest.h"
#include "support/StepUntil.h"
#include "support/TempDir.h"

namespace swish {
namespace {

struct Answer {
    long status;
    nlohmann::json body;
};

// Posts the form and steps the engine until the answer is in, for at most StepUntil's default of
// five seconds. A body that is not JSON becomes a discarded value instead of an exception, so the
// status can still be checked.
Answer Send(test::TestEngine& t, const std::string& url, const WebRequest::Form& form) {
    auto r = WebRequest::Post(url, form);
    EXPECT_TRUE(test::StepUntil(t, [&] { return r->isDone(); }));
    return {r->responseCode(), nlohmann::json::parse(r->text(), nullptr, false)};
}

TEST(StatsServerTest, CheckInsGetAccountNumbersNeverHandedOutBeforeByTheSameFile) {
    test::TempDir dir;
    const std::string db = (dir / "stats.db").string();
    test::TestEngine t;
    std::vector<long long> accounts;
    for (int run = 0; run < 2; ++run) {
        // Each turn of the loop starts a new server on the same file, and the former one is
        // destroyed first. The second run has to go on at 3, which shows that the count is kept in
        // the file.
        test::StatsServerProcess server(db);
        for (int i = 0; i < 2; ++i) {
            const Answer a = Send(t, server.Url(), {{"content", R"({"checkin":{"account":0}})"}});
            EXPECT_EQ(a.status, 200);
            EXPECT_EQ(a.body["ec"], 0);
            accounts.push_back(a.body["account"].get<long long>());
        }
    }
    EXPECT_EQ(accounts, (std::vector<long long>{1, 2, 3, 4}));
}

TEST(StatsServerTest, WhatIsNotAReportIsRefusedAndNotKept) {
    test::StatsServerProcess server;
    test::TestEngine t;
    // In order: the wrong field name, text that is not JSON, two reports in one object, a report
    // that is not an object, and an array around a valid one.
    const WebRequest::Form bad[] = {
        {{"other", R"({"enter":{"account":1}})"}},
        {{"content", "not json"}},
        {{"content", R"({"enter":{"account":1},"pvp":{"account":1,"finish":0}})"}},
        {{"content", R"({"enter":5})"}},
        {{"content", R"([{"enter":{"account":1}}])"}},
    };
    for (const auto& form : bad) {
        SCOPED_TRACE(form[0].second);
        const Answer a = Send(t, server.Url(), form);
        EXPECT_EQ(a.status, 400);
        EXPECT_EQ(a.body["ec"], 1);
    }
    const std::string report = R"({"pvp":{"account":7,"finish":1}})";
    EXPECT_EQ(Send(t, server.Url(), {{"content", report}}).body, nlohmann::json::parse(R"({"ec":0})"));
    // One report in the list, with its text unchanged, shows that the five refused forms left
    // nothing behind.
    EXPECT_EQ(server.Reports(), std::vector<std::string>{report});
}

}  // namespace
}  // namespace swish
