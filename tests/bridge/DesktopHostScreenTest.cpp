/*
 * Checks the layers the desktop host draws for videos, purchases and banners. Requests go in
 * through GameSDKManager, the screen turns the host's state into named child layers, and taps come
 * from a scripted pointer. Answers return as events, which the tests count through subscriptions.
 * A frame has to run between a request and a look at its layer.
 */
#include "bridge/DesktopHostScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bridge/GameSDKManager.h"
#include "platform/clock/Clock.h"
#include "platform/l10n/Localization.h"
#include "platform/native/DesktopHost.h"
#include "platform/native/OfflineHost.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ScriptedPointer.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// The rectangle is x, y, width, height: (10, 20, 100, 40) gives (60, 40).
glm::vec2 Centre(glm::vec4 r) { return {r.x + r.z / 2, r.y + r.w / 2}; }

// The members are built in order before SetUp runs, so the engine exists for the pointer that
// refers to it and for the objects SetUp creates.
class DesktopHostScreenTest : public ::testing::Test {
public:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        Localization::Load("en");
        Clock::Freeze(Clock::MakeLocal(2026, 12, 24, 10, 0, 0));
        // The 2.0f is the length of the rewarded video in seconds, which the countdown and reward
        // checks count on.
        auto owned = std::make_unique<DesktopHost>(dir / "analytics.jsonl", 2.0f, 3.0f);
        // Kept as a plain pointer because ownership moves to Native on the next line; it is good
        // only while this host stays installed.
        host = owned.get();
        Native::SetHost(std::move(owned));
        sdk = GameSDKManager::Create();
        screen = DesktopHostScreen::Create();
        t.Step();
    }
    void TearDown() override {
        // The host and the clock are global, so both are put back or they would reach into the
        // next test.
        Native::SetHost(nullptr);
        Clock::Set(nullptr);
    }
    // Searches direct children only, inactive ones included, and gives null for an unknown name;
    // Shown treats that as not shown.
    GameObject* Layer(const std::string& name) const {
        for (Transform* c : screen->transform()->children())
            if (c->gameObject()->name == name) return c->gameObject();
        return nullptr;
    }
    bool Shown(const std::string& name) const { return Layer(name) && Layer(name)->activeInHierarchy(); }
    // The tap is followed by 0.1 s of engine time, which also counts towards a running video or an
    // offer's turn.
    void Tap(glm::vec2 p) {
        pointer.Tap(p);
        t.RunFor(0.1);
    }

    test::TempDir dir;
    test::TestEngine t;
    test::ScriptedPointer pointer{t.engine};
    DesktopHost* host = nullptr;
    GameSDKManager* sdk = nullptr;
    DesktopHostScreen* screen = nullptr;
};

TEST_F(DesktopHostScreenTest, TheVideoShowsItsCountdownAndItsCloseButtonAbandonsIt) {
    int rewards = 0;
    EventSubscription<VideoForSomething> reward(GameSDKManager::EventVideoWatched, [&](VideoForSomething) { ++rewards; });
    EXPECT_FALSE(Shown("Rewarded Video"));
    sdk->ShowVideo(VideoForSomething::FREE_COIN);
    t.Step();
    ASSERT_TRUE(Shown("Rewarded Video"));
    bool counting = false;
    // One frame into a 2 s video the text must still read 2, not 1.
    for (Text* text : Layer("Rewarded Video")->GetComponentsInChildren<Text>()) counting = counting || text->text == "Reward in 2 s";
    EXPECT_TRUE(counting);
    Tap({320, 300});  // the picture is not a control
    EXPECT_TRUE(Shown("Rewarded Video"));
    Tap(Centre(DesktopHostLayout::kCloseButton));
    EXPECT_FALSE(Shown("Rewarded Video"));
    // Longer than the whole video, so a countdown still running behind the closed layer would have
    // paid its reward by now.
    t.RunFor(3.0);
    EXPECT_EQ(rewards, 0);

    sdk->ShowVideo(VideoForSomething::FREE_COIN);
    // Just past the 2 s length: this time the video ends by itself, closes its layer and pays
    // once.
    t.RunFor(2.2);
    EXPECT_FALSE(Shown("Rewarded Video"));
    EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopHostScreenTest, TheSimulatedPurchaseNamesTheProductAndAnswersOnceOnConfirm) {
    std::vector<std::string> paid;
    EventSubscription<const std::string&> grant(GameSDKManager::EventBillingSuccess, [&](const std::string& id) { paid.push_back(id); });
    sdk->DoBilling("swish.cash.pouch");
    t.Step();
    ASSERT_TRUE(Shown("Simulated Purchase"));
    bool named = false, labelled = false;
    for (Text* text : Layer("Simulated Purchase")->GetComponentsInChildren<Text>()) {
        named = named || text->text == "swish.cash.pouch";
        labelled = labelled || text->text == "SIMULATED PURCHASE";
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(labelled);
    Tap(Centre(DesktopHostLayout::kCancelButton));
    EXPECT_FALSE(Shown("Simulated Purchase"));
    // A few more frames give a late answer the chance to show up.
    t.Step(3);
    EXPECT_TRUE(paid.empty());

    sdk->DoBilling("swish.cash.pouch");
    t.Step();
    Tap(Centre(DesktopHostLayout::kConfirmButton));
    t.Step(2);
    // Comparing the whole list catches a second grant as well as a wrong product.
    EXPECT_EQ(paid, std::vector<std::string>{"swish.cash.pouch"});
}

TEST_F(DesktopHostScreenTest, BannersSitWhereTheyWereAskedFor) {
    sdk->ShowBanner(true, true);
    t.Step();
    ASSERT_TRUE(Shown("Banner"));
    // The second argument chooses the edge: true puts the banner's min.y at 860, false at 0. The
    // next request moves it without hiding it first.
    EXPECT_FLOAT_EQ(Layer("Banner")->GetComponent<RectTransform>()->ScreenRect().min.y, 860.0f);
    sdk->ShowBanner(true, false);
    t.Step();
    EXPECT_FLOAT_EQ(Layer("Banner")->GetComponent<RectTransform>()->ScreenRect().min.y, 0.0f);
    sdk->ShowBanner(false, false);
    t.Step();
    EXPECT_FALSE(Shown("Banner"));
}

// The desktop has no advert network: its banner shows the game's own offers in turn, pressing
// one names it to the menus, and the remove-ads purchase takes the banner and interstitials away.
TEST_F(DesktopHostScreenTest, TheHouseBannerShowsTheGamesOwnOffersUntilAdvertsAreRemoved) {
    // Joins a layer's texts into one string that serves as the offer's fingerprint; the bar keeps
    // neighbouring texts apart.
    const auto texts = [&](const std::string& layer) {
        std::string all;
        for (Text* text : Layer(layer)->GetComponentsInChildren<Text>()) all += text->text + "|";
        return all;
    };
    std::vector<std::string> taken;
    EventSubscription<const std::string&> offer(DesktopHostScreen::EventHouseOffer, [&](const std::string& o) { taken.push_back(o); });
    sdk->ShowBanner(true, false);
    t.Step();
    ASSERT_TRUE(Shown("Banner"));
    const std::string first = texts("Banner");
    EXPECT_EQ(first.find("Simulated"), std::string::npos) << first;
    // Measured once and reused for the later tap, so the button has to stay in the same place from
    // offer to offer.
    const UiRect take = Layer("Banner")->transform()->Find("Take Offer")->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    Tap(take.center());
    ASSERT_EQ(taken.size(), 1u);
    // Each offer has its turn.
    std::set<std::string> seen = {first};
    // The first offer plus three turns makes four readings; a set of three means the last turn
    // repeated an earlier offer.
    for (int turn = 0; turn < 3; ++turn) {
        t.RunFor(DesktopHostScreen::k_OfferSeconds);
        seen.insert(texts("Banner"));
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const std::string& s) { return s.find("Try the arcade") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const std::string& s) { return s.find("Special offer") != std::string::npos; }));
    t.RunFor(DesktopHostScreen::k_OfferSeconds);  // three turns brought the first back; the next
    Tap(take.center());
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_NE(taken[0], taken[1]);
    // Where nothing can take the player there (a match), the banner has no button.
    offer.Reset();
    // The banner notices on its next frame that nobody listens for offers any more.
    t.Step();
    EXPECT_FALSE(Layer("Banner")->transform()->Find("Take Offer")->gameObject()->activeSelf());

    GameSDKManager::SetHasAd(false);
    // The banner that is already up must go without a request to hide it.
    t.Step(2);
    EXPECT_FALSE(Shown("Banner"));
    // Waits out twice the gap between interstitials, so that only the removed adverts can explain
    // why none appears.
    Clock::Advance(DesktopHost::k_InterstitialGapSeconds * 2.0);
    sdk->ShowPauseInterstitial(0);
    sdk->ShowBanner(true, false);
    t.Step(2);
    EXPECT_FALSE(Shown("Interstitial"));
    EXPECT_FALSE(Shown("Banner"));
}

TEST_F(DesktopHostScreenTest, NothingShowsUnderAnotherHost) {
    sdk->ShowBanner(true, true);
    sdk->ShowVideo(VideoForSomething::FREE_COIN);
    t.Step();
    Native::SetHost(std::make_unique<OfflineHost>());
    // The desktop host has been replaced, so the pointer to it must not be used again.
    host = nullptr;
    t.Step();
    for (const char* layer : {"Banner", "Rewarded Video", "Simulated Purchase", "Interstitial", "Native Advert"})
        EXPECT_FALSE(Shown(layer)) << layer;
}

}  // namespace
}  // namespace swish
