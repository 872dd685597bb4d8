/*
 * Drives GameSDKManager from both sides with a recording host in place of the native layer.
 * Outgoing operations are checked as recorded method names and JSON arguments. Incoming answers
 * are fed in as message and text pairs, and their effect is read from the manager's getters, its
 * static events, PlayerPrefs, the log or follow-up native calls. The host has to be installed
 * before the manager is created, and its call list is emptied wherever a test counts calls from a
 * known point. Much of the weight lies on rewards and purchases: what must be granted once, and
 * what must be ignored.
 */
#include "bridge/GameSDKManager.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/ProgressEvents.h"
#include "platform/input/Input.h"
#include "platform/native/NativeJson.h"
#include "platform/native/TestHost.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Time.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace swish {
namespace {

using test::TestEngine;
using Json = nlohmann::ordered_json;

// gtest builds a new fixture object for each test, but PlayerPrefs and the native host are reached
// through statics that outlive it. SetUp and TearDown therefore both reset them, so no pending
// purchase, advert setting or user name leaks into the next test.
class GameSDKManagerTest : public ::testing::Test {
public:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        auto owned = std::make_unique<TestHost>();
        // Ownership moves to Native on the next line, so the plain pointer has to be taken first;
        // tests use it to read recorded calls and to send answers.
        host = owned.get();
        Native::SetHost(std::move(owned));
        sdk = GameSDKManager::Create();
        // Runs one frame and then forgets whatever was recorded during creation and that frame, so
        // tests count only the calls they cause themselves.
        t.Step();
        host->calls.clear();
    }
    void TearDown() override {
        Native::SetHost(nullptr);
        PlayerPrefs::DeleteAll();
    }
    // The arguments of the only call to `method`, as JSON.
    Json ArgsOf(const std::string& method) const {
        // The size check is an EXPECT because gtest's ASSERT macros cannot be used in a function
        // that returns a value. The function therefore goes on after a mismatch: with no call it
        // returns a null Json, which then fails the caller's comparison as well, and with several
        // it returns the arguments of the first.
        const auto calls = host->CallsTo(method);
        EXPECT_EQ(calls.size(), 1u) << method;
        return calls.empty() ? Json() : NativeArgsToJson(calls[0]->args);
    }
    // Delivers a native message and runs a frame, so anything the manager leaves for its next
    // update is done before the test looks at the result.
    void Answer(const std::string& message, const std::string& text) {
        host->Answer(message, text);
        t.Step();
    }

    // Constructed with the fixture, so the engine is already there when SetUp creates the manager.
    TestEngine t;
    // Not owned here; it is set in SetUp and must not be used after TearDown has replaced the
    // host.
    TestHost* host = nullptr;
    GameSDKManager* sdk = nullptr;
};

TEST_F(GameSDKManagerTest, EveryOperationCallsItsNativeMethodWithItsArgumentsInOrder) {
    // One row per operation: the call to make, the exact native method name, and the expected
    // arguments as JSON text. Native names do not follow one casing rule ("DoBilling" beside
    // "showVideo"), so each is spelled out.
    struct Case {
        std::function<void(GameSDKManager&)> call;
        std::string method;
        const char* args;
    };
    const Case cases[] = {
        {[](auto& s) { s.ShowBanner(true, false); }, "showBanner", "[true,false]"},
        {[](auto& s) { s.ShowPauseInterstitial(2); }, "showPauseInterstitial", "[2]"},
        {[](auto& s) { s.HideNativeAds(); }, "hideNativeAds", "[]"},
        {[](auto& s) { s.ShowOffer(); }, "showOffer", "[]"},
        {[](auto& s) { s.ShowVideo(VideoForSomething::FREE_SPIN); }, "showVideo", "[]"},
        {[](auto& s) { s.CheckHasVideo(); }, "checkHasVideo", "[]"},
        {[](auto& s) { s.CheckHasBanner(); }, "checkHasBanner", "[]"},
        {[](auto& s) { s.ShowMore(); }, "showMore", "[]"},
        {[](auto& s) { s.ExitGame(); }, "exitGame", "[]"},
        {[](auto& s) { s.DoBilling("cash_1"); }, "DoBilling", R"(["cash_1"])"},
        {[](auto& s) { s.GoogleLogin(); }, "googleLogin", "[]"},
        {[](auto& s) { s.GoogleLike(); }, "googleLike", "[]"},
        {[](auto& s) { s.GoogleShare(); }, "googleShare", "[]"},
        {[](auto& s) { s.GoogleLb(); }, "googleLB", "[]"},
        {[](auto& s) { s.GoogleUploadLb(1200, 3); }, "googleUploadLB", "[1200,3]"},
        {[](auto& s) { s.FacebookLogin(); }, "facebookLogin", "[]"},
        {[](auto& s) { s.FacebookShare(); }, "facebookShare", "[]"},
        {[](auto& s) { s.FacebookUpload(77); }, "facebookUpload", "[77]"},
        {[](auto& s) { s.FacebookInvite(); }, "facebookInvite", "[]"},
        {[](auto& s) { s.FacebookGetFriendsScore(); }, "facebookGetScore", "[]"},
        {[](auto& s) { s.FacebookGetUserInfo("u9"); }, "facebookGetUserInfo", R"(["u9"])"},
        {[](auto& s) { s.FacebookLike(); }, "facebookLike", "[]"},
        {[](auto& s) { s.UmengOnEventValue("shop", "open", "cash", 1); }, "umengOnEventValue", R"(["shop","open","cash",1])"},
        {[](auto& s) { s.UmengOnEventValues("video", {{"type", "FREE_COIN"}, {"at", "menu"}}, 1); }, "umengOnEventValues",
         R"(["video",{"type":"FREE_COIN","at":"menu"},1])"},
        {[](auto& s) { s.UmengStartLv("level_4"); }, "umengStartLv", R"(["level_4"])"},
        {[](auto& s) { s.UmengFailLv("level_4", "time"); }, "umengFailLv", R"(["level_4","time"])"},
        {[](auto& s) { s.UmengFinishLv("level_4"); }, "umengFinishLv", R"(["level_4"])"},
        {[](auto& s) { s.UmengSetPlayerLevel(5); }, "umengSetPlayerLevel", "[5]"},
        {[](auto& s) { s.UmengPay(4.99f, "cash_1", 1); }, "umengPay", R"([4.99,"cash_1",1])"},
        {[](auto& s) { s.UmengUse("prop", 2); }, "umengUse", R"(["prop",2])"},
        {[](auto& s) { s.UmengBuy("chip_2", 1, 500); }, "umengBuy", R"(["chip_2",1,500])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // Cleared for each row, so the size check below proves that the operation made exactly one
        // native call and no side calls.
        host->calls.clear();
        c.call(*sdk);
        // Fatal on purpose, since the lines below index the first call.
        ASSERT_EQ(host->calls.size(), 1u);
        EXPECT_EQ(host->calls[0].method, c.method);
        Json args = NativeArgsToJson(host->calls[0].args);
        // 4.99f widened to double is about 4.98999977, which is not equal to the 4.99 parsed from
        // the expected text. The argument is compared as a float first and then overwritten with
        // the double, so the whole-array comparison still covers the other two arguments.
        if (c.method == "umengPay") {  // a float argument compares by its float value
            EXPECT_EQ(std::get<float>(host->calls[0].args[0]), 4.99f);
            args[0] = 4.99;
        }
        // Json is the ordered variant, whose objects compare in key order too: "type" has to come
        // before "at" in the umengOnEventValues row.
        EXPECT_EQ(args, Json::parse(c.args));
    }
}

TEST_F(GameSDKManagerTest, TheNativeAdRectangleIsCentredBelowThePosition) {
    Screen::width = 1080;
    Screen::height = 1920;
    // The 999 appears nowhere in the result: the horizontal place comes from the screen width
    // alone. The height of 720.576 is cut to 720, where rounding would give 721.
    sdk->ShowNativeAds(999, 700);
    // width 864, x 540 - 432 = 108, y (1920 - 700) - 20 = 1200, height 864 * 0.834 = 720.576
    EXPECT_EQ(ArgsOf("showNativeAds"), Json::parse("[108,1200,864,720]"));
    // Screen is static, so a size is set again for the tests that follow. The check above is
    // non-fatal, so these lines run even when it fails.
    Screen::width = 640;
    Screen::height = 960;
}

TEST_F(GameSDKManagerTest, WithAdvertsOffBannersInterstitialsAndNativeAdsAreDropped) {
    sdk->ShowBanner(true, true);
    EXPECT_TRUE(sdk->BannerIsTop());
    // The banner is made available first, so that HasBanner turning false further down can be put
    // down to switching adverts off.
    Answer("OnMessageCheckBanner", "true");
    EXPECT_TRUE(sdk->HasBanner());

    host->calls.clear();
    // Switching off does three things at once: it stores 0 under "hasAd", hides the banner at its
    // last position (top, hence [false,true]), and hides the native adverts. The default of 1 in
    // the read below makes a missing key fail the check.
    GameSDKManager::SetHasAd(false);
    EXPECT_EQ(PlayerPrefs::GetInt("hasAd", 1), 0);
    // What was showing comes down: later requests, hiding ones included, are dropped.
    EXPECT_EQ(ArgsOf("showBanner"), Json::parse("[false,true]"));
    EXPECT_EQ(host->CountOf("hideNativeAds"), 1u);
    // Drops the calls that took the adverts down, so the empty list below speaks only for the
    // three requests made after the switch.
    host->calls.clear();
    sdk->ShowBanner(true, false);
    sdk->ShowPauseInterstitial(0);
    sdk->ShowNativeAds(0, 100);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(sdk->BannerIsTop());  // the dropped request does not move the banner
    // The host's last word was "true", yet no banner is reported while adverts are off.
    EXPECT_FALSE(sdk->HasBanner());
    // Videos and purchases are not adverts.
    sdk->ShowVideo(VideoForSomething::FREE_COIN);
    sdk->DoBilling("cash_1");
    EXPECT_EQ(host->CountOf("showVideo"), 1u);
    EXPECT_EQ(host->CountOf("DoBilling"), 1u);
}

TEST_F(GameSDKManagerTest, AnswersSetThePolledStates) {
    struct Case {
        const char* message;
        const char* text;
        std::function<bool(GameSDKManager&)> state;
        bool expected;
    };
    // The rows run in order on one manager and build on each other. "TRUE" follows "true" for the
    // video state, so it shows that only the lowercase word counts and that any other text sets
    // the state back to false; "no" does the same for the Facebook login.
    const Case cases[] = {
        {"OnMessageCheckVideo", "true", [](auto& s) { return s.HasVideo(); }, true},
        {"OnMessageCheckVideo", "TRUE", [](auto& s) { return s.HasVideo(); }, false},
        {"OnMessageCheckBanner", "true", [](auto& s) { return s.HasBanner(); }, true},
        {"OnMessageCheckBanner", "false", [](auto& s) { return s.HasBanner(); }, false},
        {"OnMessageGoogleLogin", "true", [](auto& s) { return s.GetGoogleLoginStatus(); }, true},
        {"OnMessageFacebookLogin", "true", [](auto& s) { return s.GetFacebookLoginStatus(); }, true},
        {"OnMessageFacebookLogin", "no", [](auto& s) { return s.GetFacebookLoginStatus(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + c.text);
        Answer(c.message, c.text);
        EXPECT_EQ(c.state(*sdk), c.expected);
    }
    Answer("OnMessageGoogleUserName", "Ann");
    EXPECT_EQ(PlayerPrefs::GetString("User_Name"), "Ann");
    // Capturing starts here, so the checks below see only the three messages that follow. "x12"
    // cannot be read as a number, and a message with no handler has to appear in the log by name.
    LogCapture log;
    Answer("OnMessageOfferReward", "x12");
    Answer("OnMessageVideoDoubleUp", "3");
    Answer("OnMessageNobodyKnows", "1");
    EXPECT_TRUE(log.Contains("not a number"));
    EXPECT_TRUE(log.Contains("OnMessageNobodyKnows"));
}

TEST_F(GameSDKManagerTest, AvailabilityIsPolledEverySecondOfRealTimeEvenWhilePaused) {
    Time::timeScale = 0.0f;
    // With the time scale at 0 scaled time stands still, so only unscaled time can trigger the
    // polls. They fall at about 1, 2 and 3 seconds, and the extra 0.05 keeps frame rounding from
    // missing the third.
    t.RunFor(3.05);
    // The scale is static and is put back before the checks, so a failure cannot leave later tests
    // paused.
    Time::timeScale = 1.0f;
    EXPECT_EQ(host->CountOf("checkHasVideo"), 3u);
    EXPECT_EQ(host->CountOf("checkHasBanner"), 3u);
}

// Each reason reaches only the listener that asked for it; the weekly task and the analytics
// event follow for every reason, whoever listened.
TEST_F(GameSDKManagerTest, AWatchedVideoRewardsItsReasonCountsTaskSixteenAndSendsTheEvent) {
    const VideoForSomething reasons[] = {
        VideoForSomething::FREE_COIN,  VideoForSomething::FREE_CASH,       VideoForSomething::STAGE_RELIVE,
        VideoForSomething::ARCADE_RELIVE, VideoForSomething::ARCADE_DOUBLE_PRIZE, VideoForSomething::FREE_PVP1,
        VideoForSomething::FREE_SPIN,  VideoForSomething::REDUCE_BOX_TIME, VideoForSomething::FREE_CASH_MAX,
    };
    // Collects every reason the event delivers, so comparing with a one-element vector also
    // catches a second or a wrong reward.
    std::vector<VideoForSomething> rewarded;
    EventSubscription<VideoForSomething> target(GameSDKManager::EventVideoWatched,
                                                [&](VideoForSomething r) { rewarded.push_back(r); });
    std::vector<std::pair<int, int>> tasks;
    EventSubscription<int, int> taskListener(ProgressEvents::EventTaskProgress,
                                             [&](int id, int n) { tasks.emplace_back(id, n); });
    for (VideoForSomething reason : reasons) {
        SCOPED_TRACE(VideoForSomethingName(reason));
        rewarded.clear();
        tasks.clear();
        host->calls.clear();
        // The answer is the same in each round, so the reason rewarded has to be the one the
        // manager kept from this call.
        sdk->ShowVideo(reason);
        Answer("OnMessageVideo", "");
        EXPECT_EQ(rewarded, std::vector<VideoForSomething>{reason});
        // Exactly one progress report per video: task id 16, advanced by 1.
        EXPECT_EQ(tasks, (std::vector<std::pair<int, int>>{{16, 1}}));
        EXPECT_EQ(ArgsOf("umengOnEventValues"),
                  Json::parse(std::string(R"(["video",{"type":")") + VideoForSomethingName(reason) + R"("},1])"));
    }
}

TEST_F(GameSDKManagerTest, OnlyTheLatestReasonIsRewardedAndNothingWithoutAnAnswer) {
    std::vector<VideoForSomething> rewarded;
    EventSubscription<VideoForSomething> target(GameSDKManager::EventVideoWatched,
                                                [&](VideoForSomething r) { rewarded.push_back(r); });
    sdk->ShowVideo(VideoForSomething::FREE_PVP1);
    t.Step(5);
    EXPECT_TRUE(rewarded.empty());  // abandoned: no answer, no reward
    // The second request replaces the reason still waiting. The single answer then rewards
    // FREE_SPIN, and FREE_PVP1 is never paid out late.
    sdk->ShowVideo(VideoForSomething::FREE_SPIN);
    Answer("OnMessageVideo", "");
    EXPECT_EQ(rewarded, std::vector<VideoForSomething>{VideoForSomething::FREE_SPIN});
}

TEST_F(GameSDKManagerTest, AVideoThatIsNotReadyShowsTheTipAndIsStillRequested) {
    int tips = 0;
    EventSubscription<> tip(GameSDKManager::EventVideoNotReady, [&] { ++tips; });
    // No answer has reported a video yet, so the manager counts it as not ready. The tip is raised
    // inside the call itself: no frame runs before the check.
    sdk->ShowVideo(VideoForSomething::FREE_COIN);
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(host->CountOf("showVideo"), 1u);
    Answer("OnMessageCheckVideo", "true");
    // tips is a running total, so staying at 1 means this second call raised none.
    sdk->ShowVideo(VideoForSomething::FREE_COIN);
    EXPECT_EQ(tips, 1);
}

TEST_F(GameSDKManagerTest, BillingSuccessGrantsThroughTheListenerThenReportsTheBuy) {
    std::vector<std::string> order;
    EventSubscription<const std::string&> grant(GameSDKManager::EventBillingSuccess, [&](const std::string& id) {
        order.push_back("grant " + id);
        // Checked inside the listener because only here can the order be seen: once the answer has
        // been handled, both the grant and the report are done.
        EXPECT_EQ(host->CountOf("umengBuy"), 0u);
    });
    sdk->DoBilling("cash_2");
    // Several frames pass without an answer, so a grant that was merely delayed would show up too.
    t.Step(3);
    EXPECT_TRUE(order.empty());  // nothing is granted when billing starts
    Answer("OnMessageBillingSuccess", "cash_2");
    EXPECT_EQ(order, std::vector<std::string>{"grant cash_2"});
    EXPECT_EQ(ArgsOf("umengBuy"), Json::parse(R"(["cash_2",1,0])"));
}

// Goods come only with a billing success for a purchase that was started, once per purchase,
// whatever order the answers arrive in.
TEST_F(GameSDKManagerTest, BillingGrantsOncePerStartedPurchaseWhateverTheOrderOfAnswers) {
    std::vector<std::string> granted;
    EventSubscription<const std::string&> grant(GameSDKManager::EventBillingSuccess,
                                                [&](const std::string& id) { granted.push_back(id); });
    Answer("OnMessageBillingSuccess", "cash_1");  // nobody is buying it
    EXPECT_TRUE(granted.empty());
    // Purchases are counted by id, here one for each. The first "cash_2" answer uses up its count
    // and the repeat finds none left; the same then holds for "cash_1", so four answers give two
    // grants.
    sdk->DoBilling("cash_1");
    sdk->DoBilling("cash_2");
    Answer("OnMessageBillingSuccess", "cash_2");  // the later purchase answers first
    Answer("OnMessageBillingSuccess", "cash_2");  // and again
    Answer("OnMessageBillingSuccess", "cash_1");
    Answer("OnMessageBillingSuccess", "cash_1");
    EXPECT_EQ(granted, (std::vector<std::string>{"cash_2", "cash_1"}));
    // Two purchases of one id are both owed, so of the three answers below two grant and the third
    // is ignored: 2 + 2 = 4 in total.
    sdk->DoBilling("cash_1");
    sdk->DoBilling("cash_1");  // bought twice: granted twice
    Answer("OnMessageBillingSuccess", "cash_1");
    Answer("OnMessageBillingSuccess", "cash_1");
    Answer("OnMessageBillingSuccess", "cash_1");
    EXPECT_EQ(granted.size(), 4u);
}

// A purchase is on disk before it goes out, so an answer in a later run (the game killed in
// between) is honoured, once; and while the save cannot be written no purchase starts at all.
TEST_F(GameSDKManagerTest, APurchaseIsStoredBeforeItIsSentAndNoneStartsWhileNothingCanBeSaved) {
    test::TempDir dir;
    std::vector<std::string> granted;
    EventSubscription<const std::string&> grant(GameSDKManager::EventBillingSuccess,
                                                [&](const std::string& id) { granted.push_back(id); });
    {
        PrefStore save(dir / "prefs.db");
        // PlayerPrefs is given the address of a local store, so it has to be detached with nullptr
        // before the block ends and the store is destroyed.
        PlayerPrefs::Use(&save);
        host->calls.clear();
        EXPECT_TRUE(sdk->DoBilling("cash_2"));
        ASSERT_EQ(host->CountOf("DoBilling"), 1u);
        // Already written when the request left: another reader of the file sees it.
        const auto onDisk = PrefStore::ReadFile(dir / "prefs.db");
        ASSERT_TRUE(onDisk);
        // The pending purchase is kept under the prefix followed by the product id, which is how a
        // later answer naming "cash_2" finds it.
        EXPECT_EQ(onDisk->count(GameSDKManager::k_BillingPendingPrefix + "cash_2"), 1u);
        PlayerPrefs::Use(nullptr);
    }
    // Comes after the file store was detached, so it empties only the values in memory and leaves
    // the file as it is.
    PlayerPrefs::DeleteAll();  // this run's memory is gone; the save is all a later run has
    {
        // The manager object stays the same; the later run is played by emptied prefs and a second
        // store opened on the same file.
        PrefStore later(dir / "prefs.db");
        PlayerPrefs::Use(&later);
        // The stored count goes from 1 to 0 with this answer. The repeat and the "cash_1" answer
        // find nothing pending, which leaves one grant and a count of 0.
        Answer("OnMessageBillingSuccess", "cash_2");
        Answer("OnMessageBillingSuccess", "cash_2");  // the same answer delivered again
        Answer("OnMessageBillingSuccess", "cash_1");  // one nobody asked for
        EXPECT_EQ(granted, std::vector<std::string>{"cash_2"});
        EXPECT_EQ(GameSDKManager::PendingBillings("cash_2"), 0);
        PlayerPrefs::Use(nullptr);
    }
    // A file where the data folder should be: nothing can be saved, so nothing is bought.
    std::ofstream(dir / "blocked") << "x";
    // "blocked" is an ordinary file, so no folder can exist at that path and the store can never
    // write there. Unlike removed write permission, this also fails for a privileged user.
    PrefStore blocked(dir / "blocked" / "prefs.db");
    ASSERT_TRUE(blocked.savingFails());
    PlayerPrefs::Use(&blocked);
    host->calls.clear();
    // The refusal is visible in two ways: the return value tells the caller, and no request
    // reaches the host.
    EXPECT_FALSE(sdk->DoBilling("cash_2"));
    EXPECT_EQ(host->CountOf("DoBilling"), 0u) << "a purchase went out that could not be kept";
    PlayerPrefs::Use(nullptr);
}

TEST_F(GameSDKManagerTest, TheVersionNameComesFromTheHost) {
    EXPECT_EQ(GameSDKManager::GetVersionName(), "0.0.0");
    // Changing the host's result after a first read shows that the name is asked for again and not
    // remembered from the earlier call.
    host->stringResults["getVersionName"] = "2.3.1";
    EXPECT_EQ(GameSDKManager::GetVersionName(), "2.3.1");
}

constexpr const char* kScores =
    R"([{"data":[{"user":{"id":"11","name":"Ann"},"score":300},{"user":{"id":"12","name":"Bo"},"score":900}]}])";

TEST_F(GameSDKManagerTest, FriendsScoresRebuildTheListAndAskForEachPicture) {
    Answer("OnMessageFacebookGetScore", kScores);
    // This reference is kept across the answers below, and the picture address is read through it,
    // so the manager has to fill in its own entries in place.
    const auto& list = sdk->GetFacebookRankList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "11");
    EXPECT_EQ(list[0].name, "Ann");
    EXPECT_EQ(list[0].score, 300);
    EXPECT_EQ(list[1].score, 900);
    const auto requests = host->CallsTo("facebookGetUserInfo");
    ASSERT_EQ(requests.size(), 2u);
    // Requests follow the order of the list, so the second one asks for friend "12".
    EXPECT_EQ(NativeArgsToJson(requests[1]->args), Json::parse(R"(["12"])"));

    Answer("OnMessageFacebookGetUserInfo", R"([{"id":"12","picture":{"data":{"url":"http://127.0.0.1/bo.png"}}}])");
    EXPECT_EQ(list[1].imageSource, "http://127.0.0.1/bo.png");
    // Pictures are matched by id, not by the order of the requests. No friend has id "99", so this
    // answer must not land on another entry.
    Answer("OnMessageFacebookGetUserInfo", R"([{"id":"99","picture":{"data":{"url":"http://127.0.0.1/x.png"}}}])");
    EXPECT_EQ(list[0].imageSource, "");

    host->calls.clear();
    // An empty data array is a valid answer meaning no friends: it clears the list, where a
    // malformed answer would leave it alone.
    Answer("OnMessageFacebookGetScore", R"([{"data":[]}])");
    EXPECT_TRUE(sdk->GetFacebookRankList().empty());
    EXPECT_EQ(host->CountOf("facebookGetUserInfo"), 0u);
}

TEST_F(GameSDKManagerTest, MalformedSocialAnswersAreLoggedAndChangeNothing) {
    Answer("OnMessageFacebookGetScore", kScores);
    // The picture serves as a marker: rebuilding the list would lose it, so finding it later
    // proves the old entries were kept and not merely the same number of them.
    Answer("OnMessageFacebookGetUserInfo", R"([{"id":"11","picture":{"data":{"url":"http://127.0.0.1/ann.png"}}}])");
    host->calls.clear();
    // These fail at successive depths: not JSON, wrong outer type, empty array, missing or
    // mistyped data, then faults within one friend. In the last row 99999999999 is a proper number
    // but does not fit a 32-bit int. One bad friend makes the whole answer void.
    const char* badScores[] = {
        "not json",
        "42",
        "[]",
        R"([{"nodata":[]}])",
        R"([{"data":{"user":1}}])",
        R"([{"data":[{"user":{"id":"13","name":"Cy"},"score":"many"}]}])",
        R"([{"data":[{"user":{"name":"Cy"},"score":5}]}])",
        R"([{"data":[{"score":5}]}])",
        R"([{"data":[{"user":{"id":"13","name":"Cy"},"score":99999999999}]}])",
    };
    for (const char* bad : badScores) {
        SCOPED_TRACE(bad);
        // A new capture for each input, so a line logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        Answer("OnMessageFacebookGetScore", bad);
        EXPECT_TRUE(log.Contains("ignored"));
        ASSERT_EQ(sdk->GetFacebookRankList().size(), 2u);
        EXPECT_EQ(sdk->GetFacebookRankList()[0].imageSource, "http://127.0.0.1/ann.png");
    }
    // In turn: cut-off JSON, no entry, no picture, a numeric id where text is required, and a
    // numeric address.
    const char* badInfo[] = {"{", "[]", R"([{"id":"11"}])", R"([{"id":11,"picture":{"data":{"url":"u"}}}])",
                             R"([{"id":"11","picture":{"data":{"url":5}}}])"};
    for (const char* bad : badInfo) {
        SCOPED_TRACE(bad);
        Answer("OnMessageFacebookGetUserInfo", bad);
        EXPECT_EQ(sdk->GetFacebookRankList()[0].imageSource, "http://127.0.0.1/ann.png");
    }
    EXPECT_EQ(host->CountOf("facebookGetUserInfo"), 0u);
}

// What the native layer hands over is bounded before it is read: each answer just past a bound is
// ignored with a line saying so and changes nothing, and one at the bound is taken.
TEST_F(GameSDKManagerTest, NativeAnswersBeyondTheirBoundsAreIgnored) {
    Answer("OnMessageFacebookGetScore", kScores);
    Answer("OnMessageFacebookGetUserInfo", R"([{"id":"11","picture":{"data":{"url":"http://127.0.0.1/ann.png"}}}])");
    // Builds a valid scores answer with fields of exact sizes. Each id is the index padded with
    // 'i', so with 4 bytes the first is "0iii" and the eleventh "10ii", which keeps ids distinct.
    // idBytes must be at least the number of digits, or the unsigned subtraction wraps around.
    const auto scores = [](std::size_t friends, std::size_t idBytes, std::size_t nameBytes) {
        nlohmann::json data = nlohmann::json::array();
        for (std::size_t i = 0; i < friends; ++i)
            data.push_back({{"user", {{"id", std::to_string(i) + std::string(idBytes - std::to_string(i).size(), 'i')},
                                      {"name", std::string(nameBytes, 'n')}}},
                            {"score", 5}});
        return nlohmann::json::array({{{"data", data}}}).dump();
    };
    const auto info = [](std::size_t urlBytes) {
        // The fixed start of the address is 17 characters long, so the padding brings it to
        // exactly urlBytes, which must not be below 17.
        const std::string url = "http://127.0.0.1/" + std::string(urlBytes - 17, 'p');
        return nlohmann::json::array({{{"id", "11"}, {"picture", {{"data", {{"url", url}}}}}}}).dump();
    };
    struct Case {
        const char* name;
        const char* message;
        std::string text;
        const char* logged;
    };
    // Each row breaks one bound and is well formed otherwise. The first appends spaces to the good
    // answer, which JSON allows, so its length is the only ground for refusing it. The logged
    // texts contain the limits themselves, so changing a constant means changing these rows too.
    const std::vector<Case> cases = {
        {"a message too long", "OnMessageFacebookGetScore",
         kScores + std::string(GameSDKManager::k_MaxNativeMessageBytes, ' '), "more than 262144; ignored"},
        {"too many friends", "OnMessageFacebookGetScore", scores(GameSDKManager::k_MaxFriends + 1, 4, 4), "more than 100"},
        {"an id too long", "OnMessageFacebookGetScore", scores(1, GameSDKManager::k_MaxFriendFieldBytes + 1, 4), "longer than 256"},
        {"a name too long", "OnMessageFacebookGetScore", scores(1, 4, GameSDKManager::k_MaxFriendFieldBytes + 1), "longer than 256"},
        {"a picture address too long", "OnMessageFacebookGetUserInfo", info(GameSDKManager::k_MaxPictureUrlBytes + 1),
         "longer than 2048"},
        {"an account name too long", "OnMessageGoogleUserName", std::string(GameSDKManager::k_MaxFriendFieldBytes + 1, 'a'),
         "not stored"},
    };
    // Read before the loop, so the check after each row shows that an overlong account name has
    // not replaced the stored one.
    const std::string name = PlayerPrefs::GetString(GameSDKManager::k_UserName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        host->calls.clear();
        Answer(c.message, c.text);
        EXPECT_TRUE(log.Contains(c.logged));
        ASSERT_EQ(sdk->GetFacebookRankList().size(), 2u);
        EXPECT_EQ(sdk->GetFacebookRankList()[0].imageSource, "http://127.0.0.1/ann.png");
        EXPECT_EQ(host->CountOf("facebookGetUserInfo"), 0u);
        EXPECT_EQ(PlayerPrefs::GetString(GameSDKManager::k_UserName), name);
    }
    // Every friend bound is met at once: 100 friends with ids and names of 256 bytes each. That
    // comes to roughly 55 KB, well under the message bound, so the two limits do not interfere.
    Answer("OnMessageFacebookGetScore", scores(GameSDKManager::k_MaxFriends, GameSDKManager::k_MaxFriendFieldBytes,
                                               GameSDKManager::k_MaxFriendFieldBytes));
    EXPECT_EQ(sdk->GetFacebookRankList().size(), GameSDKManager::k_MaxFriends);
    Answer("OnMessageFacebookGetUserInfo", info(GameSDKManager::k_MaxPictureUrlBytes));
    Answer("OnMessageGoogleUserName", std::string(GameSDKManager::k_MaxFriendFieldBytes, 'a'));
    // The full 256 bytes are stored, so a name at the bound is neither refused nor shortened.
    EXPECT_EQ(PlayerPrefs::GetString(GameSDKManager::k_UserName).size(), GameSDKManager::k_MaxFriendFieldBytes);
}

}  // namespace
}  // namespace swish
