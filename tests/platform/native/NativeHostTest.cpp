/*
 * Drives the Native bridge end to end with the offline, desktop and recording hosts plugged in
 * behind it. A test makes a call, the host changes its state or posts an answer, and a later
 * engine step delivers that answer to the object whose name matches the receiver name, where an
 * inbox writes it down. Host, receiver name, clock and time scale are process-wide, so the
 * fixtures set them up and put them back around each test. Simulated time comes from two sources:
 * running frames plays out videos and interstitials, while advancing the frozen clock opens the
 * gap between interstitials.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/native/DesktopHost.h"
#include "platform/native/Native.h"
#include "platform/native/NativeJson.h"
#include "platform/native/OfflineHost.h"
#include "platform/native/TestHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "support/ScriptedPointer.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

using test::TestEngine;

// Records the messages delivered to its object.
class Inbox : public Behaviour, public NativeMessageTarget {
public:
    // Stores each message as method(text), so Post("First", "1") is recorded as "First(1)". "Echo"
    // makes it post again from inside delivery; the reply is named "Echoed", which does not match
    // "Echo", so the chain stops after one reply.
    void OnNativeMessage(const std::string& method, const std::string& text) override {
        received.push_back(method + "(" + text + ")");
        if (method == "Echo") Native::Post("Echoed", text);
    }
    std::vector<std::string> received;
};

class NativeTest : public ::testing::Test {
public:
    void SetUp() override {
        Native::SetReceiverName("Receiver");
        inbox = GameObject::Create("Receiver")->AddComponent<Inbox>();
    }
    // Dropping the host here destroys it while the fixture's members, such as the engine, are
    // still alive. The time scale is reset because a test may leave it at 0.
    void TearDown() override {
        Native::SetHost(nullptr);
        Native::SetReceiverName("GameSDKManager");
        Time::timeScale = 1.0f;
    }
    TestEngine t;
    // Points into an object created through the engine world, not owned by the fixture.
    Inbox* inbox = nullptr;
};

TEST_F(NativeTest, AnswersArriveInOrderOnALaterFrameNeverInsideTheCall) {
    t.Step();
    Native::Post("First", "1");
    Native::Post("Echo", "2");
    EXPECT_TRUE(inbox->received.empty());
    t.Step();
    // The exact comparison also shows that "Echoed(2)", posted during this very step, was not
    // delivered in it.
    EXPECT_EQ(inbox->received, (std::vector<std::string>{"First(1)", "Echo(2)"}));
    // An answer sent while answers are being delivered waits for the next frame.
    t.Step();
    EXPECT_EQ(inbox->received.back(), "Echoed(2)");
    EXPECT_EQ(Native::PendingCount(), 0u);
}

TEST_F(NativeTest, AnAnswerForAMissingObjectIsLoggedAndDropped) {
    LogCapture log;
    // No object of this name is created, so the lookup at delivery fails; the inbox still exists
    // under "Receiver" and must stay empty.
    Native::SetReceiverName("Nobody");
    Native::Post("OnMessageVideo", "true");
    t.Step();
    EXPECT_TRUE(log.Contains("OnMessageVideo"));
    EXPECT_TRUE(inbox->received.empty());
}

TEST_F(NativeTest, TheOfflineHostHasNoVideoOrBannerAndAnswersNothingElse) {
    Native::SetHost(std::make_unique<OfflineHost>());
    for (const char* m : {"checkHasVideo", "checkHasBanner", "showVideo", "DoBilling", "showBanner", "exitGame"})
        Native::Call(m, {});
    EXPECT_EQ(Native::CallString("getVersionName"), std::nullopt);
    // Three frames rather than one, so that an unexpected late answer would also land in the inbox
    // and break the comparison.
    t.Step(3);
    EXPECT_EQ(inbox->received, (std::vector<std::string>{"OnMessageCheckVideo(false)", "OnMessageCheckBanner(false)"}));
    EXPECT_FALSE(t.engine.quitRequested());
}

class DesktopHostTest : public NativeTest {
public:
    void SetUp() override {
        NativeTest::SetUp();
        Clock::Freeze(Clock::MakeLocal(2026, 12, 24, 10, 0, 0));
        // The last two arguments are seconds: how long a video runs and how long an interstitial
        // stays. The tests below lean on both, for example 1.9 s is too short for the video and
        // 3.1 s is enough for the interstitial.
        auto owned = std::make_unique<DesktopHost>(dir / "analytics.jsonl", 2.0f, 3.0f);
        // Native takes ownership on the next line, so this raw pointer is valid until the host is
        // replaced or removed, which TearDown does.
        host = owned.get();
        Native::SetHost(std::move(owned));
    }
    // A tap is queued, not applied at once; the 0.1 s of frames lets it play through before the
    // caller checks the state.
    void Click(glm::vec2 p) {
        pointer.Tap(p);
        t.RunFor(0.1);
    }
    void TearDown() override {
        NativeTest::TearDown();
        Clock::Set(nullptr);
    }
    // The rectangle is x, y, width, height, so {10, 20, 100, 40} gives {60, 40}.
    static glm::vec2 Centre(glm::vec4 r) { return {r.x + r.z / 2, r.y + r.w / 2}; }
    test::TempDir dir;
    test::ScriptedPointer pointer{t.engine};
    DesktopHost* host = nullptr;
};

// A paused match sets the time scale to 0; the relive video must still play out in real time.
TEST_F(DesktopHostTest, AVideoReportsWatchedOnlyWhenItHasRunToTheEnd) {
    Time::timeScale = 0.0f;
    Native::Call("showVideo", {});
    t.Step();
    EXPECT_TRUE(host->state().video.visible);
    t.RunFor(1.9);
    EXPECT_TRUE(inbox->received.empty());
    // 1.9 + 0.2 = 2.1 s, just past the 2.0 s video. The extra step after it leaves a frame for the
    // posted answer to be delivered.
    t.RunFor(0.2);
    t.Step();
    EXPECT_FALSE(host->state().video.visible);
    EXPECT_EQ(inbox->received, std::vector<std::string>{"OnMessageVideo(true)"});
}

TEST_F(DesktopHostTest, AVideoClosedEarlyGivesNoAnswer) {
    struct Case {
        const char* how;
        std::function<void(DesktopHostTest&)> close;
    };
    const Case cases[] = {
        {"close button", [](DesktopHostTest& f) { f.Click(Centre(DesktopHostLayout::kCloseButton)); }},
        {"back key", [](DesktopHostTest& f) { f.pointer.Queue("0 back\n"); f.t.Step(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Both ways of closing share one inbox, so it is emptied to keep the rounds apart.
        inbox->received.clear();
        Native::Call("showVideo", {});
        t.Step();
        Click({320, 480});  // the picture itself is not a control
        EXPECT_TRUE(host->state().video.visible);
        c.close(*this);
        EXPECT_FALSE(host->state().video.visible);
        // Longer than the whole video, so a countdown that kept running after the close would have
        // answered by now.
        t.RunFor(3.0);
        EXPECT_TRUE(inbox->received.empty());
    }
}

TEST_F(DesktopHostTest, BillingSucceedsOnlyOnConfirm) {
    Native::Call("DoBilling", {std::string("cash_pack_1")});
    t.Step();
    EXPECT_TRUE(host->state().purchase.visible);
    EXPECT_EQ(host->state().purchase.productId, "cash_pack_1");
    Click(Centre(DesktopHostLayout::kCancelButton));
    EXPECT_FALSE(host->state().purchase.visible);
    t.Step(3);
    EXPECT_TRUE(inbox->received.empty());

    Native::Call("DoBilling", {std::string("remove_ads")});
    t.Step();
    Click(Centre(DesktopHostLayout::kConfirmButton));
    t.Step();
    EXPECT_EQ(inbox->received, std::vector<std::string>{"OnMessageBillingSuccess(remove_ads)"});
}

TEST_F(DesktopHostTest, PlaceholdersFollowTheirRequests) {
    Native::Call("showBanner", {true, true});
    EXPECT_TRUE(host->state().banner.visible);
    EXPECT_TRUE(host->state().banner.top);
    Native::Call("showBanner", {false, false});
    EXPECT_FALSE(host->state().banner.visible);

    Native::Call("showNativeAds", {64, 700, 512, 427});
    EXPECT_TRUE(host->state().nativeAd.visible);
    EXPECT_EQ(host->state().nativeAd.height, 427);
    Native::Call("hideNativeAds", {});
    EXPECT_FALSE(host->state().nativeAd.visible);

    // The first interstitial is also held back until a full gap has passed since the host was
    // created, so the frozen clock must move before asking.
    Clock::Advance(DesktopHost::k_InterstitialGapSeconds);
    Native::Call("showPauseInterstitial", {2});
    EXPECT_TRUE(host->state().interstitial.visible);
    EXPECT_EQ(host->state().interstitial.page, 2);
    t.RunFor(3.1);
    EXPECT_FALSE(host->state().interstitial.visible);

    Native::Call("checkHasVideo", {});
    Native::Call("checkHasBanner", {});
    t.Step();
    EXPECT_EQ(inbox->received, (std::vector<std::string>{"OnMessageCheckVideo(true)", "OnMessageCheckBanner(true)"}));
}

// As advert services cap them: none in the first minutes of play, then at most one in every gap,
// however often the game pauses or ends a match; the report counts what was dropped.
TEST_F(DesktopHostTest, InterstitialsComeAtMostOnceEveryFewMinutesOfPlay) {
    const double gap = DesktopHost::k_InterstitialGapSeconds;
    // Closes the advert after each request, so the next refusal comes from the gap and not from
    // one still on screen.
    const auto ask = [&] {
        Native::Call("showPauseInterstitial", {0});
        const bool shown = host->state().interstitial.visible;
        host->CloseInterstitial();
        return shown;
    };
    const struct {
        double after;  // seconds since the last step
        bool shown;
    } steps[] = {
        {0.0, false},         // at the start
        {gap - 1.0, false},   // still inside the first minutes
        {1.0, true},          // the first
        {0.0, false},         // the next pause at once
        {30.0, false},        // a match later
        {gap - 31.0, false},  // one second short of the gap
        {1.0, true},          // the gap since the last has passed
        {gap * 3.0, true},    // a long while later: one, not three
        {0.0, false},
    };
    int expectShown = 0, expectCapped = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        Clock::Advance(steps[i].after);
        EXPECT_EQ(ask(), steps[i].shown) << "step " << i;
        (steps[i].shown ? expectShown : expectCapped) += 1;
    }
    EXPECT_EQ(host->interstitialsShown(), expectShown);
    EXPECT_EQ(host->interstitialsCapped(), expectCapped);
    const nlohmann::ordered_json report = StateReport::Collect();
    EXPECT_EQ(report["nativeHost"]["interstitial"]["shown"], expectShown);
    EXPECT_EQ(report["nativeHost"]["interstitial"]["capped"], expectCapped);

    // One already on screen is not stacked with another.
    Clock::Advance(gap);
    Native::Call("showPauseInterstitial", {1});
    Native::Call("showPauseInterstitial", {2});
    EXPECT_EQ(host->state().interstitial.page, 1);
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLinesAndOtherCallsAreLogged) {
    LogCapture log;
    Clock::Freeze(Clock::MakeLocal(2026, 3, 29, 9, 30, 5));
    // Its destructor runs even when the ASSERT below returns from the test early.
    struct SystemClockAgain {
        ~SystemClockAgain() { Clock::Set(nullptr); }
    } restore;
    Native::Call("umengOnEventValues", {std::string("video"), NativeStringMap{{"type", "FREE_SPIN"}}, 1});
    Native::Call("umengStartLv", {std::string("level_3")});
    Native::Call("googleLike", {});
    // Read while the host is still alive, so each line must have reached the file by the time its
    // call returns.
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // Two lines for three calls, as "googleLike" goes to the log instead. An ASSERT, because the
    // indexing below needs both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["method"], "umengOnEventValues");
    EXPECT_EQ(lines[0]["args"], nlohmann::json::parse(R"(["video", {"type": "FREE_SPIN"}, 1])"));
    EXPECT_EQ(lines[1]["args"], nlohmann::json::parse(R"(["level_3"])"));
    EXPECT_EQ(lines[1]["time"], "2026-03-29 09:30:05");  // the game's clock, not the machine's
    EXPECT_TRUE(log.Contains("googleLike"));
}

TEST_F(DesktopHostTest, VersionAndExit) {
    EXPECT_EQ(Native::CallString("getVersionName"), std::string(SWISH_VERSION));
    Native::Call("exitGame", {});
    EXPECT_TRUE(t.engine.quitRequested());
}

// Runs without the fixture, so it has to remove its host itself; the host pointer is dead after
// that.
TEST(TestHostTest, RecordsCallsAndDeliversWhatTheTestSays) {
    TestEngine t;
    auto owned = std::make_unique<TestHost>();
    TestHost* host = owned.get();
    Native::SetHost(std::move(owned));
    Native::Call("showBanner", {true, false});
    host->stringResults["getVersionName"] = "9.9";
    EXPECT_EQ(Native::CallString("getVersionName"), "9.9");
    ASSERT_EQ(host->CountOf("showBanner"), 1u);
    EXPECT_EQ(NativeArgsToJson(host->CallsTo("showBanner")[0]->args), nlohmann::ordered_json::parse("[true,false]"));
    Native::SetHost(nullptr);
}

}  // namespace
}  // namespace swish
