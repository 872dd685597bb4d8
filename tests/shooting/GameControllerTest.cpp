#include <gtest/gtest.h>

#include <vector>

#include "bridge/GameSDKManager.h"
#include "platform/native/TestHost.h"
#include "platform/prefs/PlayerPrefs.h"
#include "session/GameGlobal.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "shooting/CourtScene.h"
#include "shooting/GameController.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// Exposes the board-bonus timer for the test.
class TimerController : public GameController {
public:
    using GameController::BoardBonusTimerStep;
};

TEST(GameController, BecomesTheSharedInstanceAndRaisesStartAndStop) {
    test::TestEngine t;
    auto* c = GameObject::Create("Controller")->AddComponent<GameController>();
    EXPECT_EQ(GameController::share, c);
    std::vector<bool> starts;
    EventSubscription<bool> sub(GameController::EventGameStart, [&](bool on) { starts.push_back(on); });
    EXPECT_FALSE(c->IsGameStarted());
    c->StartGame();
    EXPECT_TRUE(c->IsGameStarted());
    c->GameOver();
    EXPECT_FALSE(c->IsGameStarted());
    c->Relive(false);
    EXPECT_TRUE(c->IsGameStarted());
    // One value per call: StartGame gives true, GameOver false and Relive true again, as a relive
    // raises the start event just like a fresh start.
    EXPECT_EQ(starts, (std::vector<bool>{true, false, true}));

    GameObject::Destroy(c->gameObject());
    // Destruction is deferred, so share is read after a step; a pointer left behind would dangle.
    t.Step();
    EXPECT_EQ(GameController::share, nullptr);
}

TEST(GameController, OnlyAVideoReliveCountsTowardsTheVideoLimitUntilRestart) {
    test::TestEngine t;
    auto* c = GameObject::Create("Controller")->AddComponent<GameController>();
    EXPECT_FALSE(c->IsVideoReliveMax());
    c->Relive(false);
    EXPECT_FALSE(c->IsVideoReliveMax());
    // One video relive already reaches the limit, while the plain relive before it did not count.
    c->Relive(true);
    EXPECT_TRUE(c->IsVideoReliveMax());
    c->Restart();
    EXPECT_FALSE(c->IsVideoReliveMax());
}

// Counts the relives the base hands it.
class ReliveController : public GameController {
public:
    std::vector<bool> relives;
    void Relive(bool isVideo) override {
        GameController::Relive(isVideo);
        relives.push_back(isVideo);
    }
};

// A relive video the native layer reports watched reaches the current match's controller, in
// every mode; other reasons, and a video answered after the match has gone, relive nothing.
TEST(GameController, AWatchedReliveVideoRelivesTheCurrentMatchThroughTheBridge) {
    PlayerPrefs::DeleteAll();
    auto owned = std::make_unique<TestHost>();
    TestHost* host = owned.get();
    Native::SetHost(std::move(owned));
    {
        test::TestEngine t;
        GameSDKManager* sdk = GameSDKManager::Create();
        t.Step();
        auto* old = GameObject::Create("Old match")->AddComponent<ReliveController>();
        // Created second, this controller takes over as the current match; the older one stays
        // alive to prove that it receives nothing.
        auto* c = GameObject::Create("Match")->AddComponent<ReliveController>();
        // Ending the match first gives the later IsGameStarted check its meaning: a relive must
        // have started it again.
        c->GameOver();
        const struct {
            VideoForSomething reason;
            // The expected list is the running total, not the row's own relives: FREE_SPIN still
            // expects {true, true} because it adds nothing to the two before it.
            std::vector<bool> relives;
        } cases[] = {{VideoForSomething::FREE_COIN, {}},
                     {VideoForSomething::STAGE_RELIVE, {true}},
                     {VideoForSomething::ARCADE_RELIVE, {true, true}},
                     {VideoForSomething::FREE_SPIN, {true, true}}};
        for (const auto& k : cases) {
            sdk->ShowVideo(k.reason);
            host->Answer("OnMessageVideo", "");
            t.Step();
            EXPECT_EQ(c->relives, k.relives) << static_cast<int>(k.reason);
        }
        EXPECT_TRUE(c->IsGameStarted());
        EXPECT_TRUE(c->IsVideoReliveMax());
        EXPECT_TRUE(old->relives.empty()) << "only the current match relives";

        GameObject::Destroy(c->gameObject());
        GameObject::Destroy(old->gameObject());
        t.Step();
        sdk->ShowVideo(VideoForSomething::STAGE_RELIVE);
        host->Answer("OnMessageVideo", "");
        t.Step();  // nothing left to relive, and nothing breaks
    }
    Native::SetHost(nullptr);
    PlayerPrefs::DeleteAll();
}

TEST(GameController, PauseOnlySetsTheFlag) {
    test::TestEngine t;
    auto* c = GameObject::Create("Controller")->AddComponent<GameController>();
    c->StartGame();
    c->Pause();
    EXPECT_TRUE(c->IsPause());
    EXPECT_TRUE(c->IsGameStarted());
    c->Resume();
    EXPECT_FALSE(c->IsPause());
}

TEST(GameController, HoopBonusWaitIsThreeToFiveSeconds) {
    test::TestEngine t;
    auto* c = GameObject::Create("Controller")->AddComponent<GameController>();
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 300; ++i) {
        c->ResetHoopBonusCondition();
        // Fatal assertions, so a value out of range ends the test before it can index past the six
        // slots.
        ASSERT_GE(c->hoopBonusCond(), 3);
        ASSERT_LE(c->hoopBonusCond(), 5);
        ++seen[c->hoopBonusCond()];
    }
    // 300 draws make missing either end very unlikely, so this shows that both bounds are
    // included.
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[5], 0);
}

// The step takes the seconds passed, whether a bonus is on show and whether a ball is in flight,
// and returns true when a bonus should be drawn. Time adds up over the calls: 1.5 s and then 1.0 s
// make 2.5 s, which is past the interval.
TEST(GameController, BoardBonusDrawWaitsForTheIntervalAndForTheBallToLand) {
    test::TestEngine t;
    auto* c = GameObject::Create("Controller")->AddComponent<TimerController>();
    // 1.5 s in: not yet due.
    EXPECT_FALSE(c->BoardBonusTimerStep(1.5f, false, false));
    // 2.5 s, a ball in flight: due but waiting.
    EXPECT_FALSE(c->BoardBonusTimerStep(1.0f, false, true));
    EXPECT_TRUE(c->boardBonusWillShow());
    // Still due below the interval once it was set; the ball has landed: draw and start over.
    EXPECT_TRUE(c->BoardBonusTimerStep(0.1f, false, false));
    EXPECT_FLOAT_EQ(c->boardBonusUT(), 0.0f);
    EXPECT_FALSE(c->boardBonusWillShow());
    // With a bonus on show nothing is drawn, however long it stays.
    EXPECT_FALSE(c->BoardBonusTimerStep(5.0f, true, false));
    EXPECT_FALSE(c->boardBonusWillShow());
}

// A versus court builds the sound player and the camera, and the controller of the chosen way
// to play when that way registered one for the courts; nothing for the others.
TEST(CourtScene, AVersusCourtBuildsTheControllerOfTheChosenModeAndNothingForOthers) {
    test::TestEngine t;
    int built = 0;
    CourtScene::SetCourtController(ControllerMode::Classic, [&built] {
        ++built;
        GameObject::Create("ClassicController")->AddComponent<GameController>();
    });
    const struct {
        ControllerMode mode;
        bool builds;
    } cases[] = {{ControllerMode::None, false}, {ControllerMode::Level, false}, {ControllerMode::Classic, true}};
    for (const auto& k : cases) {
        built = 0;
        GameGlobal::playMode = k.mode;
        CourtScene::FurnishCourt();
        t.Step();
        EXPECT_EQ(built, k.builds ? 1 : 0) << int(k.mode);
        EXPECT_EQ(GameController::share != nullptr, k.builds) << int(k.mode);
        EXPECT_NE(GameObject::FindWithTag("MainCamera"), nullptr);
        for (const char* name : {"ClassicController", "Main Camera"})
            if (GameObject* go = GameObject::Find(name)) GameObject::Destroy(go);
        t.Step();
    }
    CourtScene::SetCourtController(ControllerMode::Classic, nullptr);
    GameGlobal::playMode = ControllerMode::None;
}

}  // namespace
}  // namespace swish
