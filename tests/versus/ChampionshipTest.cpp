/*
 * Plays the eight-entrant championship, first through its rules alone and then as a whole game.
 * CSMatchCore draws the pairs, DoAI invents the results of the pairs without the human,
 * RecordSeries enters the human's, and DoGroup sends the winners to the next stage. The Bracket
 * tests call these directly and compare status, messages and report. The last test loads the real
 * scenes, pays the entry fee and lets SwipeBot play until the result is shown.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Random.h"
#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "player/UserData.h"
#include "session/GameGlobal.h"
#include "session/GameSceneProfile.h"
#include "session/PlayOutcome.h"
#include "shooting/SwipeBot.h"
#include "support/PlayerWorld.h"
#include "versus/CSMatchCore.h"
#include "versus/ChampionshipScreens.h"
#include "versus/ChampionshipsController.h"
#include "versus/ClassicUIManager.h"
#include "versus/VersusScenes.h"

namespace swish {
namespace {

// The world is a member and so exists before SetUp adds the core to it.
class Bracket : public ::testing::Test {
protected:
    void SetUp() override {
        core = CSMatchCore::AddCSMatchCore();
        // Name and court are set before the first step, because the draw happens in that frame and
        // takes them in.
        core->human.name = "Ace";
        core->court = VersusScenes::Court("S1");
        world.Step();  // its first frame draws the bracket
        ASSERT_EQ(core->Status(), CSStatus::QUARTERFINAL);
    }
    // Plays the human's series of the current stage to `own` : `other`, then the rest by chance.
    void Series(int own, int other) {
        // DoAI leaves the human's pair at 0:0, which would send its second entrant through. The
        // human's score therefore has to be entered before DoGroup, which closes the stage.
        core->DoAI();
        core->RecordSeries(own, other);
        core->DoGroup();
    }
    test::PlayerWorld world;
    CSMatchCore* core = nullptr;
};

TEST_F(Bracket, TheDrawPairsEightEntrantsInFourPairsWithTheHumanOnce) {
    ASSERT_EQ(core->Players().size(), 8u);
    EXPECT_EQ(core->Players()[0].name, "Ace");
    for (std::size_t i = 1; i < 8; ++i) {
        const std::string& n = core->Players()[i].name;
        // rfind from position 0 tests for a prefix. For "Player123" the next line cuts off six
        // letters and reads 123.
        ASSERT_EQ(n.rfind("Player", 0), 0u) << n;
        const int number = std::stoi(n.substr(6));
        EXPECT_GE(number, 111);
        EXPECT_LE(number, 998);
    }
    ASSERT_EQ(core->QuarterfinalGroups().size(), 4u);
    std::set<int> entrants;
    for (const CSMatchGroup& g : core->QuarterfinalGroups()) {
        ASSERT_TRUE(g.player2.has_value());
        entrants.insert(g.entrant1);
        entrants.insert(g.entrant2);
    }
    // Four pairs hold eight places, so eight different numbers mean that nobody is drawn twice or
    // left out.
    EXPECT_EQ(entrants.size(), 8u);
    EXPECT_TRUE(core->MatchSuccess());
    EXPECT_TRUE(core->Promoted());
    ASSERT_NE(core->MyselfGroup(), nullptr);
    EXPECT_TRUE(core->Competitor().has_value());
    EXPECT_FLOAT_EQ(core->Competitor()->fight, core->court->tourCfg.aiDiff.minDiff);
}

TEST_F(Bracket, SimulatedSeriesAlwaysHaveAWinnerAndUnplayedOnesPromoteTheSecond) {
    std::map<std::pair<int, int>, int> seen;
    // 40 seeds with three simulated pairs each give 120 results, plenty for the four possible
    // scores to turn up.
    for (int seed = 0; seed < 40; ++seed) {
        Random::Seed(static_cast<std::uint64_t>(seed));
        // The same groups are used for each seed, so the scores of the last round have to be
        // cleared first.
        for (CSMatchGroup& g : core->QuarterfinalGroups()) g.score1 = g.score2 = 0;
        core->DoAI();
        for (const CSMatchGroup& g : core->QuarterfinalGroups()) {
            if (g.Has(CSMatchCore::k_Human)) {
                EXPECT_EQ(g.score1 + g.score2, 0);
                EXPECT_EQ(g.WinnerEntrant(), g.entrant2);  // level: the second goes through
                continue;
            }
            ++seen[{g.score1, g.score2}];
        }
    }
    // A series ends at two wins, so one side has 2 and the other 0 or 1. A 1:1 or 2:2 would have
    // no winner.
    for (const auto& [score, n] : seen) {
        const bool ok = score == std::make_pair(2, 0) || score == std::make_pair(2, 1) || score == std::make_pair(1, 2) ||
                        score == std::make_pair(0, 2);
        EXPECT_TRUE(ok) << score.first << ":" << score.second;
    }
    EXPECT_EQ(seen.size(), 4u);  // every result turns up
}

TEST_F(Bracket, TheThreeEndings) {
    struct Case {
        std::vector<std::pair<int, int>> series;  // the human's, stage by stage
        CSStatus status;
        bool champion;
    };
    // The status names the stage after the last one played: a lost semifinal, as in row three,
    // leaves the bracket at FINAL. Winner and runner-up both reach END, so only ChallengeSuccess
    // tells them apart.
    const std::vector<Case> cases = {
        {{{2, 0}, {2, 1}, {2, 1}}, CSStatus::END, true},
        {{{2, 1}, {2, 0}, {0, 2}}, CSStatus::END, false},
        {{{2, 0}, {1, 2}}, CSStatus::FINAL, false},
        {{{0, 2}}, CSStatus::SEMIFINAL, false},
    };
    for (const Case& c : cases) {
        CSMatchCore::RemoveCSMatchCore();
        // Lets the removed core go before a new one is added.
        world.Step();
        core = CSMatchCore::AddCSMatchCore();
        core->court = VersusScenes::Court("S1");
        world.Step();
        for (const auto& [own, other] : c.series) {
            ASSERT_TRUE(core->Promoted());
            Series(own, other);
        }
        if (c.status == CSStatus::FINAL || c.status == CSStatus::SEMIFINAL) {
            EXPECT_FALSE(core->Promoted());
        }
        EXPECT_EQ(core->Status(), c.status);
        EXPECT_EQ(core->ChallengeSuccess(), c.champion);
        // The bracket screen's message.
        CSPanelManager* menu = CSPanelManager::Open(nullptr, MainMenuType::TOURNAMENT_MATCH);
        world.Step();
        const std::string expected = c.champion ? "Congratulations! You won the tourament!"
                                     : c.status == CSStatus::END ? "Congratulations! You won the runner up!"
                                                                 : "You lose! Try again win the reward!";
        EXPECT_EQ(menu->bracket->shownMessage(), expected) << c.series.size();
        EXPECT_TRUE(menu->bracket->_returnButton->gameObject()->activeSelf());
        GameObject::Destroy(menu->gameObject());
        world.Step();
        const auto report = StateReport::Collect()["championship"];
        // The runner-up counts as "out" in the report, although the screen congratulates them.
        EXPECT_EQ(report["result"], c.champion ? "champion" : "out");
    }
}

TEST_F(Bracket, LaterStagesFaceAHarderOpponent) {
    // Strength is minDiff plus incDiff for each stage passed, held at 1. With 0.5 and 0.3, for
    // example, the stages would give 0.5, 0.8 and 1.0 in place of 1.1.
    const AIDifficulty& d = core->court->tourCfg.aiDiff;
    const float q = core->StageFight();
    Series(2, 0);
    const float s = core->StageFight();
    Series(2, 0);
    const float f = core->StageFight();
    EXPECT_FLOAT_EQ(q, d.minDiff);
    EXPECT_NEAR(s, std::min(1.0f, d.minDiff + d.incDiff), 1e-6f);
    EXPECT_NEAR(f, std::min(1.0f, d.minDiff + 2 * d.incDiff), 1e-6f);
}

TEST(Championship, AWholeChampionshipPlayedByTheBot) {
    test::PlayerWorld world;
    Screen::width = 640;
    Screen::height = 960;
    Random::Seed(8);
    world.engine().engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); }, -100);
    VersusScenes::Register();
    const GameSceneProfile* court = VersusScenes::Court("S1");
    // Enough for the fee with 50 to spare. The balance is noted after this, so later sums start
    // from it.
    UserData::share->AddMoney(MoneyType::Coin, court->tourCfg.entryFee.num + 50);
    const int coins = UserData::share->Coin();
    // Set before the menu scene loads, so that it comes up on the selection page for this court.
    GameGlobal::sceneData = court;
    GameGlobal::mainMenuType = MainMenuType::TOURNAMENT_SELECT;
    world.engine().engine.LoadScene(VersusScenes::k_MenuScene);
    world.Step(3);
    ASSERT_NE(CSPanelManager::share, nullptr);
    CSPanelManager::share->select->Choose(*court);
    EXPECT_EQ(UserData::share->Coin(), coins - court->tourCfg.entryFee.num);
    GameObject* hand = GameObject::Create("Bot");
    // The bot has to outlive the changes between menu and court scenes.
    GameObject::DontDestroyOnLoad(hand);
    hand->AddComponent<SwipeBot>()->skill = 1.0f;
    std::vector<std::string> shown;
    // Writes into `shown` by reference. It is declared after the vector and so ends before it.
    EventSubscription<const std::string&> result{PlayOutcome::resultShown, [&](const std::string& m) { shown.push_back(m); }};
    int courts = 0, roundStarts = 0, lastRound = 0;
    std::string last;
    // A limit in game time: a championship that gets stuck fails at the check of `shown` and does
    // not loop for ever.
    const double end = Time::time + 900.0;
    while (shown.empty() && Time::time < end) {
        world.Step();
        const std::string& scene = world.engine().engine.activeScene();
        // Counts arrivals on the court, not frames spent there. Rounds begin anew with each match
        // series, so the last seen round is reset too.
        if (scene != last && scene == "S1") ++courts, lastRound = 0;
        last = scene;
        // Gives null in the menu scenes, where no championship match is being played.
        auto* playing = dynamic_cast<ChampionshipsController*>(GameController::share);
        if (playing && playing->Round() != lastRound) {
            // Each round opens clean: no note of the last round's ball is left on screen.
            lastRound = playing->Round();
            ++roundStarts;
            ASSERT_NE(ClassicUIManager::share, nullptr);
            EXPECT_FALSE(ClassicUIManager::share->wattingPanel->activeSelf()) << lastRound;
        }
    }
    EXPECT_GE(roundStarts, 2);
    ASSERT_EQ(shown, std::vector<std::string>{"championship"});
    auto* match = dynamic_cast<ChampionshipsController*>(GameController::share);
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(match->seriesOver());
    EXPECT_GE(courts, 1);
    const auto report = StateReport::Collect()["championship"];
    EXPECT_EQ(report["court"], "S1");
    EXPECT_TRUE(report["result"] == "champion" || report["result"] == "out") << report.dump();
    // A series takes at least two matches, whichever side wins it.
    EXPECT_GE(report["matchesPlayed"].get<int>(), 2 * courts);
    // The report lists the pairs drawn so far: 4 after one court, 6 after two and 7 after three.
    EXPECT_EQ(report["bracket"].size(), 4u + (courts >= 2 ? 2u : 0u) + (courts >= 3 ? 1u : 0u));
    if (report["result"] == "champion") {
        EXPECT_EQ(UserData::share->Coin(), coins - court->tourCfg.entryFee.num + court->tourCfg.prize.num);
    }
}

}  // namespace
}  // namespace swish
